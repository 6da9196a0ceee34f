// SPDX-License-Identifier: MIT
// A device-independent bitmap holding a copy of part of the desktop, made
// in one go and deleted with its owner: the one way the program takes the
// screen, for a direct capture and for the overlay's frozen screen alike.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "core/bitmap_file.h"
#include "core/handles.h"
#include "core/pixel_types.h"
#include "platform/screen.h"

namespace morrowlin {

// What a caller that reads the screen in bands does with the rows already
// read while the next band is being read.
class BandWatcher {
 public:
  virtual ~BandWatcher() = default;
  // The bitmap is made, its pixels at `bits`; no row is read yet.
  virtual void Started(const std::uint8_t* bits) = 0;
  // The region's top `rows` rows are in the bitmap and stay as they are.
  virtual void RowsRead(std::int32_t rows) = 0;
  // A band could not be read: the bitmap is deleted when this returns, so
  // nothing may read it any more.
  virtual void Failed() = 0;
};

class ScreenDib {
 public:
  // Copies `region` (desktop coordinates) in one go into a new bitmap laid
  // out as `header` says, black where none of `monitors` shows the region;
  // nothing when the system refuses. Every device context is released
  // before it returns.
  static std::optional<ScreenDib> Copy(Screen& screen, const BitmapInfoHeader& header,
                                       const PixelRect& region,
                                       const std::vector<MonitorInfo>& monitors);
  // The same read in bands of `bandRows` rows from the top, `watcher` told
  // of each, so that it can work on them while the next is read. The bands
  // are moments a few milliseconds apart, not one moment: what moves on the
  // screen meanwhile may differ between two bands. Nothing, when the system
  // refuses any band.
  static std::optional<ScreenDib> CopyInBands(Screen& screen, const BitmapInfoHeader& header,
                                              const PixelRect& region,
                                              const std::vector<MonitorInfo>& monitors,
                                              std::int32_t bandRows, BandWatcher& watcher);

  ScreenDib(const ScreenDib&) = delete;
  ScreenDib& operator=(const ScreenDib&) = delete;
  ScreenDib(ScreenDib&& other) noexcept;
  ScreenDib& operator=(ScreenDib&&) = delete;
  ~ScreenDib();

  const std::uint8_t* Bits() const { return bits_; }

 private:
  ScreenDib(Screen& screen, GdiHandle bitmap, const std::uint8_t* bits);
  static std::optional<ScreenDib> Make(Screen& screen, const BitmapInfoHeader& header,
                                       const PixelRect& region,
                                       const std::vector<MonitorInfo>& monitors,
                                       std::int32_t bandRows, BandWatcher* watcher);

  Screen* screen_;
  GdiHandle bitmap_;
  const std::uint8_t* bits_;
};

}  // namespace morrowlin
