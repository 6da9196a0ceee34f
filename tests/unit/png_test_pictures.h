// SPDX-License-Identifier: MIT
// Pictures for the PNG writer's tests, stored as the capture stores them
// (bottom row first, rows padded to 4 bytes), and their decoding by libpng.
#pragma once

#include <png.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <optional>
#include <vector>

#include "core/png_encoder.h"

namespace morrowlin::testing {

// A picture as the capture stores it: bottom row first, rows padded to 4
// bytes.
struct StoredPicture {
  std::int32_t width;
  std::int32_t height;
  int bytesPerPixel;
  std::size_t stride;
  std::vector<std::uint8_t> bytes;

  // Every byte `fill`.
  StoredPicture(std::int32_t w, std::int32_t h, int bpp, std::uint8_t fill)
      : width(w),
        height(h),
        bytesPerPixel(bpp),
        stride((static_cast<std::size_t>(w) * bpp + 3) & ~std::size_t{3}),
        bytes(stride * static_cast<std::size_t>(h), fill) {}

  // Flat runs, edges and noise, so that every filter has work.
  StoredPicture(std::int32_t w, std::int32_t h, int bpp) : StoredPicture(w, h, bpp, 0xEE) {
    std::uint32_t noise = 7;
    for (std::int32_t y = 0; y < h; ++y) {
      for (std::int32_t x = 0; x < w; ++x) {
        noise = noise * 1103515245u + 12345u;
        std::uint8_t* p = Pixel(x, y);
        const bool flat = (x / 3 + y / 2) % 3 == 0;
        p[0] = flat ? 200 : static_cast<std::uint8_t>(noise >> 24);
        p[1] = flat ? 30 : static_cast<std::uint8_t>(x * 7 + y);
        p[2] = flat ? 90 : static_cast<std::uint8_t>(noise >> 16);
        if (bpp == 4) p[3] = static_cast<std::uint8_t>(noise >> 8);  // ignored by PNG
      }
    }
  }

  std::uint8_t* Pixel(std::int32_t x, std::int32_t y) {
    return bytes.data() + static_cast<std::size_t>(height - 1 - y) * stride +
           static_cast<std::size_t>(x) * bytesPerPixel;
  }
  PngPixels Pixels() {
    return {width, height, bytesPerPixel, Pixel(0, 0), -static_cast<std::ptrdiff_t>(stride)};
  }
  // Red, green, blue from the top row on, as a PNG decoder gives them.
  std::vector<std::uint8_t> Rgb() {
    std::vector<std::uint8_t> rgb;
    for (std::int32_t y = 0; y < height; ++y) {
      for (std::int32_t x = 0; x < width; ++x) {
        const std::uint8_t* p = Pixel(x, y);
        rgb.insert(rgb.end(), {p[2], p[1], p[0]});
      }
    }
    return rgb;
  }
};

inline std::optional<std::vector<std::uint8_t>> DecodeRgb(const std::vector<std::uint8_t>& png,
                                                          std::int32_t width, std::int32_t height) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_memory(&image, png.data(), png.size())) return std::nullopt;
  const bool shape = image.format == PNG_FORMAT_RGB &&
                     image.width == static_cast<png_uint_32>(width) &&
                     image.height == static_cast<png_uint_32>(height);
  std::vector<std::uint8_t> rgb(static_cast<std::size_t>(width) * height * 3);
  const bool read = png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr) != 0;
  if (!shape || !read) return std::nullopt;
  return rgb;
}

// A desktop: a gradient behind a window with a title bar and lines of
// glyphs from a small set, and a grainy photo in a second window, the grain
// alike in the three colours as a camera's is.
inline StoredPicture DesktopLikePicture(std::int32_t w, std::int32_t h) {
  StoredPicture picture(w, h, 3, 0);
  std::uint32_t noise = 11;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      std::uint8_t* p = picture.Pixel(x, y);
      std::uint8_t r = static_cast<std::uint8_t>(40 + y * 80 / h), g = r,
                   b = static_cast<std::uint8_t>(r + 60);
      if (x > w / 10 && x < w / 2 && y > h / 10 && y < h * 9 / 10) {
        const bool title = y < h / 10 + 20;
        const std::int32_t cell = x / 8, line = y / 18, row = y % 18 - 3, column = x % 8 - 1;
        const unsigned glyph = (static_cast<unsigned>(cell) * 2654435761u + line * 40503u) >> 20;
        const bool ink = row >= 0 && row < 12 && column >= 0 && column < 6 &&
                         (glyph >> ((row / 3) * 3 + column / 2)) & 1;
        r = g = b = title ? 70 : ink ? 25 : 245;
      } else if (x > w * 11 / 20 && y > h / 4 && y < h * 3 / 4) {
        const int grain = static_cast<int>(noise >> 28) - 8;
        r = static_cast<std::uint8_t>(120 + 60 * std::sin(x / 37.0) + grain);
        g = static_cast<std::uint8_t>(110 + 50 * std::cos(y / 29.0) + grain);
        b = static_cast<std::uint8_t>(90 + 40 * std::sin((x + y) / 53.0) + grain);
      }
      p[0] = b, p[1] = g, p[2] = r;
    }
  }
  return picture;
}

// A photo: smooth colour fields with a grain alike in the three colours.
inline StoredPicture PhotoLikePicture(std::int32_t w, std::int32_t h) {
  StoredPicture picture(w, h, 3, 0);
  std::uint32_t noise = 5;
  for (std::int32_t y = 0; y < h; ++y) {
    for (std::int32_t x = 0; x < w; ++x) {
      noise = noise * 1103515245u + 12345u;
      const double grain = static_cast<double>((noise >> 16) % 13) - 6;
      std::uint8_t* p = picture.Pixel(x, y);
      p[2] = static_cast<std::uint8_t>(120 + 70 * std::sin(x / 173.0) * std::cos(y / 131.0 * 0.7) +
                                       grain);
      p[1] = static_cast<std::uint8_t>(110 + 60 * std::cos(x / 173.0 * 0.8 + 1) + grain);
      p[0] =
          static_cast<std::uint8_t>(90 + 50 * std::sin(y / 131.0 * 0.6 + x / 173.0 * 0.3) + grain);
    }
  }
  return picture;
}

}  // namespace morrowlin::testing
