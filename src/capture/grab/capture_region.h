// SPDX-License-Identifier: MIT
// Copying a rectangle of the screen, as displayed at that moment, into a
// 24-bit bitmap file.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "capture/grab/screen_dib.h"
#include "core/bitmap_file.h"
#include "core/bitmap_rows.h"
#include "platform/files.h"
#include "platform/screen.h"

namespace morrowlin {

// A desktop rectangle as the monitors showed it, held in the bottom-up
// 24-bit bitmap it was copied into. Such a bitmap's rows are laid out
// exactly as a bitmap file's, so the file is its headers followed by these
// very bytes: the picture is written (or encoded) from where the system put
// it, never copied whole. The bitmap is deleted with the grab.
class ScreenGrab {
 public:
  // The rectangle at x, y of w x h pixels (black where no monitor shows
  // it); nothing when no bitmap can be made (a width or height of 0 or less,
  // or the system refuses). Every device context is released before it
  // returns.
  static std::optional<ScreenGrab> Take(Screen& screen, const PixelRect& region);
  // The same with the monitors the caller has just read.
  static std::optional<ScreenGrab> Take(Screen& screen, const PixelRect& region,
                                        const std::vector<MonitorInfo>& monitors);
  // The same read in bands of `bandRows` rows from the top, `watcher` told
  // of each (ScreenDib::CopyInBands).
  static std::optional<ScreenGrab> TakeInBands(Screen& screen, const PixelRect& region,
                                               const std::vector<MonitorInfo>& monitors,
                                               std::int32_t bandRows, BandWatcher& watcher);

  ScreenGrab(const ScreenGrab&) = delete;
  ScreenGrab& operator=(const ScreenGrab&) = delete;
  ScreenGrab(ScreenGrab&& other) noexcept = default;
  ScreenGrab& operator=(ScreenGrab&&) = delete;
  ~ScreenGrab() = default;

  // The file's headers, then its rows: together the whole bitmap file.
  std::span<const std::uint8_t> Headers() const { return headers_; }
  std::span<const std::uint8_t> Pixels() const;
  BitmapRows Rows() const;

 private:
  ScreenGrab(ScreenDib dib, std::int32_t width, std::int32_t height);

  ScreenDib dib_;
  std::int32_t width_;
  std::int32_t height_;
  std::array<std::uint8_t, kBitmapHeadersSize> headers_;
};

// Writes a grab as a new bitmap file: never over a file that exists.
NewFileOutcome WriteNewBitmapFile(Files& files, const std::string& path, const ScreenGrab& grab);

}  // namespace morrowlin
