// SPDX-License-Identifier: MIT
// The virtual-key codes the overlay answers to. They are the system's own
// values, spelled here because windows.h spells them as macros.
#pragma once

namespace morrowlin {

inline constexpr int kTabKey = 0x09;
inline constexpr int kEnterKey = 0x0D;
inline constexpr int kShiftKey = 0x10;
inline constexpr int kEscapeKey = 0x1B;
inline constexpr int kLeftKey = 0x25;
inline constexpr int kUpKey = 0x26;
inline constexpr int kRightKey = 0x27;
inline constexpr int kDownKey = 0x28;
// The keys that type "," and "." (VK_OEM_COMMA, VK_OEM_PERIOD).
inline constexpr int kCommaKey = 0xBC;
inline constexpr int kPeriodKey = 0xBE;
// Letters are their upper-case character codes.
inline constexpr int kAKey = 'A';
inline constexpr int kCKey = 'C';
inline constexpr int kSKey = 'S';
inline constexpr int kTKey = 'T';

}  // namespace morrowlin
