// SPDX-License-Identifier: MIT
// How the window handlers count the mouse buttons and modifier keys held
// during an event and the wheel's turns, and how hotkey texts spell the
// modifiers.
#pragma once

#include <array>
#include <string>

namespace morrowlin {

inline constexpr int kLeftButton = 1;
inline constexpr int kRightButton = 2;
inline constexpr int kMiddleButton = 4;

inline constexpr int kShiftHeld = 1;
inline constexpr int kCtrlHeld = 2;
inline constexpr int kAltHeld = 4;
inline constexpr int kAnyModifierHeld = kShiftHeld | kCtrlHeld | kAltHeld;

// The wheel's delta for one notch (WHEEL_DELTA). A touchpad or a precision
// wheel sends parts of one, which count only once they add up.
inline constexpr int kWheelNotch = 120;

class WheelNotches {
 public:
  // The whole notches `delta` completes (away from the user positive); what
  // is left over waits for the next delta.
  int Add(int delta) {
    parts_ += delta;
    const int notches = parts_ / kWheelNotch;
    parts_ -= notches * kWheelNotch;
    return notches;
  }
  void Reset() { parts_ = 0; }

 private:
  int parts_ = 0;
};

// Modifier names as hotkey texts spell them, in the order of the bits above
// (the name at index i stands for bit 1 << i).
inline std::array<std::string, 3> DefaultModifierNames() { return {"SHIFT", "CTRL", "ALT"}; }

}  // namespace morrowlin
