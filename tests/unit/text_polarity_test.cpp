// SPDX-License-Identifier: MIT
#include "core/text_polarity.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace morrowlin {
namespace {

// One picture to try: its background and text grey levels and whether MakeDarkOnLight should
// invert it, with `what` naming the case in failure messages.
struct PolarityCase {
  const char* what;
  std::uint8_t background;
  std::uint8_t text;
  bool inverted;
};

// A 10x10 picture of `background` with 3 rows of `text`.
GreyPicture Page(std::uint8_t background, std::uint8_t text) {
  // The first 30 of the 100 levels, rows 0 to 2, become text and the other 70 stay background, so
  // front() is ink and back() is ground.
  GreyPicture picture{10, 10, std::vector<std::uint8_t>(100, background)};
  for (std::size_t i = 0; i < 30; ++i) picture.levels[i] = text;
  return picture;
}

TEST(MakeDarkOnLight, InvertsLightTextOnADarkGroundOnly) {
  // The last two cases bracket kDarkBackgroundBelow: a ground at exactly that level is left alone,
  // one level darker is inverted.
  const PolarityCase cases[] = {
      {"black on white", 255, 0, false},
      {"dark grey on light grey", 230, 60, false},
      {"white on black", 0, 255, true},
      {"a dark-mode window", 30, 220, true},
      {"the darkest ground left as it is", kDarkBackgroundBelow, 0, false},
      {"the lightest ground inverted", kDarkBackgroundBelow - 1, 255, true},
  };
  for (const PolarityCase& c : cases) {
    GreyPicture picture = Page(c.background, c.text);
    EXPECT_EQ(MakeDarkOnLight(picture), c.inverted) << c.what;
    // Inverting maps each level v to 255 - v: white on black, ground 0 and ink 255, becomes ground
    // 255 and ink 0.
    const auto ground = static_cast<std::uint8_t>(c.inverted ? 255 - c.background : c.background);
    const auto ink = static_cast<std::uint8_t>(c.inverted ? 255 - c.text : c.text);
    EXPECT_EQ(picture.levels.back(), ground) << c.what;
    EXPECT_EQ(picture.levels.front(), ink) << c.what;
  }
  // A default picture has no levels at all, and inverting nothing reports false.
  GreyPicture empty;
  EXPECT_FALSE(MakeDarkOnLight(empty));
}

}  // namespace
}  // namespace morrowlin
