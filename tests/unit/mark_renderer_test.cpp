// SPDX-License-Identifier: MIT
// The picture that is taken: the frozen pixels of the rectangle with every
// mark over them, clipped to it, drawn by the simulated drawing role.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/marks/mark_renderer.h"
#include "platform/sim/sim_drawing.h"

namespace morrowlin {
namespace {

constexpr Colour kRed{0xFF, 0, 0};
constexpr Colour kWhite{0xFF, 0xFF, 0xFF};
constexpr PixelRect kFrozenArea{100, 100, 40, 40};

// A frozen picture whose every pixel differs: red and green from the
// coordinates, so that a misplaced pixel shows.
class FrozenPicture {
 public:
  FrozenPicture() {
    for (int y = 0; y < kFrozenArea.h; ++y) {
      for (int x = 0; x < kFrozenArea.w; ++x) {
        bits_.insert(bits_.end(),
                     {0x40, static_cast<std::uint8_t>(y * 3), static_cast<std::uint8_t>(x * 3), 0});
      }
    }
  }
  PixelView View() const { return PixelView{kFrozenArea, bits_.data()}; }
  static Colour At(int x, int y) {
    return Colour{static_cast<std::uint8_t>((x - kFrozenArea.x) * 3),
                  static_cast<std::uint8_t>((y - kFrozenArea.y) * 3), 0x40};
  }

