// SPDX-License-Identifier: MIT
// The parts of a picture that hold no page, painted as its ground before its
// text is read: the ground is the rest's most frequent grey, however large
// the parts, and nothing outside them changes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "capture/text/text_ground.h"
#include "core/bitmap_file.h"
#include "core/bitmap_rows.h"

namespace morrowlin {
namespace {

constexpr std::int32_t kWidth = 40;
constexpr std::int32_t kHeight = 20;
constexpr std::uint8_t kPaper = 250;
constexpr std::uint8_t kInk = 10;
// The black of the corner no monitor shows: most of the picture.
constexpr PixelRect kUnshown{10, 0, 30, 20};
constexpr PixelRect kInkBar{2, 8, 6, 3};

bool Holds(const PixelRect& r, int x, int y) {
  return x >= r.x && x < r.x + r.w && y >= r.y && y < r.y + r.h;
}

// Paper on the left with a bar of ink, black over kUnshown.
Picture PageBesideBlack() {
  std::vector<std::uint8_t> bits(static_cast<std::size_t>(kWidth) * kHeight * 4, 0);
  for (int y = 0; y < kHeight; ++y) {
    for (int x = 0; x < kWidth; ++x) {
      const std::uint8_t level = Holds(kUnshown, x, y) ? 0 : Holds(kInkBar, x, y) ? kInk : kPaper;
      for (int c = 0; c < 3; ++c) bits[(static_cast<std::size_t>(y) * kWidth + x) * 4 + c] = level;
    }
  }
  const PixelRect area{0, 0, kWidth, kHeight};
  return {*BitmapFileFrom32BitRows(bits.data(), area, area), {kWidth, kHeight}};
}

// The picture's grey levels top-down (its pixels are grey: blue is the level).
std::vector<std::uint8_t> Levels(const Picture& picture) {
  const auto rows = ReadBitmapRows(picture.bitmapFile);
  std::vector<std::uint8_t> levels;
  if (!rows) return levels;
  for (int y = 0; y < rows->height; ++y) {
    for (int x = 0; x < rows->width; ++x) {
      const std::uint8_t* pixel = rows->TopDownRow(y) + static_cast<std::size_t>(x) * 3;
      EXPECT_TRUE(pixel[0] == pixel[1] && pixel[1] == pixel[2]) << x << "," << y;
      levels.push_back(pixel[0]);
    }
  }
  return levels;
}

TEST(PaintAsGround, PaintsThePartsAsTheRestsGroundAndLeavesTheRestAlone) {
  const struct {
    const char* what;
    std::vector<PixelRect> parts;
  } cases[] = {
      {"the part itself", {kUnshown}},
      {"the part reaching past the picture", {{10, -5, 50, 40}}},
      {"the part in two pieces", {{10, 0, 30, 12}, {10, 12, 30, 8}}},
  };
  const std::vector<std::uint8_t> before = Levels(PageBesideBlack());
  for (const auto& c : cases) {
    Picture picture = PageBesideBlack();
    PaintAsGround(picture, c.parts);
    EXPECT_EQ(picture.size, (PixelSize{kWidth, kHeight})) << c.what;
    const std::vector<std::uint8_t> after = Levels(picture);
    ASSERT_EQ(after.size(), before.size()) << c.what;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const std::size_t at = static_cast<std::size_t>(y) * kWidth + x;
        const std::uint8_t expected = Holds(kUnshown, x, y) ? kPaper : before[at];
        ASSERT_EQ(after[at], expected) << c.what << " at " << x << "," << y;
      }
    }
  }
}

TEST(PaintAsGround, WithoutPartsChangesNothingAndAllPartsMakesItWhite) {
  Picture untouched = PageBesideBlack();
  PaintAsGround(untouched, {});
  PaintAsGround(untouched, {{kWidth, 0, 5, 5}});  // wholly outside
  EXPECT_EQ(untouched, PageBesideBlack());

  Picture unshown = PageBesideBlack();
  PaintAsGround(unshown, {{0, 0, kWidth, kHeight}});
  EXPECT_EQ(Levels(unshown),
            std::vector<std::uint8_t>(static_cast<std::size_t>(kWidth) * kHeight, 255));

  Picture notABitmap{{1, 2, 3}, {1, 1}};
  PaintAsGround(notABitmap, {kUnshown});
  EXPECT_EQ(notABitmap.bitmapFile, (std::vector<std::uint8_t>{1, 2, 3}));
}

}  // namespace
}  // namespace morrowlin
