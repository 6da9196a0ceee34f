// SPDX-License-Identifier: MIT
#include "capture/overlay/overlay_commands.h"

#include "core/input_state.h"

namespace morrowlin {

namespace {

// The table is walked in order, so the first row that matches wins.
template <typename Matches>
const CommandRow& RowWhere(Matches matches) {
  for (const CommandRow& row : kOverlayCommands) {
    if (matches(row)) return row;
  }
  // Every command, tool and use has its row (the command table's test holds
  // the table to it).
  return kOverlayCommands.back();
}

std::string KeyName(int key) {
  switch (key) {
    case kEnterKey:
      return kEnterKeyName;
    case kEscapeKey:
      return kEscapeKeyName;
    case kTabKey:
      return kTabKeyName;
    case kDeleteKey:
      return kDeleteKeyName;
    case kCommaKey:
      return ",";
    case kPeriodKey:
      return ".";
    default:
      break;
  }
  // Letters and digits are their own characters.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) {
    return std::string(1, static_cast<char>(key));
  }
  return {};
}

}  // namespace

bool Gives(const KeyChord& chord, int key, int modifiers) {
  // A key of 0 never matches, so an unused second chord slot gives nothing. Modifiers other than
  // Ctrl are not looked at.
  if (chord.key == 0 || chord.key != key) return false;
  const bool ctrl = (modifiers & kCtrlHeld) != 0;
  switch (chord.ctrl) {
    case CtrlHeld::No:
      return !ctrl;
    case CtrlHeld::Yes:
      return ctrl;
    case CtrlHeld::Either:
      return true;
  }
  return false;
}

const CommandRow& CommandRowOf(OverlayCommand command) {
  return RowWhere([command](const CommandRow& row) { return row.command == command; });
}

const CommandRow& CommandRowOf(MarkKind tool) {
  return RowWhere([tool](const CommandRow& row) {
    return row.command == OverlayCommand::Tool && row.tool == tool;
  });
}

const CommandRow& CommandRowOf(PictureUse use) {
  return RowWhere([use](const CommandRow& row) {
    return row.command == OverlayCommand::HandOver && row.use == use;
  });
}

// With C and no Ctrl, the Copy row's chords (Enter, and Ctrl+C) fail, so the search goes on to
// CopyColour. With Ctrl+C it stops at Copy.
const CommandRow* CommandForKey(int key, int modifiers) {
  for (const CommandRow& row : kOverlayCommands) {
    for (const KeyChord& chord : row.keys) {
      if (Gives(chord, key, modifiers)) return &row;
    }
  }
  return nullptr;
}

std::string KeyText(const KeyChord& chord) {
  const std::string name = KeyName(chord.key);
  if (name.empty()) return {};
  // Only CtrlHeld::Yes gets the Ctrl prefix, so Esc and Tab, which accept Either, are named bare.
  return (chord.ctrl == CtrlHeld::Yes ? std::string(kCtrlKeyName) : std::string()) + name;
}

std::string TooltipOf(const CommandRow& row) {
  std::string tip = row.name ? row.name : "";
  std::string input = KeyText(row.keys[0]);
  // The Width row has no key, so its keys[0].key is 0, KeyName gives an empty name, and the
  // tooltip falls back to otherInput.
  if (input.empty() && row.otherInput) input = row.otherInput;
  if (!input.empty()) tip += kTooltipKeyStart + input + kTooltipKeyEnd;
  return tip;
}

}  // namespace morrowlin
