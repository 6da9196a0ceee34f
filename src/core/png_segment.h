// SPDX-License-Identifier: MIT
// One part of a PNG's compressed stream: a run of rows filtered and deflated
// on its own, so that parts are made on any thread, in any order, and as
// soon as their rows are there, and still join into the stream that one
// deflater would have begun and ended at the same places. Internal to the
// PNG writer (core/png_encoder.cpp).
#pragma once

#include <cstddef>
#include <cstdint>

#include "core/png_encoder.h"

struct z_stream_s;

namespace morrowlin::png_detail {

// The rows of a part: as many as make about this many filtered bytes (at
// least one). A part's size is a matter of the picture only, never of how
// it was read or of the threads, so that every way of writing a picture
// gives the same file. Small enough that the last part (all that is left to
// do once the last rows arrive) takes a fraction of a millisecond.
inline constexpr std::size_t kSegmentBytes = std::size_t{128} * 1024;
// How much of a part both deflaters try before one of them does the rest.
inline constexpr std::size_t kTrialBytes = std::size_t{16} * 1024;

std::int32_t SegmentRows(std::int32_t width);

// A part's place and, once made, its deflate blocks (in memory from the
// services) and the Adler-32 of its filtered bytes.
struct Segment {
  std::int32_t firstRow = 0;
  std::int32_t endRow = 0;
  bool last = false;  // ends the stream
  std::uint8_t* bytes = nullptr;
  std::size_t size = 0;
  unsigned long adler = 0;
  std::uint64_t rawBytes = 0;
};

// What one thread makes parts with: the filtered rows of a part and the row
// above it, the deflaters' state and their output, allocated once from the
// services and reused for each part.
class SegmentDeflater {
 public:
  SegmentDeflater(const PngPixels& pixels, const PngOptions& options,
                  PngEncoderServices& services) noexcept;
  SegmentDeflater(const SegmentDeflater&) = delete;
  SegmentDeflater& operator=(const SegmentDeflater&) = delete;
  ~SegmentDeflater();

  // False when memory or zlib could not be had.
  bool Ready() const { return ready_; }
  // Filters and deflates the part's rows (and reads the row above it);
  // false when memory or zlib failed.
  bool Deflate(Segment& segment) noexcept;

 private:
  std::size_t FilterRows(const Segment& segment) noexcept;
  bool Zlib(const std::uint8_t* input, std::size_t bytes, int flush, std::size_t& written) noexcept;
  std::size_t Screen(const std::uint8_t* input, std::size_t history, std::size_t bytes, bool last,
                     std::uint8_t* out) noexcept;

  const PngPixels& pixels_;
  const PngOptions& options_;
  PngEncoderServices& services_;
  std::size_t rowBytes_ = 0;
  std::size_t outputBytes_ = 0;
  std::uint8_t* rows_ = nullptr;
  std::uint8_t* output_ = nullptr;
  std::uint8_t* trialOutput_ = nullptr;
  std::uint32_t* tokens_ = nullptr;
  z_stream_s* zlib_ = nullptr;
  bool ready_ = false;
};

}  // namespace morrowlin::png_detail
