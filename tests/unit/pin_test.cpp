// SPDX-License-Identifier: MIT
// A pin's zoom, opacity, moves, keys and menu, and the list of pins.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "capture/pin/pin.h"
#include "core/input_state.h"
#include "core/virtual_keys.h"

namespace morrowlin {
namespace {

constexpr Point kPlace{100, 100};

// The picture's bytes stay empty, because only its size matters for the geometry tested here.
Pin MakePin(PixelSize size = {200, 100}, Point place = kPlace) {
  return Pin(Picture{{}, size}, place);
}

TEST(Pin, StartsAtItsPlaceAtItsOwnSizeOpaqueWithItsEdgeOutside) {
  const Pin pin = MakePin();
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{100, 100, 200, 100}));
  // The window is one pixel larger than the picture on every side: x and y are one less, and width
  // and height are two more.
  EXPECT_EQ(pin.WindowBounds(), (PixelRect{99, 99, 202, 102}));
  EXPECT_EQ(pin.Zoom(), 100);
  EXPECT_EQ(pin.Opacity(), 100);
  // Full opacity maps to alpha 255.
  EXPECT_EQ(pin.OpacityAlpha(), 255);
}

// Wheel deltas add up, and every 120 makes one step of 10 points, kept between 10 and 1000. Two
// deltas of 60 make one step; three of 40 make one step, and the following -40 stays pending.
// Scaling is Nearest at 100 % and above and Smooth below.
TEST(Pin, TheWheelZoomsInStepsOfTenPercentBetweenTenAndAThousand) {
  const struct {
    std::vector<int> deltas;
    int zoom;
    PinScaling scaling;
  } cases[] = {
      {{120}, 110, PinScaling::Nearest},
      {{-120}, 90, PinScaling::Smooth},
      {{-120 * 9}, 10, PinScaling::Smooth},
      {{-120 * 9, -120}, 10, PinScaling::Smooth},  // the lower limit
      {{-120 * 50}, 10, PinScaling::Smooth},
      {{120 * 90}, 1000, PinScaling::Nearest},
      {{120 * 90, 120}, 1000, PinScaling::Nearest},  // the upper limit
      {{120, -120}, 100, PinScaling::Nearest},
      {{60}, 100, PinScaling::Nearest},  // half a notch is no step yet
      {{60, 60}, 110, PinScaling::Nearest},
      {{40, 40, 40, -40}, 110, PinScaling::Nearest},
      {{-60, -60}, 90, PinScaling::Smooth},
  };
  // Each case uses a fresh pin, since the zoom and the pending wheel remainder carry across calls.
  for (const auto& c : cases) {
    Pin pin = MakePin();
    for (const int delta : c.deltas) pin.Wheel(delta, 0, {150, 120});
    EXPECT_EQ(pin.Zoom(), c.zoom) << ::testing::PrintToString(c.deltas);
    EXPECT_EQ(pin.Scaling(), c.scaling) << ::testing::PrintToString(c.deltas);
    // The plain wheel never changes opacity.
    EXPECT_EQ(pin.Opacity(), 100);
  }
}

TEST(Pin, ZoomsAboutThePointer) {
  Pin pin = MakePin();
  // The centre stays the centre.
  EXPECT_EQ(pin.Wheel(120, 0, {200, 150}), (PinReaction{kPinPlacePart, PinAction::None}));
  // At 110 % the picture is 220x110. Keeping (200, 150) fixed gives x = 200 - 100 * 1.1 = 90 and y
  // = 150 - 50 * 1.1 = 95.
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{90, 95, 220, 110}));
  pin.Wheel(-120, 0, {200, 150});
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{100, 100, 200, 100}));
  // The top-left corner stays put under a pointer on it.
  pin.Wheel(120 * 10, 0, {100, 100});
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{100, 100, 400, 200}));
  // At a limit nothing moves.
  Pin smallest = MakePin();
  smallest.Wheel(-120 * 9, 0, {130, 170});
  const PixelRect before = smallest.PictureBounds();
  // A step refused at 10 % returns an empty reaction, so nothing needs repainting.
  EXPECT_EQ(smallest.Wheel(-120, 0, {130, 170}), PinReaction{});
  EXPECT_EQ(smallest.PictureBounds(), before);
}

