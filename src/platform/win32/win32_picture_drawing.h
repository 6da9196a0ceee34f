// SPDX-License-Identifier: MIT
// Pictures drawn off the screen with GDI+: a 32-bit top-down DIB section in
// a memory device context, drawn by GdiplusDrawing; and JPEG files decoded by
// it (win32_jpeg_decoding.cpp). GDI+ is loaded and started the first time
// anything is drawn, measured or decoded, and shut down with the desktop,
// after every window that drew with it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/pixel_types.h"
#include "platform/diagnostics.h"
#include "platform/image_decoder.h"
#include "platform/picture_drawing.h"
#include "platform/win32/gdiplus_library.h"

namespace morrowlin::win32 {

class Win32PictureDrawing : public virtual PictureDrawing,
                            public virtual ImageDecoder,
                            public virtual Diagnostics {
 public:
  Win32PictureDrawing();
  ~Win32PictureDrawing() override;

  std::optional<std::vector<std::uint8_t>> DrawPicture(
      PixelSize size, const std::function<void(Drawing&)>& draw) override;
  PixelSize MeasureMarkText(const std::string& text, int fontPixels) override;
  std::optional<std::vector<std::uint8_t>> DecodeJpeg(const std::vector<std::uint8_t>& jpeg,
                                                      std::int64_t maxPixels) override;

  // The session every GDI+ drawing of the program is made with (the
  // overlay's window draws its marks with it too).
  const GdiplusSession& Gdiplus();

 private:
  // What texts are measured on: made once, as measuring follows every key
  // typed and every move of the pointer while a text is open.
  class Measurer;

  std::unique_ptr<GdiplusSession> gdiplus_;
  // Made with the session, and gone before it.
  std::unique_ptr<Measurer> measurer_;
};

}  // namespace morrowlin::win32
