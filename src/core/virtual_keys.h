// SPDX-License-Identifier: MIT
// The virtual-key codes the program answers to and binds: the system's own
// values, spelled here because windows.h spells them as macros. The overlay,
// the marks, the pins and the hotkey texts all read them from here.
#pragma once

namespace morrowlin {

inline constexpr int kBackKey = 0x08;
inline constexpr int kTabKey = 0x09;
inline constexpr int kEnterKey = 0x0D;
inline constexpr int kShiftKey = 0x10;
inline constexpr int kPauseKey = 0x13;
inline constexpr int kEscapeKey = 0x1B;
inline constexpr int kSpaceKey = 0x20;
inline constexpr int kPageUpKey = 0x21;
inline constexpr int kPageDownKey = 0x22;
inline constexpr int kEndKey = 0x23;
inline constexpr int kHomeKey = 0x24;
inline constexpr int kLeftKey = 0x25;
inline constexpr int kUpKey = 0x26;
inline constexpr int kRightKey = 0x27;
inline constexpr int kDownKey = 0x28;
// VK_SNAPSHOT. The system keeps its key-down to itself: a window sees only
// the key-up.
inline constexpr int kPrintScreenKey = 0x2C;
inline constexpr int kInsertKey = 0x2D;
inline constexpr int kDeleteKey = 0x2E;
// F1 to F24 follow one another from VK_F1.
inline constexpr int kF1Key = 0x70;
inline constexpr int kFunctionKeyCount = 24;
// The keys that type "," and "." (VK_OEM_COMMA, VK_OEM_PERIOD).
inline constexpr int kCommaKey = 0xBC;
inline constexpr int kPeriodKey = 0xBE;
// Letters and digits are their upper-case character codes.
inline constexpr int kAKey = 'A';
inline constexpr int kCKey = 'C';
inline constexpr int kLKey = 'L';
inline constexpr int kDKey = 'D';
inline constexpr int kOKey = 'O';
inline constexpr int kGKey = 'G';
inline constexpr int kSKey = 'S';
inline constexpr int kTKey = 'T';
inline constexpr int kYKey = 'Y';
inline constexpr int kZKey = 'Z';

}  // namespace morrowlin
