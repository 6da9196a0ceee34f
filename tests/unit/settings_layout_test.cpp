// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include "settings/settings_layout.h"

namespace morrowlin {
namespace {

// Twips are taken at 1440 per inch, rounded to nearest: 255 at 144 dpi is 25.5 and reads 26, 7 at
// 96 dpi is about 0.47 and reads 0, and 8 is about 0.53 and reads 1.
TEST(SettingsLayout, TwipsScaleWithTheMonitorsResolution) {
  const struct {
    int twips, dpi, pixels;
  } cases[] = {
      {4710, 96, 314}, {4710, 144, 471}, {2880, 96, 192}, {2880, 144, 288},
      {255, 96, 17},   {255, 144, 26},   {15, 96, 1},     {7, 96, 0},
      {8, 96, 1},      {4710, 192, 628}, {-15, 96, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScaleTwips(c.twips, c.dpi), c.pixels) << c.twips << " twips at " << c.dpi;
  }
}

TEST(SettingsLayout, TheWindowOpensCentredOnThePrimaryMonitorAtItsResolution) {
  // The primary monitor at 150 % listed after one at 100 % left of it.
  const std::vector<MonitorInfo> monitors = {{{-1280, 0, 1280, 1024}, 96, false},
                                             {{0, 0, 2880, 1620}, 144, true}};
  // The primary monitor is picked though it is listed second, so its 144 dpi sizes the window.
  const MonitorInfo monitor = MonitorForNewWindow(monitors);
  EXPECT_EQ(monitor.dpi, 144);
  const PixelSize client{ScaleTwips(4710, monitor.dpi), ScaleTwips(2880, monitor.dpi)};
  // Under integer division (2880 - 471) / 2 is 1204 and (1620 - 288) / 2 is 666, measured from the
  // primary monitor's origin.
  EXPECT_EQ(CentredOn(monitor, client), (PixelRect{(2880 - 471) / 2, (1620 - 288) / 2, 471, 288}));

  // With the 100 % monitor primary, the window is two thirds the size.
  const std::vector<MonitorInfo> swapped = {{{-2880, 0, 2880, 1620}, 144, false},
                                            {{0, 0, 1280, 1024}, 96, true}};
  EXPECT_EQ(MonitorForNewWindow(swapped).dpi, 96);
  EXPECT_EQ(MonitorForNewWindow({}).dpi, kDefaultDpi) << "no monitor listed: the default";
}

}  // namespace
}  // namespace morrowlin
