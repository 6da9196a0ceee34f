// SPDX-License-Identifier: MIT
// The simulated screen: monitors over a pixel buffer in desktop coordinates,
// and device contexts and bitmaps that are counted while alive and checked
// the way the system checks them.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/bitmap_file.h"
#include "core/pixel_types.h"
#include "platform/screen.h"

namespace morrowlin::sim {

// A colour as 0xRRGGBB.
using Rgb = std::uint32_t;

class SimScreen : public virtual Screen {
 public:
  // One primary monitor of width x height at 96 dots per inch.
  SimScreen(int width, int height);
  ~SimScreen() override;

  // Replaces the monitors (one of them primary, at 0, 0); the screen turns
  // black.
  void SetMonitors(std::vector<MonitorInfo> monitors);
  int ScreenWidth() const { return primary_.w; }
  int ScreenHeight() const { return primary_.h; }
  // In desktop coordinates; only points on a monitor hold a colour.
  void SetPixel(int x, int y, Rgb colour);
  Rgb Pixel(int x, int y) const;
  bool OnAMonitor(int x, int y) const;
  // A pattern in which every pixel differs from its neighbours, on every
  // monitor.
  void PaintTestPattern();
  static Rgb PatternColour(int x, int y);

  // Live device contexts and bitmaps the program holds (the screen DC while
  // obtained, memory DCs, bitmaps).
  int LiveGdiHandles() const { return static_cast<int>(gdiObjects_.size()); }
  // Names of the GDI calls in the order they were made.
  const std::vector<std::string>& GdiCalls() const { return gdiCalls_; }
  enum class GdiFault { None, GetDC, CreateCompatibleDC, CreateDIBSection, SelectObject, BitBlt };
  // Calls of that kind fail from the one after the first `after` on (a
  // screen read in bands that fails halfway).
  void FailGdi(GdiFault fault, int after = 0) {
    gdiFault_ = fault;
    gdiFaultAfter_ = after;
  }

  std::vector<MonitorInfo> Monitors() override { return monitors_; }
  PixelRect VirtualScreen() override { return virtual_; }
  GdiHandle GetDC(WindowHandle window) override;
  int ReleaseDC(WindowHandle window, GdiHandle dc) override;
  GdiHandle CreateCompatibleDC(GdiHandle dc) override;
  GdiHandle CreateDIBSection(GdiHandle dc, const BitmapInfoHeader& header, std::uint32_t usage,
                             void** bits) override;
  GdiHandle SelectObject(GdiHandle dc, GdiHandle object) override;
  bool BitBlt(GdiHandle destination, int x, int y, int width, int height, GdiHandle source,
              int sourceX, int sourceY, std::uint32_t rop) override;
  bool DeleteObject(GdiHandle object) override;
  bool DeleteDC(GdiHandle dc) override;

 private:
  struct GdiObject;
  GdiObject* FindGdi(GdiHandle handle, int kind);

  std::size_t IndexOf(int x, int y) const;

  std::vector<MonitorInfo> monitors_;
  PixelRect primary_;
  PixelRect virtual_;  // the bounds of every monitor, which the pixels cover
  std::vector<Rgb> screen_;

  std::map<GdiHandle, std::unique_ptr<GdiObject>> gdiObjects_;
  std::vector<std::string> gdiCalls_;
  GdiHandle nextGdi_ = 0x100;
  GdiFault gdiFault_ = GdiFault::None;
  int gdiFaultAfter_ = 0;
  // Whether this call, of kind `kind`, fails; counts it when it is the
  // faulted kind.
  bool Faults(GdiFault kind) { return gdiFault_ == kind && gdiFaultAfter_-- <= 0; }
};

}  // namespace morrowlin::sim
