// SPDX-License-Identifier: MIT
// Every command of the overlay, one row each: what it does, the keys that
// give it, its name (its toolbar button's window text), its glyph, and
// where its button stands on the toolbar. The toolbar, the keys, the
// tooltips and the button names are all made from this table.
//
// A command that hands the picture on (保存, 复制, 贴图, and those to come) is a
// row with a PictureUse: the session hands the region and the marks to the
// shell with that use, and the shell has one handler for each use.
#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

#include "capture/marks/mark_kinds.h"
#include "capture/overlay/toolbar_glyphs.h"
#include "core/fixed_names.h"
#include "core/ui_texts.h"
#include "core/virtual_keys.h"

namespace morrowlin {

// What becomes of the chosen picture, with its marks, once the overlay hands
// it over.
// QuickSave writes it into the capture folder under the name pattern,
// without a dialog.
enum class PictureUse { Save, Copy, Pin, Long, QuickSave, Text, Record };

enum class OverlayCommand {
  // Chooses the row's kind of mark to draw.
  Tool,
  // Hands the region and its marks over for the row's use.
  HandOver,
  Undo,
  Redo,
  // Offers the colours, then applies the one chosen.
  Colour,
  // Steps to the next width.
  Width,
  // Leaves; its key first lets a chosen tool go.
  Cancel,
  DeleteMark,
  // Takes the monitor under the pointer.
  TakeMonitor,
  // Copies the colour under the pointer as text and leaves.
  CopyColour,
  // The regions taken earlier in this run, back and forward.
  EarlierRegion,
  LaterRegion,
  // Switches what a click takes between windows and their controls.
  SwitchSnapping,
};

// Whether Ctrl is held. Shift never matters to which command a key gives
// (with C it changes how the colour is written), and Alt never reaches the
// overlay as a key without Ctrl.
enum class CtrlHeld { No, Yes, Either };

struct KeyChord {
  // A virtual-key code; none when 0.
  int key = 0;
  CtrlHeld ctrl = CtrlHeld::No;
};

// Whether the key `key`, with `modifiers` (kCtrlHeld…) held, gives `chord`.
bool Gives(const KeyChord& chord, int key, int modifiers);

// The toolbar's groups, left to right; None for a command given by keys only.
enum class ToolbarGroup { None, Tools, Marking, Result };

struct CommandRow {
  OverlayCommand command = OverlayCommand::Cancel;
  // Tool: the kind of mark it draws.
  MarkKind tool = MarkKind::Rectangle;
  // HandOver: what becomes of the picture.
  PictureUse use = PictureUse::Save;
  // The keys that give it; the tooltip names the first.
  std::array<KeyChord, 2> keys{};
  // The button's window text, which screen readers announce and scripts
  // find the button by (core/fixed_names.h); the tooltip starts with it.
  const char* name = nullptr;
  // What the tooltip names when no key gives the command.
  const char* otherInput = nullptr;
  ToolbarGroup group = ToolbarGroup::None;
  Glyph glyph{};
};

// A tool's row, from its kind's row: the kind's key and name.
constexpr CommandRow ToolCommand(MarkKind kind, Glyph glyph) {
  const MarkKindRow& row = KindRow(kind);
  return CommandRow{.command = OverlayCommand::Tool,
                    .tool = kind,
                    .keys = {{{row.key, CtrlHeld::No}}},
                    .name = row.name,
                    .group = ToolbarGroup::Tools,
                    .glyph = glyph};
}

// Within a group the buttons stand in the order of the rows.
inline constexpr auto kOverlayCommands = std::to_array<CommandRow>({
    ToolCommand(MarkKind::Rectangle, kRectangleGlyph),
    ToolCommand(MarkKind::Ellipse, kEllipseGlyph),
    ToolCommand(MarkKind::Arrow, kArrowGlyph),
    ToolCommand(MarkKind::Line, kLineGlyph),
    ToolCommand(MarkKind::Pen, kPenGlyph),
    ToolCommand(MarkKind::Marker, kMarkerGlyph),
    ToolCommand(MarkKind::Text, {}),
    ToolCommand(MarkKind::Mosaic, kMosaicGlyph),
    ToolCommand(MarkKind::Step, kStepGlyph),
    {.command = OverlayCommand::Undo,
     .keys = {{{kZKey, CtrlHeld::Yes}}},
     .name = kToolbarUndoName,
     .group = ToolbarGroup::Marking,
     .glyph = kUndoGlyph},
    {.command = OverlayCommand::Redo,
     .keys = {{{kYKey, CtrlHeld::Yes}}},
     .name = kToolbarRedoName,
     .group = ToolbarGroup::Marking,
     .glyph = kRedoGlyph},
    {.command = OverlayCommand::Colour,
     .name = kToolbarColourName,
     .group = ToolbarGroup::Marking,
     .glyph = kChosenColourGlyph},
    {.command = OverlayCommand::Width,
     .name = kToolbarWidthName,
     .otherInput = kWheelName,
     .group = ToolbarGroup::Marking,
     .glyph = kChosenWidthGlyph},
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::Pin,
     .keys = {{{kTKey, CtrlHeld::Yes}}},
     .name = kToolbarPinName,
     .group = ToolbarGroup::Result,
     .glyph = kPinGlyph},
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::Save,
     .keys = {{{kSKey, CtrlHeld::Yes}}},
     .name = kToolbarSaveName,
     .group = ToolbarGroup::Result,
     .glyph = kSaveGlyph},
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::Copy,
     .keys = {{{kEnterKey, CtrlHeld::No}, {kCKey, CtrlHeld::Yes}}},
     .name = kToolbarCopyName,
     .group = ToolbarGroup::Result,
     .glyph = kCopyGlyph},
    // The rectangle of the live screen, taken as its page scrolls.
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::Long,
     .keys = {{{kLKey, CtrlHeld::Yes}}},
     .name = kToolbarLongName,
     .group = ToolbarGroup::Result,
     .glyph = kLongGlyph},
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::QuickSave,
     .keys = {{{kDKey, CtrlHeld::Yes}}},
     .name = kToolbarQuickSaveName,
     .group = ToolbarGroup::Result,
     .glyph = kQuickSaveGlyph},
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::Text,
     .keys = {{{kOKey, CtrlHeld::Yes}}},
     .name = kToolbarTextRecognitionName,
     .group = ToolbarGroup::Result,
     .glyph = kTextRecognitionGlyph},
    // Records the region as it changes, once the overlay has gone.
    {.command = OverlayCommand::HandOver,
     .use = PictureUse::Record,
     .keys = {{{kGKey, CtrlHeld::Yes}}},
     .name = kToolbarRecordName,
     .group = ToolbarGroup::Result,
     .glyph = kRecordGlyph},
    // Esc leaves whatever else is held.
    {.command = OverlayCommand::Cancel,
     .keys = {{{kEscapeKey, CtrlHeld::Either}}},
     .name = kToolbarCancelName,
     .group = ToolbarGroup::Result,
     .glyph = kCancelGlyph},
    {.command = OverlayCommand::DeleteMark, .keys = {{{kDeleteKey, CtrlHeld::No}}}},
    {.command = OverlayCommand::TakeMonitor, .keys = {{{kAKey, CtrlHeld::Yes}}}},
    {.command = OverlayCommand::CopyColour, .keys = {{{kCKey, CtrlHeld::No}}}},
    {.command = OverlayCommand::EarlierRegion, .keys = {{{kCommaKey, CtrlHeld::No}}}},
    {.command = OverlayCommand::LaterRegion, .keys = {{{kPeriodKey, CtrlHeld::No}}}},
    {.command = OverlayCommand::SwitchSnapping, .keys = {{{kTabKey, CtrlHeld::Either}}}},
});

