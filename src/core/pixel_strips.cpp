// SPDX-License-Identifier: MIT
#include "core/pixel_strips.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <stdexcept>
#include <utility>

namespace morrowlin {

// For width 1920 at 4 bytes, rowBytes is 7680 and 4 MiB holds 546 rows. A row wider than a strip
// still gets one row per strip, and the inner max keeps width 0 from dividing by zero.
PixelStrips::PixelStrips(std::int32_t width, int bytesPerPixel, std::size_t stripBytes)
    : width_(width),
      bytesPerPixel_(bytesPerPixel),
      rowBytes_(static_cast<std::size_t>(width) * static_cast<std::size_t>(bytesPerPixel)),
      rowsPerStrip_(static_cast<std::int32_t>(
          std::max<std::size_t>(1, stripBytes / std::max<std::size_t>(rowBytes_, 1)))) {}

std::int32_t PixelStrips::StripHeight(std::size_t index) const {
  const std::int64_t first = static_cast<std::int64_t>(index) * rowsPerStrip_;
  // With 1000 rows of 546, strip 0 holds 546, strip 1 holds 454, and strip 2 or later holds 0.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(height_ - first, 0, std::int64_t{rowsPerStrip_}));
}

bool PixelStrips::Reserve(std::int32_t rows) {
  // Negative rows count as none, and 64 bits keep height plus rows from overflowing.
  const std::int64_t wanted = std::int64_t{height_} + std::max(rows, 0);
  const std::size_t stripsWanted =
      static_cast<std::size_t>((wanted + rowsPerStrip_ - 1) / rowsPerStrip_);
  if (stripsWanted <= strips_.size()) return true;
  const std::size_t stripBytes = rowBytes_ * static_cast<std::size_t>(rowsPerStrip_);
  try {
    // Reserving first means push_back below never reallocates and so cannot throw.
    strips_.reserve(stripsWanted);
  } catch (const std::bad_alloc&) {
    return false;
  } catch (const std::length_error&) {
    return false;
  }
  // Strips that were made before one failed stay: they are room, not rows,
  // and the next reservation counts them.
  while (strips_.size() < stripsWanted) {
    // With nothrow new, a missing strip is reported as false instead of an exception.
    std::unique_ptr<std::uint8_t[]> strip(new (std::nothrow) std::uint8_t[stripBytes]);
    if (!strip) return false;
    strips_.push_back(std::move(strip));
  }
  return true;
}

void PixelStrips::Append(const std::uint8_t* top, std::ptrdiff_t rowStep, std::int32_t count) {
  for (std::int32_t i = 0; i < count; ++i) {
    const std::int32_t y = height_ + i;
    // Strip index y / rowsPerStrip_ exists only if Reserve made room, so this is the precondition
    // Append relies on.
    std::uint8_t* to = strips_[static_cast<std::size_t>(y / rowsPerStrip_)].get() +
                       static_cast<std::size_t>(y % rowsPerStrip_) * rowBytes_;
    std::memcpy(to, top + static_cast<std::ptrdiff_t>(i) * rowStep, rowBytes_);
  }
  height_ += count;
}

void PixelStrips::CopyTo(std::uint8_t* top, std::ptrdiff_t rowStep) const {
  for (std::int32_t y = 0; y < height_; ++y) {
    // A negative rowStep with top at the last row writes the picture bottom-up.
    std::memcpy(top + static_cast<std::ptrdiff_t>(y) * rowStep, Row(y), rowBytes_);
  }
}

}  // namespace morrowlin