 private:
  std::vector<std::uint8_t> bits_;
};

// `art` rows: '.' the frozen pixel, 'R' red, 'W' white.
void ExpectPicture(const SimDrawing& picture, const PixelRect& region,
                   const std::vector<std::string>& art) {
  ASSERT_EQ(picture.Height(), static_cast<int>(art.size()));
  for (int y = 0; y < picture.Height(); ++y) {
    ASSERT_EQ(picture.Width(), static_cast<int>(art[y].size()));
    for (int x = 0; x < picture.Width(); ++x) {
      const char c = art[y][x];
      const Colour expected = c == 'R'   ? kRed
                              : c == 'W' ? kWhite
                                         : FrozenPicture::At(region.x + x, region.y + y);
      EXPECT_EQ(picture.PixelAt(x, y), expected) << "at " << x << ", " << y << " ('" << c << "')";
    }
  }
}

TEST(MarkedPicture, ARectangleMarkOverTheFrozenPixelsIsCutAtTheRegion) {
  const FrozenPicture frozen;
  const PixelRect region{105, 105, 10, 10};
  // From inside the region to beyond its bottom-right, two pixels thick.
  const std::vector<Mark> marks{
      Mark{MarkKind::Rectangle, {{107, 107}, {120, 120}}, kRed, 2, "", 0}};
  SimDrawing picture(region.w, region.h, Colour{});
  DrawMarkedPicture(picture, frozen.View(), region, marks);
  ExpectPicture(picture, region,
                {
                    "..........",
                    "..........",
                    "..RRRRRRRR",
                    "..RRRRRRRR",
                    "..RR......",
                    "..RR......",
                    "..RR......",
                    "..RR......",
                    "..RR......",
                    "..RR......",
                });
  EXPECT_EQ(picture.Calls(), (std::vector<std::string>{
                                 "SetClip 0,0 10x10",
                                 "Blit 105,105 10x10 to 0,0",
                                 "SetClip 0,0 10x10",
                                 "OutlineRect 2,2 14x14 #FF0000 2",
                                 "SetClip none",
                             }));
}

TEST(MarkedPicture, AStepIsAFilledCircleWithItsNumberAndNothingElseChanges) {
  const FrozenPicture frozen;
  const PixelRect region{101, 101, 23, 23};
  // Two steps, the first deleted: the one left is 1. Width 2 gives a circle
  // of radius 10; the simulated "1" is a white box 4 by 10 in its middle.
  Marks marks;
  marks.Add(Mark{MarkKind::Step, {{135, 135}}, kRed, 2, "", 0});
  marks.Add(Mark{MarkKind::Step, {{112, 112}}, kRed, 2, "", 0});
  marks.Delete(0);
  SimDrawing picture(region.w, region.h, Colour{});
  DrawMarkedPicture(picture, frozen.View(), region, marks.List());
  EXPECT_EQ(picture.Calls()[3], "NumberedCircle 11,11 10 1 #FF0000");
  ExpectPicture(picture, region,
                {
                    ".......................", "...........R...........", ".......RRRRRRRRR.......",
                    ".....RRRRRRRRRRRRR.....", "....RRRRRRRRRRRRRRR....", "...RRRRRRRRRRRRRRRRR...",
                    "...RRRRRRWWWWRRRRRRR...", "..RRRRRRRWWWWRRRRRRRR..", "..RRRRRRRWWWWRRRRRRRR..",
                    "..RRRRRRRWWWWRRRRRRRR..", "..RRRRRRRWWWWRRRRRRRR..", ".RRRRRRRRWWWWRRRRRRRRR.",
                    "..RRRRRRRWWWWRRRRRRRR..", "..RRRRRRRWWWWRRRRRRRR..", "..RRRRRRRWWWWRRRRRRRR..",
                    "..RRRRRRRWWWWRRRRRRRR..", "...RRRRRRRRRRRRRRRRR...", "...RRRRRRRRRRRRRRRRR...",
                    "....RRRRRRRRRRRRRRR....", ".....RRRRRRRRRRRRR.....", ".......RRRRRRRRR.......",
                    "...........R...........", ".......................",
                });
}

TEST(SimDrawing, AMarkerMultipliesHalfOnceWhereItCrossesItselfAndAnArrowEndsInItsHead) {
  SimDrawing canvas(60, 60, Colour{0xFF, 0xFF, 0xFF});
  canvas.FillRect({0, 0, 12, 60}, Colour{0, 0, 0x80}, kOpaque);  // dark blue writing
  // A yellow marker across white paper and the writing.
  canvas.Highlight({{5, 5}, {30, 30}, {30, 5}, {5, 30}}, Colour{0xFF, 0xFF, 0}, 4, kMarkerAlpha);
  const Colour paper{0xFF, 0xFF, 0x7F};  // white times yellow, half strength
  EXPECT_EQ(canvas.PixelAt(20, 20), paper);
  EXPECT_EQ(canvas.PixelAt(17, 17), paper);               // where the path crosses itself
  EXPECT_EQ(canvas.PixelAt(5, 5), (Colour{0, 0, 0x40}));  // the writing stays dark
  EXPECT_EQ(canvas.PixelAt(17, 10), (Colour{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(canvas.Calls().back(), "Highlight 5,5 30,30 30,5 5,30 #FFFF00 4 128");
  canvas.Arrow({10, 50}, {50, 50}, kRed, 2);
  // The head is wider than the line just before the tip, and nothing lies
  // beyond the tip.
  EXPECT_EQ(canvas.PixelAt(50, 50), kRed);
  EXPECT_EQ(canvas.PixelAt(40, 53), kRed);
  EXPECT_EQ(canvas.PixelAt(20, 53), (Colour{0xFF, 0xFF, 0xFF}));
  EXPECT_EQ(canvas.PixelAt(52, 50), (Colour{0xFF, 0xFF, 0xFF}));
}

// Repainting a little of the window draws only the marks that reach it.
TEST(DrawMarks, LeavesOutTheMarksThatDoNotReachTheClip) {
  const FrozenPicture frozen;
  const Mark near{MarkKind::Rectangle, {{102, 102}, {110, 110}}, kRed, 1, "", 0};
  const Mark far{MarkKind::Rectangle, {{125, 125}, {135, 135}}, kRed, 1, "", 0};
  SimDrawing window(40, 40, kWhite);
  DrawMarks(window, {near, far}, frozen.View(), PixelRect{100, 100, 12, 12}, Point{100, 100});
  int outlines = 0;
  for (const std::string& call : window.Calls()) outlines += call.rfind("OutlineRect", 0) == 0;
  EXPECT_EQ(outlines, 1);
  EXPECT_EQ(window.PixelAt(2, 2), kRed);
}

}  // namespace
}  // namespace morrowlin
