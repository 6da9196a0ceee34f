#include "platform/win32/gdiplus_library.h"

#include <array>
#include <type_traits>

namespace morrowlin::win32 {

namespace {

// Finds every function or none: a GDI+ without one of them is not used.
bool LookUp(const SystemModule& module, GdiplusFunctions& f, std::string& missing) {
  bool complete = true;
  const auto get = [&](auto& pointer, const char* name) {
    pointer = module.Get<std::remove_reference_t<decltype(pointer)>>(name);
    if (pointer == nullptr) {
      if (complete) missing = name;
      complete = false;
    }
  };
  get(f.Startup, "GdiplusStartup");
  get(f.Shutdown, "GdiplusShutdown");
  get(f.CreateFromHDC, "GdipCreateFromHDC");
  get(f.DeleteGraphics, "GdipDeleteGraphics");
  get(f.SetSmoothingMode, "GdipSetSmoothingMode");
  get(f.SetPixelOffsetMode, "GdipSetPixelOffsetMode");
  get(f.SetTextRenderingHint, "GdipSetTextRenderingHint");
  get(f.SetClipRectI, "GdipSetClipRectI");
  get(f.ResetClip, "GdipResetClip");
  get(f.Flush, "GdipFlush");
  get(f.CreateSolidFill, "GdipCreateSolidFill");
  get(f.DeleteBrush, "GdipDeleteBrush");
  get(f.CreatePen1, "GdipCreatePen1");
  get(f.DeletePen, "GdipDeletePen");
  get(f.SetPenLineCap, "GdipSetPenLineCap197819");
  get(f.SetPenLineJoin, "GdipSetPenLineJoin");
  get(f.FillRectangleI, "GdipFillRectangleI");
  get(f.DrawRectangle, "GdipDrawRectangle");
  get(f.DrawEllipse, "GdipDrawEllipse");
  get(f.FillEllipse, "GdipFillEllipse");
  get(f.DrawLines, "GdipDrawLines");
  get(f.FillPolygon, "GdipFillPolygon");
  get(f.CreateFontFamilyFromName, "GdipCreateFontFamilyFromName");
  get(f.DeleteFontFamily, "GdipDeleteFontFamily");
  get(f.CreateFontOfFamily, "GdipCreateFont");
  get(f.CreateFontFromLogfontW, "GdipCreateFontFromLogfontW");
  get(f.DeleteFont, "GdipDeleteFont");
  get(f.StringFormatGetGenericTypographic, "GdipStringFormatGetGenericTypographic");
  get(f.CloneStringFormat, "GdipCloneStringFormat");
  get(f.DeleteStringFormat, "GdipDeleteStringFormat");
  get(f.SetStringFormatFlags, "GdipSetStringFormatFlags");
  get(f.SetStringFormatAlign, "GdipSetStringFormatAlign");
  get(f.SetStringFormatLineAlign, "GdipSetStringFormatLineAlign");
  get(f.DrawString, "GdipDrawString");
  get(f.MeasureString, "GdipMeasureString");
  get(f.CreateBitmapFromStream, "GdipCreateBitmapFromStream");
  get(f.GetImageWidth, "GdipGetImageWidth");
  get(f.GetImageHeight, "GdipGetImageHeight");
  get(f.BitmapLockBits, "GdipBitmapLockBits");
  get(f.BitmapUnlockBits, "GdipBitmapUnlockBits");
  get(f.DisposeImage, "GdipDisposeImage");
  return complete;
}

}  // namespace

std::string GdiplusStatusText(Gdiplus::GpStatus status) {
  static constexpr std::array<const char*, 22> kNames{"Ok",
                                                      "GenericError",
                                                      "InvalidParameter",
                                                      "OutOfMemory",
                                                      "ObjectBusy",
                                                      "InsufficientBuffer",
                                                      "NotImplemented",
                                                      "Win32Error",
                                                      "WrongState",
                                                      "Aborted",
                                                      "FileNotFound",
                                                      "ValueOverflow",
                                                      "AccessDenied",
                                                      "UnknownImageFormat",
                                                      "FontFamilyNotFound",
                                                      "FontStyleNotFound",
                                                      "NotTrueTypeFont",
                                                      "UnsupportedGdiplusVersion",
                                                      "GdiplusNotInitialized",
                                                      "PropertyNotFound",
                                                      "PropertyNotSupported",
                                                      "ProfileNotFound"};
  const int number = static_cast<int>(status);
  const char* name =
      number >= 0 && number < static_cast<int>(kNames.size()) ? kNames[number] : "unknown status";
  return std::string(name) + " (" + std::to_string(number) + ")";
}

GdiplusSession::GdiplusSession(Diagnostics& log) : module_(L"gdiplus.dll") {
  if (!module_) {
    log.Log("GDI+ (gdiplus.dll) cannot be loaded from the system folder: marks are not drawn");
    return;
  }
  std::string missing;
  if (!LookUp(module_, functions_, missing)) {
    log.Log("GDI+ lacks " + missing + ": marks are not drawn");
    functions_ = GdiplusFunctions{};
    return;
  }
  const Gdiplus::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  const Gdiplus::GpStatus status = functions_.Startup(&token, &input, nullptr);
  if (status != Gdiplus::Ok) {
    log.Log("GDI+ does not start: " + GdiplusStatusText(status) + ": marks are not drawn");
    return;
  }
  token_ = token;
}

GdiplusSession::~GdiplusSession() {
  if (token_ != 0) functions_.Shutdown(token_);
}

}  // namespace morrowlin::win32
