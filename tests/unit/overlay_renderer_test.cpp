// SPDX-License-Identifier: MIT
// What the overlay draws over its frozen picture, drawn by the simulated
// drawing role on a window whose top-left is not the desktop's: the
// outlines one pixel outside their rectangles, the handles, the size label
// where the scene puts it and the magnifier's enlarged pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "capture/overlay/magnifier.h"
#include "capture/overlay/overlay_renderer.h"
#include "capture/overlay/overlay_repaint.h"
#include "capture/overlay/size_label.h"
#include "core/geometry.h"
#include "core/selection_box.h"
#include "platform/sim/sim_drawing.h"

namespace morrowlin {
namespace {

constexpr Colour kBackground{0x55, 0x66, 0x77};
constexpr Colour kBlack{0, 0, 0};
// The window's top-left on the desktop: left of and below the primary
// monitor's corner, so that a coordinate not moved by it shows.
constexpr Point kOrigin{-100, 50};
constexpr PixelRect kScreen{kOrigin.x, kOrigin.y, 300, 240};

// A frozen picture of the whole window whose every pixel differs from its
// neighbours.
class FrozenPicture {
 public:
  FrozenPicture() {
    for (int y = 0; y < kScreen.h; ++y) {
      for (int x = 0; x < kScreen.w; ++x) {
        const Colour c = At(kScreen.x + x, kScreen.y + y);
        bits_.insert(bits_.end(), {c.blue, c.green, c.red, 0});
      }
    }
  }
  PixelView View() const { return PixelView{kScreen, bits_.data()}; }
  static Colour At(int x, int y) {
    return Colour{static_cast<std::uint8_t>(x - kScreen.x),
                  static_cast<std::uint8_t>(y - kScreen.y),
                  static_cast<std::uint8_t>(0x80 + (x + y) % 2)};
  }

