// SPDX-License-Identifier: MIT
// The joining of a long capture: the same rectangle of the screen is taken
// again and again while its content scrolls, and what each take shows below
// what was joined so far is added to the bottom of one tall picture.
//
// A take is compared with the last take that was joined (the proven one):
// the shift is the smallest that explains their shared rows (core/
// row_shift.h), with a band at the top and the bottom that stays where it is
// while the middle moves (a header, a toolbar, a status bar) left out of the
// comparison and shown once: the header as the first take showed it, the
// footer as the last joined take did. Nothing is ever joined blindly: a take
// that shares nothing with the proven one stops the joining, and a take
// whose shared rows are all alike proves no shift and waits for the next.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/pixel_strips.h"

namespace morrowlin {

// The program is 32-bit: a long picture, the joining's copies and the PNG
// made of it must fit its address space with room to spare.
inline constexpr std::int32_t kLongCaptureMaxHeight = 30000;
inline constexpr std::uint64_t kLongCaptureMaxBytes = std::uint64_t{300} << 20;
// Pixels at each side of a take left out of the comparison: wide enough for
// a scrollbar inside the rectangle (17 px at 100 %, which a few pixels of
// frame may join).
inline constexpr std::int32_t kLongCompareMargin = 24;
// The fewest rows two takes must share for a shift to count: a row or two
// alike by chance (a rule, a border) must not join two takes.
inline constexpr std::int32_t kLongMinOverlapRows = 8;

struct LongCaptureLimits {
  std::int32_t maxHeight = kLongCaptureMaxHeight;
  std::uint64_t maxBytes = kLongCaptureMaxBytes;  // the picture's rows
};

// One take as the screen's copy holds it, read in place: rows of blue,
// green, red bytes, with a fourth, unused byte a pixel when bytesPerPixel
// is 4.
struct LongTake {
  std::int32_t width = 0;
  std::int32_t height = 0;
  int bytesPerPixel = 4;
  const std::uint8_t* top = nullptr;  // the take's top row
  std::ptrdiff_t rowStep = 0;         // from a row to the one below it; negative when bottom-up
};

enum class LongStep {
  Added,      // joined: the first take whole, a later one by what it showed below
  Unchanged,  // the same as the proven take
  Waiting,    // shares only alike rows with the proven take: no shift proven
  Backward,   // the content went back down (scrolled up): nothing added
  Gap,        // shares nothing with the proven take: stopped
  Limit,      // would pass the height or size limit: stopped
  NoMemory,   // no memory for the rows: stopped
  WrongTake,  // not of the stitcher's size or layout: ignored
};

struct LongFeed {
  LongStep step = LongStep::Added;
  std::int32_t addedRows = 0;  // how much taller the picture became
  std::int32_t shift = 0;      // rows the content moved up since the proven take
  friend bool operator==(const LongFeed&, const LongFeed&) = default;
};

class LongStitcher {
 public:
  // Takes of `width` x `height` pixels of `bytesPerPixel` (3 or 4) bytes.
  LongStitcher(std::int32_t width, std::int32_t height, int bytesPerPixel,
               LongCaptureLimits limits = {});

  // Joins a take. Once stopped (Gap, Limit, NoMemory), every later take is
  // answered with the step that stopped it and adds nothing.
  LongFeed Feed(const LongTake& take);

  // The picture's height so far: what Finish() gives.
  std::int32_t Height() const;
  bool Stopped() const { return stopped_; }

  // The picture: what was joined, with the proven take's footer below it.
  // Never fails: room for the footer was made when its take was joined.
  PixelStrips Finish() &&;

 private:
  bool Fits(std::int64_t height) const;
  LongFeed Stop(LongStep step);
  LongFeed Start(const LongTake& take);
  void Prove(const LongTake& take);

  std::int32_t width_;
  std::int32_t height_;
  int bytesPerPixel_;
  std::size_t rowBytes_;
  LongCaptureLimits limits_;
  std::int32_t compareMargin_;

  bool started_ = false;
  bool stopped_ = false;
  LongStep stoppedBy_ = LongStep::Gap;  // when stopped_
  // The proven take, copied, and its rows' hashes; the new take's hashes.
  std::vector<std::uint8_t> proven_;
  std::vector<std::uint64_t> provenHashes_;
  std::vector<std::uint64_t> takeHashes_;
  // Rows at the top and the bottom that stood still in every join so far;
  // at least the header and the footer. The take's height before the first
  // join.
  std::int32_t stillTop_;
  std::int32_t stillBottom_;
  // The picture is the joined rows and the proven take's rows from
  // pending_ on.
  PixelStrips joined_;
  std::int32_t pending_ = 0;
};

}  // namespace morrowlin
