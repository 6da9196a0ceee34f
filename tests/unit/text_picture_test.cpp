// SPDX-License-Identifier: MIT
#include "core/text_picture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string_view>
#include <vector>

namespace morrowlin {
namespace {

const std::uint8_t kSomePixels[4] = {};

struct LayoutCase {
  const char* what;
  TextPictureLayout layout;
  bool readable;
};

// Every size is checked before a byte is read: the caller's numbers decide
// how far the conversion reads.
TEST(TextPictureFault, RefusesEveryLayoutThatCannotBeReadAndOnlyThose) {
  const LayoutCase cases[] = {
      {"BGR rows back to back", {kSomePixels, 10, 4, 30, 3}, true},
      {"BGRA rows with padding", {kSomePixels, 10, 4, 48, 4}, true},
      {"one pixel", {kSomePixels, 1, 1, 3, 3}, true},
      {"the largest sides", {kSomePixels, 32767, 32767, 32767 * 4, 4}, true},
      {"no pixels", {nullptr, 10, 4, 30, 3}, false},
      {"two bytes a pixel", {kSomePixels, 10, 4, 20, 2}, false},
      {"no width", {kSomePixels, 0, 4, 30, 3}, false},
      {"negative height", {kSomePixels, 10, -4, 30, 3}, false},
      {"wider than the engine counts", {kSomePixels, 32768, 1, 32768 * 3, 3}, false},
      {"taller than the engine counts", {kSomePixels, 1, 32768, 4, 4}, false},
      {"rows overlapping by a byte", {kSomePixels, 10, 4, 29, 3}, false},
      {"a negative stride (bottom-up rows)", {kSomePixels, 10, 4, -30, 3}, false},
  };
  for (const LayoutCase& c : cases) {
    EXPECT_EQ(TextPictureFault(c.layout).empty(), c.readable) << c.what;
  }
}

TEST(TextPictureFault, RefusesRowsReachingBeyondTheAddressSpaceOnlyWhereTheyDo) {
  // 32767 rows 2^31 - 1 bytes apart span about 2^46 bytes: more than a
  // 32-bit process can address, less than a 64-bit one.
  const TextPictureLayout layout{kSomePixels, 1, 32767, 2147483647, 4};
  EXPECT_EQ(TextPictureFault(layout).empty(), sizeof(void*) == 8);
}

TEST(ToGrey, WeighsRedGreenAndBlueAsBt601AndKeepsBlackAndWhite) {
  // Blue, green, red.
  const std::vector<std::uint8_t> pixels{0,   0,   0,    // black
                                         255, 255, 255,  // white
                                         0,   0,   255,  // red: 77 * 255 / 256
                                         0,   255, 0,    // green: 150 * 255 / 256
                                         255, 0,   0,    // blue: 29 * 255 / 256
                                         128, 128, 128};
  const GreyPicture grey = ToGrey({pixels.data(), 6, 1, 18, 3});
  EXPECT_EQ(grey.width, 6);
  EXPECT_EQ(grey.height, 1);
  EXPECT_EQ(grey.levels, (std::vector<std::uint8_t>{0, 255, 77, 149, 29, 128}));
}

// A DIB section's rows: 4-byte pixels whose fourth byte is anything, and
// rows padded beyond their pixels; neither may reach the grey picture.
TEST(ToGrey, ReadsBgraAndPaddedRowsAsTheSameBgrPicture) {
  const std::vector<std::uint8_t> bgr{10, 20, 30, 40,  50,  60,  //
                                      70, 80, 90, 200, 210, 220};
  const std::vector<std::uint8_t> paddedBgra{10, 20, 30, 0,   40,  50,  60,  255, 99, 99,  //
                                             70, 80, 90, 123, 200, 210, 220, 7,   99, 99};
  const GreyPicture fromBgr = ToGrey({bgr.data(), 2, 2, 6, 3});
  const GreyPicture fromBgra = ToGrey({paddedBgra.data(), 2, 2, 10, 4});
  EXPECT_EQ(fromBgra.levels, fromBgr.levels);
  ASSERT_EQ(fromBgr.levels.size(), 4u);
  EXPECT_LT(fromBgr.levels[0], fromBgr.levels[1]);  // top row first, left to right
  EXPECT_LT(fromBgr.levels[2], fromBgr.levels[3]);
  EXPECT_LT(fromBgr.levels[1], fromBgr.levels[2]);
}

}  // namespace
}  // namespace morrowlin