 private:
  std::vector<std::uint8_t> bits_;
};

// The window with `scene` drawn over it.
struct Drawn {
  explicit Drawn(const OverlayScene& scene, const PixelView& frozen = PixelView{})
      : window(kScreen.w, kScreen.h, kBackground) {
    DrawOverlayScene(window, scene, frozen, kScreen, kOrigin);
  }
  SimDrawing window;
};

// The window's pixel at the desktop point x, y.
Colour At(const SimDrawing& window, int x, int y) {
  return window.PixelAt(x - kOrigin.x, y - kOrigin.y);
}

bool OnEdge(const PixelRect& r, int x, int y) {
  return Holds(r, Point{x, y}) &&
         (x == r.x || y == r.y || x == r.x + r.w - 1 || y == r.y + r.h - 1);
}

// `art` rows: '.' untouched, 'R' the selection's red; its top-left is the
// desktop point `at`.
void ExpectArt(const SimDrawing& window, Point at, const std::vector<std::string>& art) {
  for (int row = 0; row < static_cast<int>(art.size()); ++row) {
    for (int column = 0; column < static_cast<int>(art[row].size()); ++column) {
      const char c = art[row][column];
      EXPECT_EQ(At(window, at.x + column, at.y + row), c == 'R' ? kSelectionColour : kBackground)
          << "at " << column << ", " << row << " ('" << c << "')";
    }
  }
}

TEST(OverlayRenderer, AnOutlineLiesOnePixelOutsideItsRectangleAndLeavesItsInsideAlone) {
  // A chosen rectangle and a window under the pointer are outlined alike.
  const PixelRect picture{-95, 55, 5, 3};
  for (const bool chosen : {true, false}) {
    SCOPED_TRACE(chosen ? "selection" : "candidate");
    OverlayScene scene;
    if (chosen) {
      scene.selection = picture;
    } else {
      scene.candidate = Candidate{CandidateKind::Window, picture, 0};
    }
    ExpectArt(Drawn(scene).window, Point{-97, 53},
              {
                  ".........",
                  ".RRRRRRR.",
                  ".R.....R.",
                  ".R.....R.",
                  ".R.....R.",
                  ".RRRRRRR.",
                  ".........",
              });
  }
}

TEST(OverlayRenderer, TheEightHandlesAreWhiteSquaresEdgedInRedOverTheOutline) {
  const PixelRect picture{-60, 80, 90, 50};
  OverlayScene scene;
  scene.selection = picture;
  scene.handles = HandleSquares(picture, kDefaultDpi);
  const Drawn drawn(scene);
  const SimDrawing& window = drawn.window;
  int white = 0;
  for (const PixelRect& square : *scene.handles) {
    for (int y = square.y; y < square.y + square.h; ++y) {
      for (int x = square.x; x < square.x + square.w; ++x) {
        EXPECT_EQ(At(window, x, y), OnEdge(square, x, y) ? kSelectionColour : kHandleFill)
            << "handle at " << square.x << ", " << square.y << ", pixel " << x << ", " << y;
      }
    }
    white += (square.w - 2) * (square.h - 2);
  }
  // No white anywhere else: exactly the eight squares' insides.
  int found = 0;
  for (int y = 0; y < window.Height(); ++y) {
    for (int x = 0; x < window.Width(); ++x) found += window.PixelAt(x, y) == kHandleFill ? 1 : 0;
  }
  EXPECT_EQ(found, white);
  // The outline runs on between the handles.
  const PixelRect outline = OutlineOf(picture);
  EXPECT_EQ(At(window, outline.x + outline.w / 4, outline.y), kSelectionColour);
  EXPECT_EQ(At(window, outline.x, outline.y + outline.h / 4), kSelectionColour);
}

TEST(OverlayRenderer, TheHandlesOfATinyRectangleLeaveEveryPixelChosenInSight) {
  for (const PixelRect& picture : {PixelRect{-40, 120, 1, 1}, PixelRect{-40, 120, 2, 2},
                                   PixelRect{-90, 100, 120, 1}, PixelRect{20, 60, 1, 90}}) {
    for (const int dpi : {96, 144}) {
      OverlayScene scene;
      scene.selection = picture;
      scene.handles = HandleSquares(picture, dpi);
      const Drawn drawn(scene);
      for (int y = picture.y; y < picture.y + picture.h; ++y) {
        for (int x = picture.x; x < picture.x + picture.w; ++x) {
          EXPECT_EQ(At(drawn.window, x, y), kBackground)
              << picture.w << "x" << picture.h << " at " << dpi << " dpi, pixel " << x << ", " << y;
        }
      }
    }
  }
}

TEST(OverlayRenderer, TheSizeLabelFillsTheBoundsTheSceneGivesItWithItsTextCentred) {
  const PixelRect picture{-40, 120, 120, 60};
  const std::string text = SizeLabelText(picture);
  const PixelSize size =
      SizeLabelSize(SimDrawing::MeasureText(text, SimDrawing::kInterfaceFontPixels), kDefaultDpi);
  OverlayScene scene;
  scene.selection = picture;
  scene.label = OverlayLabel{text, PlaceSizeLabel(OutlineOf(picture), size, kScreen)};
  const PixelRect bounds = scene.label->bounds;
  // Above the outline's top-left corner, as size_label.h has it.
  ASSERT_EQ(bounds.x, OutlineOf(picture).x);
  ASSERT_LT(bounds.y + bounds.h, OutlineOf(picture).y);
  const Drawn drawn(scene);
  const SimDrawing& window = drawn.window;

  int textLeft = bounds.x + bounds.w;
  int textRight = bounds.x - 1;
  for (int y = bounds.y - 1; y <= bounds.y + bounds.h; ++y) {
    for (int x = bounds.x - 1; x <= bounds.x + bounds.w; ++x) {
      const Colour shown = At(window, x, y);
      if (!Holds(bounds, Point{x, y})) {
        // Around it the picture's pixels: the outline starts below it.
        EXPECT_NE(shown, kPanelBackground) << "at " << x << ", " << y;
        EXPECT_NE(shown, kPanelText) << "at " << x << ", " << y;
        continue;
      }
      ASSERT_TRUE(shown == kPanelBackground || shown == kPanelText) << "at " << x << ", " << y;
      if (shown == kPanelText) {
        textLeft = std::min(textLeft, x);
        textRight = std::max(textRight, x);
      }
    }
  }
  ASSERT_LE(textLeft, textRight) << "no text in the label";
  const int leftRoom = textLeft - bounds.x;
  const int rightRoom = bounds.x + bounds.w - 1 - textRight;
  // The last letter's one-pixel gap falls on the right.
  EXPECT_NEAR(leftRoom, rightRoom, 2);
  const std::vector<std::string>& calls = window.Calls();
  const PixelRect shifted{bounds.x - kOrigin.x, bounds.y - kOrigin.y, bounds.w, bounds.h};
  EXPECT_NE(std::find(calls.begin(), calls.end(),
                      "InterfaceText " + std::to_string(shifted.x) + "," +
                          std::to_string(shifted.y) + " " + std::to_string(shifted.w) + "x" +
                          std::to_string(shifted.h) + " " + text + " #FFFFFF"),
            calls.end());
}

// The magnifier at `pointer`: every pixel of its enlarged square is the
// source pixel it stands for, black beyond the picture, but for its white
// frame and the red outline of the centre pixel.
void ExpectMagnifier(Point pointer) {
  const FrozenPicture frozen;
  const MonitorInfo monitor{kScreen, kDefaultDpi, true};
  OverlayScene scene;
  scene.magnifier = MagnifierScene{PlaceMagnifier(pointer, monitor), CoordinatesText(pointer), ""};
  const MagnifierLayout& layout = scene.magnifier->layout;
  const Drawn drawn(scene, frozen.View());
  const SimDrawing& window = drawn.window;
  const int pixel = layout.enlarged.w / layout.source.w;
  ASSERT_EQ(pixel, kMagnification);
  int mismatches = 0;
  for (int y = layout.enlarged.y; y < layout.enlarged.y + layout.enlarged.h; ++y) {
    for (int x = layout.enlarged.x; x < layout.enlarged.x + layout.enlarged.w; ++x) {
      const Point source{layout.source.x + (x - layout.enlarged.x) / pixel,
                         layout.source.y + (y - layout.enlarged.y) / pixel};
      const Colour expected = OnEdge(layout.bounds, x, y)   ? kPanelText
                              : OnEdge(layout.centre, x, y) ? kSelectionColour
                              : Holds(kScreen, source)      ? FrozenPicture::At(source.x, source.y)
                                                            : kBlack;
      if (At(window, x, y) != expected && ++mismatches <= 5) {
        ADD_FAILURE() << "enlarged pixel " << x << ", " << y << " for source " << source.x << ", "
                      << source.y;
      }
    }
  }
  EXPECT_EQ(mismatches, 0);
  // The centre pixel is the pointer's.
  EXPECT_EQ(At(window, layout.centre.x + pixel / 2, layout.centre.y + pixel / 2),
            FrozenPicture::At(pointer.x, pointer.y));
  // The lines under the pixels: the panel's colour, framed, and the
  // coordinates written there.
  EXPECT_EQ(At(window, layout.colourLine.x + 1, layout.colourLine.y + 1), kPanelBackground);
  EXPECT_EQ(At(window, layout.colourLine.x, layout.colourLine.y + 1), kPanelText);
  const PixelRect line = layout.coordinatesLine;
  const std::string written = "InterfaceText " + std::to_string(line.x - kOrigin.x) + "," +
                              std::to_string(line.y - kOrigin.y) + " " + std::to_string(line.w) +
                              "x" + std::to_string(line.h) + " " + CoordinatesText(pointer) +
                              " #FFFFFF";
  const std::vector<std::string>& calls = window.Calls();
  EXPECT_NE(std::find(calls.begin(), calls.end(), written), calls.end());
}

TEST(OverlayRenderer, TheMagnifierEnlargesThePixelsAroundThePointer) {
  SCOPED_TRACE("in the middle");
  ExpectMagnifier(Point{kScreen.x + 60, kScreen.y + 40});
}

TEST(OverlayRenderer, TheMagnifierShowsBlackBeyondThePictureAtItsCorner) {
  SCOPED_TRACE("at the top-left corner");
  ExpectMagnifier(Point{kScreen.x + 2, kScreen.y + 3});
  SCOPED_TRACE("at the bottom-right corner");
  ExpectMagnifier(Point{kScreen.x + kScreen.w - 1, kScreen.y + kScreen.h - 4});
}

TEST(OverlayRenderer, WithoutThePicturesPixelsTheEnlargedSquareStaysBlack) {
  const MonitorInfo monitor{kScreen, kDefaultDpi, true};
  OverlayScene scene;
  const Point pointer{kScreen.x + 60, kScreen.y + 40};
  scene.magnifier = MagnifierScene{PlaceMagnifier(pointer, monitor), CoordinatesText(pointer), ""};
  const MagnifierLayout& layout = scene.magnifier->layout;
  const Drawn drawn(scene);
  const SimDrawing& window = drawn.window;
  EXPECT_EQ(At(window, layout.enlarged.x + 3, layout.enlarged.y + 3), kBlack);
  for (const std::string& call : window.Calls())
    EXPECT_EQ(call.rfind("BlitEnlarged", 0), std::string::npos);
}

TEST(OverlayRenderer, TheTextBeingTypedIsCutAtTheSelectionAndItsFrameAndTheOutlineDrawnOverIt) {
  const FrozenPicture frozen;
  const PixelRect picture{-60, 80, 40, 30};
  OverlayScene scene;
  scene.selection = picture;
  // From inside the selection to beyond its right edge.
  TextBoxScene box;
  box.at = Point{-40, 90};
  box.text = "ABCDEFGH";
  box.fontPixels = 10;
  box.colour = Colour{0, 0, 0xFF};
  box.bounds = PixelRect{-40, 90, 40, 10};
  scene.textBox = box;
  scene.markHandles = {PixelRect{-58, 82, 5, 5}};
  const Drawn drawn(scene, frozen.View());
  const SimDrawing& window = drawn.window;
  // The first letter is drawn, nothing of it beyond the selection's right
  // column; the frame around the text is not cut.
  EXPECT_EQ(At(window, -40, 92), box.colour);
  EXPECT_EQ(At(window, picture.x + picture.w, 92), kSelectionColour);
  EXPECT_EQ(At(window, picture.x + picture.w + 2, 92), kBackground);
  const PixelRect frame = TextFrame(box);
  EXPECT_EQ(At(window, frame.x + frame.w - 1, frame.y + 1), kTextFrameColour);
  EXPECT_EQ(At(window, -56, 84), kHandleFill);
  EXPECT_EQ(At(window, -58, 84), kSelectionColour);
  // The marks' drawing goes first, the outline over it.
  const std::vector<std::string>& calls = window.Calls();
  const auto text = std::find_if(calls.begin(), calls.end(),
                                 [](const std::string& c) { return c.rfind("Text ", 0) == 0; });
  const auto outline = std::find(calls.begin(), calls.end(), "OutlineRect 39,29 42x32 #FF0000 1");
  ASSERT_NE(text, calls.end());
  ASSERT_NE(outline, calls.end());
  EXPECT_LT(text, outline);
}

}  // namespace
}  // namespace morrowlin
