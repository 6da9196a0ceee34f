// A move-only owner for each GDI+ object the drawing makes (graphics, pen,
// brush, font family, font, string format, image), deleted through the flat
// function that GDI+ gives for its kind.
#pragma once

#include <utility>

#include "platform/win32/gdiplus_library.h"

namespace morrowlin::win32 {

template <typename Object>
class GdiplusOwned {
 public:
  using Deleter = Gdiplus::GpStatus(WINGDIPAPI*)(Object*);

  explicit GdiplusOwned(Deleter deleter) : deleter_(deleter) {}
  GdiplusOwned(Object* object, Deleter deleter) : object_(object), deleter_(deleter) {}
  GdiplusOwned(const GdiplusOwned&) = delete;
  GdiplusOwned& operator=(const GdiplusOwned&) = delete;
  GdiplusOwned(GdiplusOwned&& other) noexcept
      : object_(std::exchange(other.object_, nullptr)), deleter_(other.deleter_) {}
  GdiplusOwned& operator=(GdiplusOwned&& other) noexcept {
    if (this != &other) {
      Reset();
      object_ = std::exchange(other.object_, nullptr);
      deleter_ = other.deleter_;
    }
    return *this;
  }
  ~GdiplusOwned() { Reset(); }

  Object* get() const { return object_; }
  explicit operator bool() const { return object_ != nullptr; }
  // For a call that makes a new object: any held one is deleted first.
  Object** Receive() {
    Reset();
    return &object_;
  }
  void Reset() {
    if (object_ != nullptr && deleter_ != nullptr) deleter_(std::exchange(object_, nullptr));
  }

 private:
  Object* object_ = nullptr;
  Deleter deleter_;
};

using GdiplusGraphics = GdiplusOwned<Gdiplus::GpGraphics>;
using GdiplusPen = GdiplusOwned<Gdiplus::GpPen>;
using GdiplusBrush = GdiplusOwned<Gdiplus::GpBrush>;
using GdiplusFontFamily = GdiplusOwned<Gdiplus::GpFontFamily>;
using GdiplusFont = GdiplusOwned<Gdiplus::GpFont>;
using GdiplusStringFormat = GdiplusOwned<Gdiplus::GpStringFormat>;
// A decoded bitmap is an image, which GDI+ disposes of as one.
using GdiplusImage = GdiplusOwned<Gdiplus::GpImage>;

}  // namespace morrowlin::win32