TEST(Pin, ThePicturePointUnderThePointerStaysUnderItAtEveryStep) {
  for (const Point at : {Point{100, 100}, Point{123, 177}, Point{299, 199}, Point{40, 250}}) {
    Pin pin = MakePin({200, 100});
    for (const int delta : {120, 120, 120 * 20, -120 * 5, -120 * 30, 120 * 3, -120 * 40, 120}) {
      const PixelRect old = pin.PictureBounds();
      // The pointer's position in picture pixels is taken before each step and mapped back at the
      // new zoom afterwards. The run of deltas goes 110, 120, 320, 270, then 10, 40, 10 and 20, so
      // it hits the lower limit twice.
      const double beforeX = (at.x - old.x) * 100.0 / pin.Zoom();
      const double beforeY = (at.y - old.y) * 100.0 / pin.Zoom();
      pin.Wheel(delta, 0, at);
      const PixelRect now = pin.PictureBounds();
      // Within half a screen pixel, whatever the zoom.
      EXPECT_LE(std::abs((at.x - now.x) - beforeX * pin.Zoom() / 100.0), 0.5)
          << at.x << "," << at.y << " at " << pin.Zoom();
      EXPECT_LE(std::abs((at.y - now.y) - beforeY * pin.Zoom() / 100.0), 0.5)
          << at.x << "," << at.y << " at " << pin.Zoom();
    }
  }
}

// With Ctrl held, each notch moves opacity by 10 points between 10 and 100. Alpha is opacity * 255
// / 100 rounded half up: 90 % gives 229.5, which becomes 230, 10 % gives 25.5, which becomes 26,
// and 60 % gives exactly 153. Three deltas of -60 make one step.
TEST(Pin, ControlAndTheWheelSetTheOpacityBetweenTenAndAHundredPercent) {
  const struct {
    std::vector<int> deltas;
    int opacity;
    std::uint8_t alpha;
  } cases[] = {
      {{-120}, 90, 230}, {{-120 * 9}, 10, 26},       {{-120 * 20}, 10, 26},
      {{120}, 100, 255}, {{-120 * 5, 120}, 60, 153}, {{-60, -60, -60}, 90, 230},
  };
  for (const auto& c : cases) {
    Pin pin = MakePin();
    for (const int delta : c.deltas) pin.Wheel(delta, kCtrlHeld, {150, 120});
    EXPECT_EQ(pin.Opacity(), c.opacity) << ::testing::PrintToString(c.deltas);
    EXPECT_EQ(pin.OpacityAlpha(), c.alpha) << ::testing::PrintToString(c.deltas);
    // Opacity changes leave the zoom and the bounds untouched.
    EXPECT_EQ(pin.Zoom(), 100);
    EXPECT_EQ(pin.PictureBounds(), (PixelRect{100, 100, 200, 100}));
  }
  Pin pin = MakePin();
  // An opacity change reports kPinOpacityPart instead of the place part.
  EXPECT_EQ(pin.Wheel(-120, kCtrlHeld, {0, 0}), (PinReaction{kPinOpacityPart, PinAction::None}));
  EXPECT_EQ(MakePin().Wheel(120, kCtrlHeld, {0, 0}), PinReaction{});  // already opaque
}

TEST(Pin, ADragMovesItAndEndsWithTheButton) {
  Pin pin = MakePin();
  // The drag starts at (150, 150) and follows the pointer to the release at (170, 145). That is a
  // shift of (20, -5), which moves the corner to (120, 95), and each step reports the place part.
  pin.Press(kLeftButton, {150, 150});
  EXPECT_EQ(pin.Move(kLeftButton, {160, 140}), (PinReaction{kPinPlacePart, PinAction::None}));
  EXPECT_EQ(pin.Release(kLeftButton, {170, 145}), (PinReaction{kPinPlacePart, PinAction::None}));
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{120, 95, 200, 100}));
  // After the release, and without the button, a move is only a move.
  EXPECT_EQ(pin.Move(0, {300, 300}), PinReaction{});
  pin.Press(kLeftButton, {150, 150});
  // A move with no button held ends the drag begun by this press, so the later move with the
  // button held does not restart it.
  EXPECT_EQ(pin.Move(0, {200, 200}), PinReaction{});  // the release went elsewhere
  EXPECT_EQ(pin.Move(kLeftButton, {250, 250}), PinReaction{});
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{120, 95, 200, 100}));
  // A right press does not drag.
  pin.Press(kRightButton, {150, 150});
  EXPECT_EQ(pin.Move(kLeftButton | kRightButton, {160, 160}), PinReaction{});
}

TEST(Pin, KeysAndTheDoubleClickCloseCopyAndSave) {
  const struct {
    int key, modifiers;
    PinAction action;
  } cases[] = {
      {kEscapeKey, 0, PinAction::Close},   {kCKey, kCtrlHeld, PinAction::Copy},
      {kSKey, kCtrlHeld, PinAction::Save}, {kCKey, 0, PinAction::None},
      {kSKey, 0, PinAction::None},         {kEnterKey, 0, PinAction::None},
  };
  // Only Escape, Ctrl+C and Ctrl+S act. The same letters without Ctrl, and Enter, give
  // PinAction::None.
  for (const auto& c : cases) {
    Pin pin = MakePin();
    EXPECT_EQ(pin.KeyDown(c.key, c.modifiers).action, c.action) << c.key << " " << c.modifiers;
  }
  Pin pin = MakePin();
  EXPECT_EQ(pin.DoubleClick({150, 150}).action, PinAction::Close);
}

