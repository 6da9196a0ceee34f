// SPDX-License-Identifier: MIT
// The overlay's command table: every command reachable, no key given twice,
// the toolbar's order, the tooltips composed exactly as the users know them,
// and the glyphs inside their buttons.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "capture/overlay/overlay_commands.h"
#include "core/input_state.h"

namespace morrowlin {
namespace {

// Gives the row's name for failure messages, or its command's number when the name is null, so a
// row without a name can still be picked out.
std::string Described(const CommandRow& row) {
  return row.name ? row.name
                  : "the command numbered " + std::to_string(static_cast<int>(row.command));
}

// Two Ctrl requirements can match the same key press when they are equal, or when either one is
// Either, which matches with Ctrl held or not.
bool Overlap(CtrlHeld a, CtrlHeld b) {
  return a == b || a == CtrlHeld::Either || b == CtrlHeld::Either;
}

// A row outside the toolbar can only be reached by a key, so its first key slot must hold one;
// only slot 0 is checked for this.
TEST(OverlayCommands, EveryRowHasAKeyOrAButton) {
  for (const CommandRow& row : kOverlayCommands) {
    const bool button = row.group != ToolbarGroup::None;
    EXPECT_TRUE(button || row.keys[0].key != 0) << Described(row);
    // A button has a name for its window, and every key a name to be told by.
    if (button) {
      // The name must be non-null and non-empty.
      EXPECT_TRUE(row.name && *row.name) << Described(row);
    }
    // A key of 0 marks an unused slot and is skipped.
    for (const KeyChord& chord : row.keys) {
      if (chord.key != 0) {
        EXPECT_FALSE(KeyText(chord).empty()) << Described(row);
      }
    }
  }
}

// Gathers every used chord with its row, then compares each pair once. A row that lists the same
// chord twice fails too, because two slots of one row are compared like any other pair.
TEST(OverlayCommands, NoTwoRowsShareAKey) {
  std::vector<std::pair<const CommandRow*, KeyChord>> chords;
  for (const CommandRow& row : kOverlayCommands) {
    for (const KeyChord& chord : row.keys) {
      if (chord.key != 0) chords.emplace_back(&row, chord);
    }
  }
  for (std::size_t i = 0; i < chords.size(); ++i) {
    for (std::size_t j = i + 1; j < chords.size(); ++j) {
      const KeyChord& a = chords[i].second;
      const KeyChord& b = chords[j].second;
      // Chords clash only when the key is the same and their Ctrl requirements overlap. For
      // example, Esc as Either would clash with any Esc chord.
      EXPECT_FALSE(a.key == b.key && Overlap(a.ctrl, b.ctrl))
          << Described(*chords[i].first) << " and " << Described(*chords[j].first) << " share "
          << KeyText(a);
    }
  }
}

// Checks the mapping in three directions: each mark kind to a toolbar Tool row, each listed
// picture use to a HandOver row, and each command from Undo to SwitchSnapping to its own row.
TEST(OverlayCommands, EveryToolEveryUseAndEveryOtherCommandHasItsRow) {
  for (const MarkKindRow& kind : kMarkKinds) {
    const CommandRow& row = CommandRowOf(kind.kind);
    EXPECT_EQ(row.command, OverlayCommand::Tool) << kind.name;
    EXPECT_EQ(row.tool, kind.kind) << kind.name;
    EXPECT_NE(row.group, ToolbarGroup::None) << kind.name;
  }
  for (const PictureUse use :
       {PictureUse::Save, PictureUse::Copy, PictureUse::Pin, PictureUse::Long,
        PictureUse::QuickSave, PictureUse::Text, PictureUse::Record}) {
    const CommandRow& row = CommandRowOf(use);
    EXPECT_EQ(row.command, OverlayCommand::HandOver);
    EXPECT_EQ(row.use, use);
  }
  // Walks the numeric values from Undo to SwitchSnapping, so every enumerator in that span must
  // have a row whose command is itself.
  for (int i = static_cast<int>(OverlayCommand::Undo);
       i <= static_cast<int>(OverlayCommand::SwitchSnapping); ++i) {
    EXPECT_EQ(CommandRowOf(static_cast<OverlayCommand>(i)).command, static_cast<OverlayCommand>(i))
        << "the command numbered " << i << " has no row";
  }
}

// Comparing whole vectors checks the button count as well as the order.
TEST(OverlayCommands, TheToolbarShowsTheToolsThenTheMarkingThenWhatBecomesOfThePicture) {
  const std::vector<std::string> expected = {
      "矩形",   "椭圆", "箭头",   "直线",     "画笔",     "荧光笔", "文字",
      "马赛克", "序号", "撤销",   "重做",     "颜色",     "粗细",   "贴图",
      "保存",   "复制", "长截图", "快速保存", "文字识别", "录制",   "取消"};
  std::vector<std::string> names;
  for (const CommandRow* row : kToolbarCommands) names.emplace_back(row->name);
  EXPECT_EQ(names, expected);
}

// A row with no key shows its name alone, as 颜色 does. The others show the name, a space and the
// key text in parentheses.
TEST(OverlayCommands, TooltipsNameTheButtonAndItsKey) {
  const std::vector<std::string> expected = {
      "矩形 (R)",        "椭圆 (E)",          "箭头 (A)",          "直线 (L)",
      "画笔 (P)",        "荧光笔 (M)",        "文字 (T)",          "马赛克 (X)",
      "序号 (N)",        "撤销 (Ctrl+Z)",     "重做 (Ctrl+Y)",     "颜色",
      "粗细 (滚轮)",     "贴图 (Ctrl+T)",     "保存 (Ctrl+S)",     "复制 (Enter)",
      "长截图 (Ctrl+L)", "快速保存 (Ctrl+D)", "文字识别 (Ctrl+O)", "录制 (Ctrl+G)",
      "取消 (Esc)"};
  std::vector<std::string> tips;
  for (const CommandRow* row : kToolbarCommands) tips.push_back(TooltipOf(*row));
  EXPECT_EQ(tips, expected);
}

// Each case gives a key, the modifiers held and the row expected, with nullptr meaning no command.
// The cases show three rules. Shift is ignored, so Shift+R is still the rectangle. Ctrl must match
// as the row says, so Ctrl+R gives nothing while Ctrl+A gives another command than A. Esc answers
// with or without Ctrl.
TEST(OverlayCommands, EachKeyGivesItsCommandWithCtrlAsItSays) {
  struct KeyCase {
    const char* what;
    int key;
    int modifiers;
    const CommandRow* expected;
  };
  const KeyCase cases[] = {
      {"R", 'R', 0, &CommandRowOf(MarkKind::Rectangle)},
      {"Shift+R", 'R', kShiftHeld, &CommandRowOf(MarkKind::Rectangle)},
      {"Ctrl+R", 'R', kCtrlHeld, nullptr},
      {"A", kAKey, 0, &CommandRowOf(MarkKind::Arrow)},
      {"Ctrl+A", kAKey, kCtrlHeld, &CommandRowOf(OverlayCommand::TakeMonitor)},
      {"T", kTKey, 0, &CommandRowOf(MarkKind::Text)},
      {"Ctrl+T", kTKey, kCtrlHeld, &CommandRowOf(PictureUse::Pin)},
      {"Ctrl+O", kOKey, kCtrlHeld, &CommandRowOf(PictureUse::Text)},
      {"O", kOKey, 0, nullptr},
      {"Enter", kEnterKey, 0, &CommandRowOf(PictureUse::Copy)},
      {"Ctrl+Enter", kEnterKey, kCtrlHeld, nullptr},
      {"Ctrl+C", kCKey, kCtrlHeld, &CommandRowOf(PictureUse::Copy)},
      {"C", kCKey, 0, &CommandRowOf(OverlayCommand::CopyColour)},
      {"Shift+C", kCKey, kShiftHeld, &CommandRowOf(OverlayCommand::CopyColour)},
      {"Ctrl+S", kSKey, kCtrlHeld, &CommandRowOf(PictureUse::Save)},
      {"Ctrl+Shift+S", kSKey, kCtrlHeld | kShiftHeld, &CommandRowOf(PictureUse::Save)},
      {"Ctrl+D", kDKey, kCtrlHeld, &CommandRowOf(PictureUse::QuickSave)},
      {"D", kDKey, 0, nullptr},
      {"Esc", kEscapeKey, 0, &CommandRowOf(OverlayCommand::Cancel)},
      {"Ctrl+Esc", kEscapeKey, kCtrlHeld, &CommandRowOf(OverlayCommand::Cancel)},
      {"Tab", kTabKey, 0, &CommandRowOf(OverlayCommand::SwitchSnapping)},
      {"Ctrl+Z", kZKey, kCtrlHeld, &CommandRowOf(OverlayCommand::Undo)},
      {"Z", kZKey, 0, nullptr},
      {",", kCommaKey, 0, &CommandRowOf(OverlayCommand::EarlierRegion)},
      {"Ctrl+.", kPeriodKey, kCtrlHeld, nullptr},
      {"Delete", kDeleteKey, 0, &CommandRowOf(OverlayCommand::DeleteMark)},
      {"Ctrl+L", kLKey, kCtrlHeld, &CommandRowOf(PictureUse::Long)},
      {"L", kLKey, 0, &CommandRowOf(MarkKind::Line)},
      {"Q", 'Q', 0, nullptr},
      {"Ctrl+G", kGKey, kCtrlHeld, &CommandRowOf(PictureUse::Record)},
      {"G", kGKey, 0, nullptr},
  };
  // The comparison is between pointers, so CommandForKey must return the table row itself, the
  // same address CommandRowOf gives.
  for (const KeyCase& c : cases) EXPECT_EQ(CommandForKey(c.key, c.modifiers), c.expected) << c.what;
}

// Every point of every toolbar glyph must lie within kGlyphEdge of the button's centre on both
// axes.
TEST(OverlayCommands, EveryGlyphStaysInsideItsButtonAndHasThePointsItsShapeNeeds) {
  for (const CommandRow* row : kToolbarCommands) {
    for (const GlyphPart& part : row->glyph) {
      for (const GlyphPoint& p : part.Points()) {
        EXPECT_LE(std::abs(p.x), kGlyphEdge) << row->name;
        EXPECT_LE(std::abs(p.y), kGlyphEdge) << row->name;
      }
      switch (part.shape) {
        // Line-like shapes need at least two points.
        case GlyphShape::Lines:
        case GlyphShape::Highlight:
          EXPECT_GE(part.count, 2U) << row->name;
          break;
        // Two-corner shapes need exactly two points, ordered top-left then bottom-right, so their
        // width and height are positive. ASSERT ends the test on a wrong count before points[1] is
        // read.
        case GlyphShape::Box:
        case GlyphShape::Oval:
        case GlyphShape::Block:
        case GlyphShape::Disc:
          ASSERT_EQ(part.count, 2U) << row->name;
          EXPECT_LT(part.points[0].x, part.points[1].x) << row->name;
          EXPECT_LT(part.points[0].y, part.points[1].y) << row->name;
          break;
        // A letter must be non-empty and its size must fit within the button's full width of 2 *
        // kGlyphEdge.
        case GlyphShape::Letter:
        case GlyphShape::LetterOnDisc:
          EXPECT_TRUE(part.letter && *part.letter) << row->name;
          EXPECT_GT(part.size, 0) << row->name;
          EXPECT_LE(part.size, 2 * kGlyphEdge) << row->name;
          break;
        // These take their look from the colour or width currently chosen, so they have no
        // geometry to check.
        case GlyphShape::ChosenColour:
        case GlyphShape::ChosenWidth:
          break;
      }
    }
  }
}

}  // namespace
}  // namespace morrowlin
