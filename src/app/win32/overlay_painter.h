// SPDX-License-Identifier: MIT
// Painting the overlay's scene (capture/overlay_session.h) over the frozen
// picture, in the window's client pixels (desktop pixels less the window's
// top-left): the picture is copied, then the portable renderer
// (capture/overlay/overlay_renderer.h) draws the rest over it through the
// drawing role.
#pragma once

#include <windows.h>

#include <array>
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

#include "app/win32/back_buffer.h"
#include "capture/grab/frozen_screen.h"
#include "capture/overlay/overlay_repaint.h"
#include "capture/overlay/overlay_session.h"
#include "platform/diagnostics.h"
#include "platform/win32/gdiplus_drawing.h"

namespace morrowlin::win32 {

// The frozen picture at full strength and dimmed at each of the scene's two
// strengths, made once so that every repaint is a plain copy of pixels.
class DimmedPictures {
 public:
  // Starts one thread for one opening, made ahead of it (under Wine making a
  // thread holds the caller for milliseconds, which no opening should wait
  // for). It makes the lightly dimmed copy, which the first frame shows,
  // once Dim hands the picture over, and the strongly dimmed one, shown
  // once a rectangle is chosen, after Shown. (Taking the memory for the
  // first while the screen was being copied, tried, delayed the copy by as
  // much as it saved.)
  DimmedPictures();
  DimmedPictures(const DimmedPictures&) = delete;
  DimmedPictures& operator=(const DimmedPictures&) = delete;
  // Waits for the thread, which reads the frozen screen no more once this
  // returns.
  ~DimmedPictures();
  // The picture to dim, which must outlive this; once only.
  void Dim(const FrozenScreen& frozen);
  // The pixels dimmed by `alpha` (255ths of black); the exact ones for 0.
  // Only after Dim. Waits until the thread is done with that copy (not
  // until it has ended, which under Wine takes milliseconds longer); made on
  // the caller's thread when there is no thread or its attempt failed.
  const std::uint8_t* Bits(int alpha);
  // The first frame is on the screen: the strong copy is made from now on,
  // not while the first frame is painted and sent to the display, whose
  // work it would share the processors with.
  void Shown();

 private:
  enum Strength : std::size_t { kLight, kStrong, kStrengths };
  static constexpr std::size_t kLightBandBytes = std::size_t{1} << 20;

  // Makes one copy of frozen_; throws where memory runs out.
  void Make(Strength strength);
  // Dims bands of the light copy that no other thread has taken, until
  // none is left; whoever dims the last one finishes the copy.
  void DimLightBands();
  // The thread's work, which must not throw.
  void MakeAll() noexcept;
  // Set under mutex_ when the copy is done with (made or failed).
  void Finish(Strength strength);

  const FrozenScreen* frozen_ = nullptr;  // set under mutex_, once
  // The light copy, in bands that the thread and a paint waiting for it
  // take in turn, so that both processors dim while the first frame waits
  // (at 3840x2160 the thread alone was still dimming when it was painted).
  // Null when its room could not be had: then made as the strong one is.
  std::unique_ptr<std::uint8_t[]> light_;  // set with frozen_, as are the two below
  std::size_t bytes_ = 0;                  // of frozen_'s picture, and so of each copy
  std::size_t lightBands_ = 0;
  std::atomic<std::size_t> nextLightBand_{0};
  std::atomic<std::size_t> lightBandsDone_{0};
  std::array<std::vector<std::uint8_t>, kStrengths> pictures_;
  // Written by whoever made the copy, before it is finished.
  std::array<bool, kStrengths> made_{};
  // The caller's own: the copy may be used without asking the thread.
  std::array<bool, kStrengths> taken_{};
  // Set under mutex_ and read without it where it is already set, so that
  // a paint that finds its copy made waits on nothing.
  std::array<std::atomic<bool>, kStrengths> finished_{};
  std::mutex mutex_;
  std::condition_variable changed_;
  bool shown_ = false;  // guarded by mutex_, as is the one below
  bool stopping_ = false;
  std::thread worker_;  // last: it starts once the rest is made
};

// Invalidates in `window`, whose client area starts at the desktop pixel
// `origin`, what `repaint` says.
void Invalidate(HWND window, const Repaint& repaint, Point origin);

class OverlayPainter {
 public:
  // The size label and the magnifier are written with `font`; GDI+ is
  // asked of `gdiplus` only when a mark is drawn. `dimmed` holds `frozen`'s
  // dimmed copies (Dim given `frozen`), and is null exactly when `frozen`
  // is. `dimmed`, `font`, the session and `log` must outlive the painter.
  OverlayPainter(const FrozenScreen* frozen, DimmedPictures* dimmed, Point origin, HFONT font,
                 GdiplusDrawing::SessionSource gdiplus, Diagnostics& log);

  // Paints `area` (client pixels) of `scene` on `dc`, the device context
  // of `window`'s paint: the picture, then what the renderer draws over it.
  // With marks shown both go through a back buffer, which is copied to
  // `dc` at once; without one (no memory for it) the marks are drawn on
  // `dc` itself, all but the marker.
  void Paint(HWND window, HDC dc, const RECT& area, const OverlayScene& scene);

 private:
  void PaintPicture(HDC dc, const RECT& area, const OverlayScene& scene);
  void DrawPicture(HDC dc, const RECT& area, int alpha);
  RECT Client(const PixelRect& desktop) const;

  const FrozenScreen* frozen_;
  DimmedPictures* dimmed_;
  BITMAPINFO info_{};
  Point origin_;
  HFONT font_;
  GdiplusDrawing::SessionSource gdiplus_;
  Diagnostics& log_;
  BackBuffer backBuffer_;
};

}  // namespace morrowlin::win32
