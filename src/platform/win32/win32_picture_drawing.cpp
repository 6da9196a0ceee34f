// SPDX-License-Identifier: MIT
#include "platform/win32/win32_picture_drawing.h"

#include <windows.h>

#include <cstring>

#include "core/bitmap_file.h"
#include "platform/win32/dib_canvas.h"
#include "platform/win32/gdiplus_drawing.h"
#include "platform/win32/system_error.h"

namespace morrowlin::win32 {

class Win32PictureDrawing::Measurer {
 public:
  // A one-pixel canvas only lends its device context to the drawing; canvas_ is declared before
  // drawing_, so it exists when the drawing takes its context.
  Measurer(const GdiplusSession& gdiplus, Diagnostics& log)
      : canvas_(1, 1), drawing_(gdiplus, canvas_.dc(), log) {}
  PixelSize Measure(const std::string& text, int fontPixels) {
    // Without a canvas the size is zero wide and as tall as the font: 16-pixel text gives 0x16.
    if (!canvas_) return PixelSize{0, fontPixels};
    return drawing_.MeasureText(text, fontPixels);
  }

 private:
  DibCanvas canvas_;
  GdiplusDrawing drawing_;
};

// GDI+ is shut down only after the last drawing made with it is gone; the
// desktop outlives every window that drew.
Win32PictureDrawing::Win32PictureDrawing() = default;
Win32PictureDrawing::~Win32PictureDrawing() = default;

const GdiplusSession& Win32PictureDrawing::Gdiplus() {
  if (!gdiplus_) gdiplus_ = std::make_unique<GdiplusSession>(*this);
  return *gdiplus_;
}

std::optional<std::vector<std::uint8_t>> Win32PictureDrawing::DrawPicture(
    PixelSize size, const std::function<void(Drawing&)>& draw) {
  // Empty, negative or oversized pictures give nothing before GDI+ is started.
  if (size.width <= 0 || size.height <= 0 || !FitsOneBitmapFile(size.width, size.height)) {
    return std::nullopt;
  }
  const DibCanvas canvas(size.width, size.height);
  if (!canvas) {
    Log("drawing: no picture of " + std::to_string(size.width) + "x" + std::to_string(size.height) +
        " could be made: " + LastErrorText());
    return std::nullopt;
  }
  {
    GdiplusDrawing drawing(Gdiplus(), canvas.dc(), *this);
    draw(drawing);
  }
  // GDI may still hold drawing back; flushing finishes it in the DIB section before its memory is
  // read.
  GdiFlush();
  // Four bytes a pixel with unpadded rows: 100x50 gives 20000 bytes.
  const std::size_t bytes =
      static_cast<std::size_t>(size.width) * static_cast<std::size_t>(size.height) * 4;
  return std::vector<std::uint8_t>(canvas.Bits(), canvas.Bits() + bytes);
}

PixelSize Win32PictureDrawing::MeasureMarkText(const std::string& text, int fontPixels) {
  // Gdiplus() runs first, so the session exists; measurer_, declared after gdiplus_, is destroyed
  // before it.
  if (!measurer_) measurer_ = std::make_unique<Measurer>(Gdiplus(), *this);
  return measurer_->Measure(text, fontPixels);
}

}  // namespace morrowlin::win32
