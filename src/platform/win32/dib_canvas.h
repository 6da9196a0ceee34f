// SPDX-License-Identifier: MIT
// A 32-bit top-down DIB section selected into a memory device context of
// its own, black when made: what pictures are drawn into off the screen
// (the overlay's back buffer, the picture that is taken). Released in
// reverse order: the bitmap is deselected, then deleted, then the DC.
#pragma once

#include <windows.h>

#include <cstdint>

#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

class DibCanvas {
 public:
  DibCanvas(int width, int height);
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  // False when the system would not make it.
  explicit operator bool() const { return dc_ && bitmap_ && bits_; }
  HDC dc() const { return dc_.get(); }
  // Rows top-down, four bytes a pixel (blue, green, red, unused).
  std::uint8_t* Bits() const { return static_cast<std::uint8_t*>(bits_); }

 private:
  HBITMAP Make(HDC dc, int width, int height);

  void* bits_ = nullptr;
  MemoryDC dc_;
  GdiObject<HBITMAP> bitmap_;
  SelectedObject selected_;
};

}  // namespace morrowlin::win32
