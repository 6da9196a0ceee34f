// SPDX-License-Identifier: MIT
// Painting the overlay's scene (capture/overlay_session.h) over the frozen
// picture, in the window's client pixels (desktop pixels less the window's
// top-left).
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

#include "capture/frozen_screen.h"
#include "capture/overlay_session.h"
#include "platform/drawing.h"

namespace morrowlin::win32 {

// The frozen picture at full strength and dimmed at each of the scene's two
// strengths, made once so that every repaint is a plain copy of pixels.
class DimmedPictures {
 public:
  explicit DimmedPictures(const FrozenScreen& frozen);
  // The pixels dimmed by `alpha` (255ths of black); the exact ones for 0.
  const std::uint8_t* Bits(int alpha);

 private:
  const FrozenScreen& frozen_;
  std::vector<std::uint8_t> dimmed_;
  std::vector<std::uint8_t> lightlyDimmed_;
};

// Whether `scene` shows anything drawn with the drawing role: a mark, the
// text being typed, or a mark's handles.
bool ShowsMarks(const OverlayScene& scene);

class OverlayPainter {
 public:
  OverlayPainter(const FrozenScreen* frozen, Point origin, HFONT font);

  // Paints `area` (client pixels) of `scene`: the picture, then what lies
  // over it. With marks in the scene, the marks go between the two, drawn
  // with `drawing`, which draws on `dc`.
  void Paint(HDC dc, const RECT& area, const OverlayScene& scene);
  void PaintMarked(HDC dc, Drawing& drawing, const RECT& area, const OverlayScene& scene);

  // The client rectangles `scene` paints beyond the picture for the parts
  // in `parts` (ScenePart bits): each is repainted where it was and where
  // it is.
  std::vector<RECT> PartAreas(const OverlayScene& scene, unsigned parts) const;

 private:
  void PaintPicture(HDC dc, const RECT& area, const OverlayScene& scene);
  void PaintDecorations(HDC dc, const OverlayScene& scene);
  void DrawMarks(Drawing& drawing, const RECT& area, const OverlayScene& scene) const;
  void DrawPicture(HDC dc, const RECT& area, int alpha);
  void DrawMagnifier(HDC dc, const MagnifierScene& magnifier);
  void DrawLabel(HDC dc, const OverlayLabel& label);
  RECT Client(const PixelRect& desktop) const;
  PixelRect Shifted(const PixelRect& desktop) const;

  const FrozenScreen* frozen_;
  std::optional<DimmedPictures> dimmed_;
  BITMAPINFO info_{};
  Point origin_;
  HFONT font_;
};

}  // namespace morrowlin::win32