namespace detail {

constexpr std::size_t ToolbarButtonCount() {
  return static_cast<std::size_t>(
      std::count_if(kOverlayCommands.begin(), kOverlayCommands.end(),
                    [](const CommandRow& row) { return row.group != ToolbarGroup::None; }));
}

constexpr std::array<const CommandRow*, ToolbarButtonCount()> ToolbarRows() {
  std::array<const CommandRow*, ToolbarButtonCount()> rows{};
  std::size_t next = 0;
  for (const ToolbarGroup group :
       {ToolbarGroup::Tools, ToolbarGroup::Marking, ToolbarGroup::Result}) {
    for (const CommandRow& row : kOverlayCommands) {
      if (row.group == group) rows[next++] = &row;
    }
  }
  return rows;
}

}  // namespace detail

// The toolbar's buttons, left to right.
inline constexpr auto kToolbarCommands = detail::ToolbarRows();

// The row of a command that has one row (not Tool nor HandOver), of a tool,
// and of a use.
const CommandRow& CommandRowOf(OverlayCommand command);
const CommandRow& CommandRowOf(MarkKind tool);
const CommandRow& CommandRowOf(PictureUse use);

// The command `key` gives with `modifiers` held; nothing for another key.
const CommandRow* CommandForKey(int key, int modifiers);

// The key as a tooltip names it: "Ctrl+Z", "Enter", "R".
std::string KeyText(const KeyChord& chord);
// The button's tooltip: its name, and in brackets the key that gives the
// command, or what else does ("撤销 (Ctrl+Z)", "粗细 (滚轮)", "颜色").
std::string TooltipOf(const CommandRow& row);

}  // namespace morrowlin