TEST(Pin, TheRightClickMenuOffersItsCommandsInOrder) {
  const std::vector<std::string> texts{"复制",     "另存为…", "文字识别",
                                       "原始大小", "关闭",    "关闭全部贴图"};
  ASSERT_EQ(kPinMenu.size(), texts.size());
  // Each menu entry's command value equals its index, so the menu order and PinCommand's order
  // must change together.
  for (std::size_t i = 0; i < kPinMenu.size(); ++i) {
    EXPECT_EQ(kPinMenu[i].text, texts[i]);
    EXPECT_EQ(static_cast<std::size_t>(kPinMenu[i].command), i);
  }
  const struct {
    PinCommand command;
    PinAction action;
  } cases[] = {
      {PinCommand::Copy, PinAction::Copy},         {PinCommand::SaveAs, PinAction::Save},
      {PinCommand::Close, PinAction::Close},       {PinCommand::CloseAll, PinAction::CloseAll},
      {PinCommand::OriginalSize, PinAction::None}, {PinCommand::ReadText, PinAction::ReadText},
  };
  for (const auto& c : cases) {
    Pin pin = MakePin();
    // A right release asks for the menu, and the chosen command then maps to an action.
    // OriginalSize does its work inside the pin and asks nothing of its owner.
    EXPECT_EQ(pin.Release(kRightButton, {150, 150}).action, PinAction::ShowMenu);
    EXPECT_EQ(pin.Command(c.command).action, c.action);
  }
}

TEST(Pin, OriginalSizeZoomsToAHundredPercentAboutWhereTheMenuWasAsked) {
  Pin pin = MakePin();
  pin.Wheel(120 * 10, 0, {100, 100});  // 200 %, top-left kept
  pin.Wheel(-120, kCtrlHeld, {100, 100});
  // After the 200 % zoom the picture spans (100, 100) to (500, 300), so this release is on its
  // bottom-right corner, picture pixel (200, 100).
  pin.Release(kRightButton, {500, 300});  // the bottom-right corner
  EXPECT_EQ(pin.Command(PinCommand::OriginalSize), (PinReaction{kPinPlacePart, PinAction::None}));
  EXPECT_EQ(pin.Zoom(), 100);
  EXPECT_EQ(pin.Opacity(), 90);  // only the size
  // Zooming back to 100 % about (500, 300) keeps that corner there: 500 - 200 = 300 and 300 - 100
  // = 200.
  EXPECT_EQ(pin.PictureBounds(), (PixelRect{300, 200, 200, 100}));
  // At 100 % already, OriginalSize changes nothing and reports nothing.
  EXPECT_EQ(pin.Command(PinCommand::OriginalSize), PinReaction{});
}

TEST(PinPlace, APictureFromTheClipboardIsCentredOnTheMonitor) {
  const MonitorInfo left{{-1920, -200, 1920, 1080}, 96, false};
  // Centred, the place is -1920 + (1920 - 200) / 2 = -1060 and -200 + (1080 - 100) / 2 = 290.
  EXPECT_EQ(PinPlaceOnMonitor({200, 100}, left), (Point{-1060, 290}));
  // A width one pixel wider than the monitor keeps x at the monitor's left edge.
  EXPECT_EQ(PinPlaceOnMonitor({1921, 100}, left), (Point{-1920, 290}));
  // A picture larger than the monitor both ways lands on its top-left corner rather than above and
  // left of it.
  EXPECT_EQ(PinPlaceOnMonitor({4000, 3000}, left), (Point{-1920, -200}));
}

TEST(Pins, ListsEveryPinUntilClosedAndNeverReusesAnId) {
  Pins pins;
  const PinId first = pins.Add(MakePin());
  const PinId second = pins.Add(MakePin({10, 10}));
  const PinId third = pins.Add(MakePin());
  EXPECT_EQ(pins.Count(), 3U);
  ASSERT_NE(pins.Find(second), nullptr);
  EXPECT_EQ(pins.Find(second)->Held().size, (PixelSize{10, 10}));

  // Close reports true only for an open pin, so a second close of the same id gives false.
  EXPECT_TRUE(pins.Close(second));
  EXPECT_FALSE(pins.Close(second));
  EXPECT_EQ(pins.Find(second), nullptr);
  const PinId fourth = pins.Add(MakePin());
  // The id freed by closing is not handed to the next pin.
  EXPECT_NE(fourth, second);
  // CloseAll returns the ids still open, in the order they were added, and empties the list, so a
  // second call returns nothing.
  EXPECT_EQ(pins.CloseAll(), (std::vector<PinId>{first, third, fourth}));
  EXPECT_EQ(pins.Count(), 0U);
  EXPECT_TRUE(pins.CloseAll().empty());
}

}  // namespace
}  // namespace morrowlin
