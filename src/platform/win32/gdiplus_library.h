// GDI+ for the program's whole run: gdiplus.dll loaded by its full path from
// the system folder (a static import would be searched for beside the
// program first, before any of its code could restrict the search), its
// flat functions looked up once, and GDI+ started once and shut down when
// the owner goes.
#pragma once

#include <windows.h>
// GDI+ names IStream; windows.h leaves it out with WIN32_LEAN_AND_MEAN.
#include <objidl.h>

#include <algorithm>
#include <string>

// The system's GDI+ headers call min and max unqualified, and the program
// builds with NOMINMAX.
namespace Gdiplus {
using std::max;
using std::min;
}  // namespace Gdiplus
#include <gdiplus.h>

#include "platform/diagnostics.h"
#include "platform/win32/system_module.h"

namespace morrowlin::win32 {

namespace gdip = Gdiplus::DllExports;

// The flat functions the drawing and the decoding use; every one is present when the
// library is usable.
struct GdiplusFunctions {
  decltype(&Gdiplus::GdiplusStartup) Startup = nullptr;
  decltype(&Gdiplus::GdiplusShutdown) Shutdown = nullptr;
  decltype(&gdip::GdipCreateFromHDC) CreateFromHDC = nullptr;
  decltype(&gdip::GdipDeleteGraphics) DeleteGraphics = nullptr;
  decltype(&gdip::GdipSetSmoothingMode) SetSmoothingMode = nullptr;
  decltype(&gdip::GdipSetPixelOffsetMode) SetPixelOffsetMode = nullptr;
  decltype(&gdip::GdipSetTextRenderingHint) SetTextRenderingHint = nullptr;
  decltype(&gdip::GdipSetClipRectI) SetClipRectI = nullptr;
  decltype(&gdip::GdipResetClip) ResetClip = nullptr;
  decltype(&gdip::GdipFlush) Flush = nullptr;
  decltype(&gdip::GdipCreateSolidFill) CreateSolidFill = nullptr;
  decltype(&gdip::GdipDeleteBrush) DeleteBrush = nullptr;
  decltype(&gdip::GdipCreatePen1) CreatePen1 = nullptr;
  decltype(&gdip::GdipDeletePen) DeletePen = nullptr;
  decltype(&gdip::GdipSetPenLineCap197819) SetPenLineCap = nullptr;
  decltype(&gdip::GdipSetPenLineJoin) SetPenLineJoin = nullptr;
  decltype(&gdip::GdipFillRectangleI) FillRectangleI = nullptr;
  decltype(&gdip::GdipDrawRectangle) DrawRectangle = nullptr;
  decltype(&gdip::GdipDrawEllipse) DrawEllipse = nullptr;
  decltype(&gdip::GdipFillEllipse) FillEllipse = nullptr;
  decltype(&gdip::GdipDrawLines) DrawLines = nullptr;
  decltype(&gdip::GdipFillPolygon) FillPolygon = nullptr;
  decltype(&gdip::GdipCreateFontFamilyFromName) CreateFontFamilyFromName = nullptr;
  decltype(&gdip::GdipDeleteFontFamily) DeleteFontFamily = nullptr;
  decltype(&gdip::GdipCreateFont) CreateFontOfFamily = nullptr;
  decltype(&gdip::GdipCreateFontFromLogfontW) CreateFontFromLogfontW = nullptr;
  decltype(&gdip::GdipDeleteFont) DeleteFont = nullptr;
  decltype(&gdip::GdipStringFormatGetGenericTypographic) StringFormatGetGenericTypographic =
      nullptr;
  decltype(&gdip::GdipCloneStringFormat) CloneStringFormat = nullptr;
  decltype(&gdip::GdipDeleteStringFormat) DeleteStringFormat = nullptr;
  decltype(&gdip::GdipSetStringFormatFlags) SetStringFormatFlags = nullptr;
  decltype(&gdip::GdipSetStringFormatAlign) SetStringFormatAlign = nullptr;
  decltype(&gdip::GdipSetStringFormatLineAlign) SetStringFormatLineAlign = nullptr;
  decltype(&gdip::GdipDrawString) DrawString = nullptr;
  decltype(&gdip::GdipMeasureString) MeasureString = nullptr;
  // Decoding a picture file (a copied JPEG).
  decltype(&gdip::GdipCreateBitmapFromStream) CreateBitmapFromStream = nullptr;
  decltype(&gdip::GdipGetImageWidth) GetImageWidth = nullptr;
  decltype(&gdip::GdipGetImageHeight) GetImageHeight = nullptr;
  decltype(&gdip::GdipBitmapLockBits) BitmapLockBits = nullptr;
  decltype(&gdip::GdipBitmapUnlockBits) BitmapUnlockBits = nullptr;
  decltype(&gdip::GdipDisposeImage) DisposeImage = nullptr;
};

// A GDI+ status as "InvalidParameter (2)", for the log.
std::string GdiplusStatusText(Gdiplus::GpStatus status);

// Hold one for as long as anything draws: GdiplusShutdown runs when it
// goes, and every GDI+ object must be gone by then.
class GdiplusSession {
 public:
  // Logs why when GDI+ cannot be loaded or started; the session is then
  // unusable and drawings made with it draw no shapes.
  explicit GdiplusSession(Diagnostics& log);
  GdiplusSession(const GdiplusSession&) = delete;
  GdiplusSession& operator=(const GdiplusSession&) = delete;
  ~GdiplusSession();

  bool Usable() const { return token_ != 0; }
  const GdiplusFunctions& Functions() const { return functions_; }

 private:
  SystemModule module_;
  GdiplusFunctions functions_;
  ULONG_PTR token_ = 0;
};

}  // namespace morrowlin::win32
