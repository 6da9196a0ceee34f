// SPDX-License-Identifier: MIT
// Interlaced PNGs, as image editors and browsers often copy them: libpng
// writes each picture twice, plain and in its seven passes, and both must
// read to the same pixels, for every colour type and depth and for sizes
// that leave some passes empty.
#include <gtest/gtest.h>
#include <png.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "capture/picture/picture_decode.h"

namespace morrowlin {
namespace {

struct Form {
  int colourType;
  int depth;
  int channels;
};

constexpr Form kForms[] = {
    {PNG_COLOR_TYPE_GRAY, 1, 1},        {PNG_COLOR_TYPE_GRAY, 2, 1},
    {PNG_COLOR_TYPE_GRAY, 4, 1},        {PNG_COLOR_TYPE_GRAY, 8, 1},
    {PNG_COLOR_TYPE_GRAY, 16, 1},       {PNG_COLOR_TYPE_RGB, 8, 3},
    {PNG_COLOR_TYPE_RGB, 16, 3},        {PNG_COLOR_TYPE_PALETTE, 1, 1},
    {PNG_COLOR_TYPE_PALETTE, 2, 1},     {PNG_COLOR_TYPE_PALETTE, 4, 1},
    {PNG_COLOR_TYPE_PALETTE, 8, 1},     {PNG_COLOR_TYPE_GRAY_ALPHA, 8, 2},
    {PNG_COLOR_TYPE_GRAY_ALPHA, 16, 2}, {PNG_COLOR_TYPE_RGB_ALPHA, 8, 4},
    {PNG_COLOR_TYPE_RGB_ALPHA, 16, 4},
};

// From one pixel up to sizes where every pass has rows and columns, and
// thin ones where most passes are empty.
constexpr std::uint32_t kSizes[][2] = {{1, 1}, {2, 2}, {3, 2}, {8, 1}, {1, 8}, {9, 9}, {13, 11}};

void Append(png_structp png, png_bytep data, std::size_t size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + size);
}
void Flush(png_structp) {}

// The picture written by libpng from `rows`, its samples packed as PNG
// stores them; libpng chooses each row's filter.
std::vector<std::uint8_t> LibpngWrite(std::uint32_t width, std::uint32_t height, const Form& form,
                                      std::vector<std::vector<std::uint8_t>>& rows,
                                      bool interlaced) {
  std::vector<std::uint8_t> out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  png_set_write_fn(png, &out, Append, Flush);
  png_set_IHDR(png, info, width, height, form.depth, form.colourType,
               interlaced ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  std::vector<png_color> palette;
  if (form.colourType == PNG_COLOR_TYPE_PALETTE) {
    for (int i = 0; i < (1 << form.depth); ++i) {
      palette.push_back({static_cast<png_byte>(i * 7), static_cast<png_byte>(255 - i),
                         static_cast<png_byte>(i * 3 + 1)});
    }
    png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  }
  png_write_info(png, info);
  std::vector<png_bytep> pointers;
  for (auto& row : rows) pointers.push_back(row.data());
  png_write_image(png, pointers.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

// Rows of varied samples, the same for the same seed.
std::vector<std::vector<std::uint8_t>> Rows(std::uint32_t width, std::uint32_t height,
                                            const Form& form, std::uint32_t seed) {
  const std::size_t bytes = (std::size_t{width} * form.channels * form.depth + 7) / 8;
  std::vector<std::vector<std::uint8_t>> rows(height, std::vector<std::uint8_t>(bytes));
  std::uint32_t state = seed;
  for (auto& row : rows) {
    for (auto& byte : row) {
      state = state * 1664525U + 1013904223U;
      byte = static_cast<std::uint8_t>(state >> 24);
    }
  }
  return rows;
}

TEST(InterlacedPng, ReadsAsItsPlainTwinForEveryColourTypeDepthAndSize) {
  for (const Form& form : kForms) {
    for (const auto& [width, height] : kSizes) {
      const std::string what = "colour type " + std::to_string(form.colourType) + ", depth " +
                               std::to_string(form.depth) + ", " + std::to_string(width) + "x" +
                               std::to_string(height);
      auto rows = Rows(width, height, form, width * 31 + height);
      const std::optional<Picture> plain =
          PictureFromPng(LibpngWrite(width, height, form, rows, false));
      rows = Rows(width, height, form, width * 31 + height);
      const std::vector<std::uint8_t> interlacedPng = LibpngWrite(width, height, form, rows, true);
      const std::optional<Picture> interlaced = PictureFromPng(interlacedPng);
      ASSERT_TRUE(plain) << what;
      ASSERT_TRUE(interlaced) << what;
      EXPECT_EQ(interlaced->bitmapFile, plain->bitmapFile) << what;

      // A damaged one is still refused: the end of its pixel data cut off.
      std::vector<std::uint8_t> cut(interlacedPng.begin(), interlacedPng.end() - 20);
      EXPECT_EQ(PictureFromPng(cut), std::nullopt) << what << ", cut";
    }
  }
}

}  // namespace
}  // namespace morrowlin
