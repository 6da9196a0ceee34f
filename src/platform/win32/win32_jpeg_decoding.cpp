// SPDX-License-Identifier: MIT
// A copied JPEG file decoded by GDI+, the system's image decoder, into the
// program's 24-bit bitmap file.
#include <windows.h>

#include <cstring>
#include <new>
#include <string>

#include "core/bitmap_file.h"
#include "platform/win32/gdiplus_handles.h"
#include "platform/win32/system_module.h"
#include "platform/win32/win32_picture_drawing.h"

namespace morrowlin::win32 {

namespace {

// A COM stream, released when it goes.
class StreamOwned {
 public:
  explicit StreamOwned(IStream* stream) : stream_(stream) {}
  StreamOwned(const StreamOwned&) = delete;
  StreamOwned& operator=(const StreamOwned&) = delete;
  ~StreamOwned() {
    if (stream_) stream_->Release();
  }
  IStream* get() const { return stream_; }

 private:
  IStream* stream_;
};

// The locked pixels of a GDI+ bitmap, unlocked again on every path.
class LockedBits {
 public:
  LockedBits(const GdiplusFunctions& gdip, Gdiplus::GpBitmap* bitmap, int width, int height)
      : gdip_(gdip), bitmap_(bitmap) {
    const Gdiplus::GpRect rect{0, 0, width, height};
    status_ = gdip_.BitmapLockBits(bitmap_, &rect, Gdiplus::ImageLockModeRead, PixelFormat24bppRGB,
                                   &data_);
  }
  LockedBits(const LockedBits&) = delete;
  LockedBits& operator=(const LockedBits&) = delete;
  ~LockedBits() {
    if (status_ == Gdiplus::Ok) gdip_.BitmapUnlockBits(bitmap_, &data_);
  }
  Gdiplus::GpStatus Status() const { return status_; }
  // Row `y` from the top: blue, green, red for each pixel, as a DIB's rows.
  const std::uint8_t* Row(int y) const {
    return static_cast<const std::uint8_t*>(data_.Scan0) +
           static_cast<std::ptrdiff_t>(y) * data_.Stride;
  }

 private:
  const GdiplusFunctions& gdip_;
  Gdiplus::GpBitmap* bitmap_;
  Gdiplus::BitmapData data_{};
  Gdiplus::GpStatus status_ = Gdiplus::GenericError;
};

using MemStreamFunction = IStream*(WINAPI*)(const BYTE*, UINT);

}  // namespace

std::optional<std::vector<std::uint8_t>> Win32PictureDrawing::DecodeJpeg(
    const std::vector<std::uint8_t>& jpeg, std::int64_t maxPixels) {
  const GdiplusSession& session = Gdiplus();
  if (!session.Usable()) {
    Log("jpeg: GDI+ is not usable, so JPEG files are not read");
    return std::nullopt;
  }
  const GdiplusFunctions& gdip = session.Functions();
  // Loaded by its full path, as GDI+ is; the stream copies the bytes.
  const SystemModule shlwapi(L"shlwapi.dll");
  const auto makeStream = shlwapi.Get<MemStreamFunction>("SHCreateMemStream");
  if (!makeStream || jpeg.size() > MAXDWORD) {
    Log("jpeg: no memory stream can be made for the file");
    return std::nullopt;
  }
  const StreamOwned stream(makeStream(jpeg.data(), static_cast<UINT>(jpeg.size())));
  if (!stream.get()) {
    Log("jpeg: no memory for a stream of " + std::to_string(jpeg.size()) + " bytes");
    return std::nullopt;
  }
  Gdiplus::GpBitmap* decoded = nullptr;
  Gdiplus::GpStatus status = gdip.CreateBitmapFromStream(stream.get(), &decoded);
  // Gone before the stream it reads from.
  const GdiplusImage image(decoded, gdip.DisposeImage);
  if (status != Gdiplus::Ok || !decoded) {
    Log("jpeg: GDI+ does not read the file: " + GdiplusStatusText(status));
    return std::nullopt;
  }
  UINT width = 0;
  UINT height = 0;
  if (gdip.GetImageWidth(decoded, &width) != Gdiplus::Ok ||
      gdip.GetImageHeight(decoded, &height) != Gdiplus::Ok || width == 0 || height == 0) {
    Log("jpeg: the picture has no size");
    return std::nullopt;
  }
  // The pixels are decoded only when locked: a picture too large is refused
  // before it takes any memory.
  if (static_cast<std::int64_t>(width) * height > maxPixels ||
      !FitsOneBitmapFile(static_cast<std::int32_t>(width), static_cast<std::int32_t>(height))) {
    Log("jpeg: " + std::to_string(width) + "x" + std::to_string(height) + " is too large");
    return std::nullopt;
  }
  const auto w = static_cast<std::int32_t>(width);
  const auto h = static_cast<std::int32_t>(height);
  const LockedBits bits(gdip, decoded, w, h);
  if (bits.Status() != Gdiplus::Ok) {
    Log("jpeg: GDI+ does not decode the pixels: " + GdiplusStatusText(bits.Status()));
    return std::nullopt;
  }
  try {
    const auto headers = BitmapFileHeaders(w, h);
    const std::size_t stride = RowStride(w);
    std::vector<std::uint8_t> file(headers.size() + stride * height, 0);
    std::memcpy(file.data(), headers.data(), headers.size());
    // A bitmap file's rows run from the bottom up.
    for (std::int32_t y = 0; y < h; ++y) {
      std::memcpy(file.data() + headers.size() + stride * static_cast<std::size_t>(h - 1 - y),
                  bits.Row(y), static_cast<std::size_t>(w) * 3);
    }
    return file;
  } catch (const std::bad_alloc&) {
    Log("jpeg: no memory for a " + std::to_string(width) + "x" + std::to_string(height) +
        " picture");
    return std::nullopt;
  }
}

}  // namespace morrowlin::win32
