// SPDX-License-Identifier: MIT
#include "app/win32/overlay_painter.h"

#include <algorithm>
#include <new>
#include <string>
#include <system_error>
#include <thread>

#include "capture/grab/monitor_layout.h"
#include "capture/marks/mark_renderer.h"
#include "core/bitmap_file.h"
#include "core/dimming.h"
#include "core/geometry.h"
#include "core/selection_box.h"
#include "platform/win32/bitmap_info.h"
#include "platform/win32/text_encoding.h"
#include "platform/win32/win32_handles.h"

namespace morrowlin::win32 {

namespace {

constexpr COLORREF kSelectionColour = RGB(255, 0, 0);
constexpr COLORREF kHandleFill = RGB(255, 255, 255);
constexpr COLORREF kPanelBackground = RGB(32, 32, 32);
constexpr COLORREF kPanelText = RGB(255, 255, 255);

void Frame(HDC dc, const RECT& rect, COLORREF colour) {
  const GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FrameRect(dc, &rect, brush.get());
}

void Fill(HDC dc, const RECT& rect, COLORREF colour) {
  const GdiObject<HBRUSH> brush(CreateSolidBrush(colour));
  FillRect(dc, &rect, brush.get());
}

constexpr Colour kMarkHandleFill{0xFF, 0xFF, 0xFF};
constexpr Colour kMarkHandleEdge{0xFF, 0, 0};
constexpr Colour kTextFrameColour{0xC0, 0xC0, 0xC0};

void DimInto(const std::uint8_t* from, std::vector<std::uint8_t>& to, std::size_t size, int alpha) {
  to.resize(size);
  Dim(from, to.data(), size, alpha);
}

}  // namespace

bool ShowsMarks(const OverlayScene& scene) {
  return !scene.marks.empty() || scene.textBox || !scene.markHandles.empty();
}

void Invalidate(HWND window, const Repaint& repaint, Point origin) {
  if (repaint.everything) {
    InvalidateRect(window, nullptr, FALSE);
    return;
  }
  for (const PixelRect& area : repaint.areas) {
    const RECT client{area.x - origin.x, area.y - origin.y, area.x - origin.x + area.w,
                      area.y - origin.y + area.h};
    InvalidateRect(window, &client, FALSE);
  }
}

DimmedPictures::Job::Job(const FrozenScreen& frozen, int alpha) : frozen_(frozen), alpha_(alpha) {
  try {
    worker_ = std::thread([this] { Make(); });
  } catch (const std::system_error&) {
    // No thread to be had: made when first asked for.
  }
}

DimmedPictures::Job::~Job() {
  if (worker_.joinable()) worker_.join();
}

void DimmedPictures::Job::Dim() {
  const PixelRect area = frozen_.Area();
  DimInto(frozen_.Bits(), picture_,
          static_cast<std::size_t>(area.w) * static_cast<std::size_t>(area.h) * 4, alpha_);
  made_ = true;
}

void DimmedPictures::Job::Make() noexcept {
  try {
    Dim();
  } catch (const std::bad_alloc&) {
    // Tried again on the caller's thread, where a failure is reported.
    picture_.clear();
  }
}

DimmedPictures::Picture DimmedPictures::Job::Take() {
  if (worker_.joinable()) worker_.join();
  if (!made_) Dim();
  return std::move(picture_);
}

DimmedPictures::DimmedPictures(const FrozenScreen& frozen) : frozen_(frozen) {
  lightlyDimmedSoon_.emplace(frozen_, kLightlyDimmedAlpha);
}

const std::uint8_t* DimmedPictures::Bits(int alpha) {
  if (alpha <= 0) return frozen_.Bits();
  if (alpha == kLightlyDimmedAlpha) {
    if (!lightlyDimmed_) {
      lightlyDimmed_ = lightlyDimmedSoon_->Take();
      // The stronger one is shown once a rectangle is chosen: made while
      // the user is still choosing.
      if (!dimmedSoon_ && !dimmed_) dimmedSoon_.emplace(frozen_, kDimmedAlpha);
    }
    return lightlyDimmed_->data();
  }
  if (!dimmed_) {
    if (!dimmedSoon_) dimmedSoon_.emplace(frozen_, alpha);
    dimmed_ = dimmedSoon_->Take();
  }
  return dimmed_->data();
}

OverlayPainter::OverlayPainter(const FrozenScreen* frozen, Point origin, HFONT font)
    : frozen_(frozen), origin_(origin), font_(font) {
  if (frozen_) {
    dimmed_.emplace(*frozen_);
    info_ = ToBitmapInfo(Make32BitTopDownInfoHeader(frozen_->Area().w, frozen_->Area().h));
  }
}

RECT OverlayPainter::Client(const PixelRect& r) const {
  return RECT{r.x - origin_.x, r.y - origin_.y, r.x - origin_.x + r.w, r.y - origin_.y + r.h};
}

void OverlayPainter::DrawPicture(HDC dc, const RECT& area, int alpha) {
  const int width = area.right - area.left;
  const int height = area.bottom - area.top;
  if (width <= 0 || height <= 0) return;
  if (!frozen_) {
    PatBlt(dc, area.left, area.top, width, height, BLACKNESS);
    return;
  }
  // A top-down picture's source rectangle is given by its lower-left
  // corner, counted from the bottom row.
  const int rows = frozen_->Area().h;
  SetDIBitsToDevice(dc, area.left, area.top, static_cast<DWORD>(width), static_cast<DWORD>(height),
                    area.left, rows - area.bottom, 0, static_cast<UINT>(rows), dimmed_->Bits(alpha),
                    &info_, DIB_RGB_COLORS);
}

void OverlayPainter::DrawLabel(HDC dc, const OverlayLabel& label) {
  RECT rect = Client(label.bounds);
  Fill(dc, rect, kPanelBackground);
  const SelectedObject font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kPanelText);
  const std::wstring text = Utf8ToWide(label.text);
  DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &rect,
            DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void OverlayPainter::DrawMagnifier(HDC dc, const MagnifierScene& magnifier) {
  const MagnifierLayout& layout = magnifier.layout;
  Fill(dc, Client(layout.bounds), kPanelBackground);
  const RECT enlarged = Client(layout.enlarged);
  PatBlt(dc, enlarged.left, enlarged.top, enlarged.right - enlarged.left,
         enlarged.bottom - enlarged.top, BLACKNESS);
  if (frozen_) {
    // Only the part of the source on the picture: beyond it stays black.
    const PixelRect area = frozen_->Area();
    const auto shown = Intersection(layout.source, area);
    if (shown) {
      const int scale = layout.enlarged.w / std::max(layout.source.w, 1);
      const int rows = area.h;
      const int left = shown->x - area.x;
      const int top = shown->y - area.y;
      SetStretchBltMode(dc, COLORONCOLOR);
      StretchDIBits(dc, enlarged.left + (shown->x - layout.source.x) * scale,
                    enlarged.top + (shown->y - layout.source.y) * scale, shown->w * scale,
                    shown->h * scale, left, rows - top - shown->h, shown->w, shown->h,
                    frozen_->Bits(), &info_, DIB_RGB_COLORS, SRCCOPY);
    }
  }
  Frame(dc, Client(layout.centre), kSelectionColour);
  Frame(dc, Client(layout.bounds), kPanelText);
  const SelectedObject font(dc, font_);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, kPanelText);
  const auto line = [&](const std::string& text, const PixelRect& where) {
    RECT rect = Client(where);
    const std::wstring wide = Utf8ToWide(text);
    DrawTextW(dc, wide.c_str(), static_cast<int>(wide.size()), &rect,
              DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  };
  line(magnifier.coordinates, layout.coordinatesLine);
  line(magnifier.colour, layout.colourLine);
}

void OverlayPainter::Paint(HDC dc, const RECT& area, const OverlayScene& scene) {
  PaintPicture(dc, area, scene);
  PaintDecorations(dc, scene);
}

void OverlayPainter::PaintMarked(HDC dc, Drawing& drawing, const RECT& area,
                                 const OverlayScene& scene) {
  PaintPicture(dc, area, scene);
  // Made before the marks: the marker multiplies and the mosaic reads the
  // picture, which must be there.
  GdiFlush();
  DrawMarks(drawing, area, scene);
  PaintDecorations(dc, scene);
}

void OverlayPainter::DrawMarks(Drawing& drawing, const RECT& area,
                               const OverlayScene& scene) const {
  if (!scene.selection) return;
  const PixelRect painted{area.left + origin_.x, area.top + origin_.y, area.right - area.left,
                          area.bottom - area.top};
  const auto clip = Intersection(*scene.selection, painted);
  const PixelView frozen{frozen_ ? frozen_->Area() : PixelRect{},
                         frozen_ ? frozen_->Bits() : nullptr};
  if (clip && frozen.bits) morrowlin::DrawMarks(drawing, scene.marks, frozen, *clip, origin_);
  if (scene.textBox && clip) {
    // Clipped as the text mark it becomes will be.
    const TextBoxScene& box = *scene.textBox;
    drawing.SetClip(Shifted(*clip));
    drawing.Text(Point{box.at.x - origin_.x, box.at.y - origin_.y}, box.text, box.fontPixels,
                 box.colour);
    drawing.FillRect(Shifted(TextCaret(box)), box.colour, kOpaque);
    drawing.SetClip(std::nullopt);
    drawing.OutlineRect(Shifted(TextFrame(box)), kTextFrameColour, 1);
  }
  for (const PixelRect& square : scene.markHandles) {
    drawing.FillRect(Shifted(square), kMarkHandleFill, kOpaque);
    drawing.OutlineRect(Shifted(square), kMarkHandleEdge, 1);
  }
}

PixelRect OverlayPainter::Shifted(const PixelRect& r) const {
  return PixelRect{r.x - origin_.x, r.y - origin_.y, r.w, r.h};
}

void OverlayPainter::PaintPicture(HDC dc, const RECT& area, const OverlayScene& scene) {
  // Dimmed everywhere but the clear part, which is shown exact; each pixel
  // is painted once, and the dimmed copy is made only once some of it shows.
  RECT exact{0, 0, 0, 0};
  if (scene.dimming.clear) {
    const RECT clear = Client(*scene.dimming.clear);
    IntersectRect(&exact, &clear, &area);
  }
  if (IsRectEmpty(&exact)) {
    DrawPicture(dc, area, scene.dimming.alpha);
  } else {
    DrawPicture(dc, exact, 0);
    const int alpha = scene.dimming.alpha;
    DrawPicture(dc, RECT{area.left, area.top, area.right, exact.top}, alpha);
    DrawPicture(dc, RECT{area.left, exact.bottom, area.right, area.bottom}, alpha);
    DrawPicture(dc, RECT{area.left, exact.top, exact.left, exact.bottom}, alpha);
    DrawPicture(dc, RECT{exact.right, exact.top, area.right, exact.bottom}, alpha);
  }
}

void OverlayPainter::PaintDecorations(HDC dc, const OverlayScene& scene) {
  if (scene.candidate) Frame(dc, Client(OutlineOf(scene.candidate->picture)), kSelectionColour);
  if (scene.selection) Frame(dc, Client(OutlineOf(*scene.selection)), kSelectionColour);
  if (scene.handles) {
    for (const PixelRect& square : *scene.handles) {
      Fill(dc, Client(square), kHandleFill);
      Frame(dc, Client(square), kSelectionColour);
    }
  }
  if (scene.label) DrawLabel(dc, *scene.label);
  if (scene.magnifier) DrawMagnifier(dc, *scene.magnifier);
}

}  // namespace morrowlin::win32
