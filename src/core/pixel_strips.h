// SPDX-License-Identifier: MIT
// A picture that grows at the bottom, kept in strips of a fixed number of
// rows so that it is never copied as it grows and a row is found by one
// division: a long capture's. The rows are laid out as the screen's copies
// are, blue, green, red bytes (and a fourth, unused byte a pixel when
// bytesPerPixel is 4), each row packed without padding.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

namespace morrowlin {

// The size of one strip, so that a strip of a wide picture is still a
// modest allocation in a 32-bit address space and a narrow picture needs
// few of them.
inline constexpr std::size_t kPixelStripBytes = std::size_t{4} << 20;

class PixelStrips {
 public:
  PixelStrips() = default;
  // No row yet. `width` > 0, `bytesPerPixel` 3 or 4; each strip as many
  // rows as `stripBytes` holds, at least one.
  PixelStrips(std::int32_t width, int bytesPerPixel, std::size_t stripBytes = kPixelStripBytes);

  PixelStrips(PixelStrips&&) noexcept = default;
  PixelStrips& operator=(PixelStrips&&) noexcept = default;
  PixelStrips(const PixelStrips&) = delete;
  PixelStrips& operator=(const PixelStrips&) = delete;
  ~PixelStrips() = default;

  std::int32_t Width() const { return width_; }
  std::int32_t Height() const { return height_; }
  int BytesPerPixel() const { return bytesPerPixel_; }
  std::size_t RowBytes() const { return rowBytes_; }
  std::int32_t RowsPerStrip() const { return rowsPerStrip_; }

  // Row `y` (0 <= y < Height()) counted from the top.
  const std::uint8_t* Row(std::int32_t y) const {
    return strips_[static_cast<std::size_t>(y / rowsPerStrip_)].get() +
           static_cast<std::size_t>(y % rowsPerStrip_) * rowBytes_;
  }

  // The strips in order, each RowsPerStrip() rows apart, the last holding
  // what is left: for a writer that takes a run of rows at a time.
  std::size_t StripCount() const {
    return height_ == 0 ? 0 : static_cast<std::size_t>((height_ - 1) / rowsPerStrip_) + 1;
  }
  const std::uint8_t* Strip(std::size_t index) const { return strips_[index].get(); }
  std::int32_t StripHeight(std::size_t index) const;

  // Makes room for `rows` more rows than the picture holds, so that
  // appending them cannot fail; false, and nothing changed that the picture
  // shows, when there is no memory for it.
  bool Reserve(std::int32_t rows);
  std::int32_t Capacity() const {
    return static_cast<std::int32_t>(strips_.size()) * rowsPerStrip_;
  }
  // Appends `count` rows, the first at `top`, each `rowStep` bytes below
  // the one before it (negative for rows stored bottom-up). Room for them
  // must have been reserved.
  void Append(const std::uint8_t* top, std::ptrdiff_t rowStep, std::int32_t count);

  // Every row copied to `top`, each `rowStep` bytes below the one before:
  // the picture in one block for a caller that needs it so.
  void CopyTo(std::uint8_t* top, std::ptrdiff_t rowStep) const;

 private:
  std::int32_t width_ = 0;
  std::int32_t height_ = 0;
  int bytesPerPixel_ = 3;
  std::size_t rowBytes_ = 0;
  std::int32_t rowsPerStrip_ = 1;
  std::vector<std::unique_ptr<std::uint8_t[]>> strips_;
};

}  // namespace morrowlin
