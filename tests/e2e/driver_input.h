// SPDX-License-Identifier: MIT
// Synthetic user input through SendInput: it enters the system's input queue
// like real hardware input, so registered hotkeys, double-click detection and
// mouse capture all see it.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

namespace driver {

// A key combination such as "ctrl+w", "shift+ctrl+alt+a", "alt+1", "ctrl+f5",
// "down", "enter" or "printscreen": modifier keys, then one key (virtual-key codes).
struct Combination {
    std::vector<WORD> modifiers;
    WORD key = 0;

    // The MOD_* flags RegisterHotKey takes for the modifiers.
    UINT hotkey_modifiers() const;
};

Combination parse_combination(const std::wstring& text);

// Presses and releases the combination: modifier downs, key down, key up,
// modifier ups.
void send_combination(const std::wstring& text);

enum class Button { left, right };

// Moves the pointer to pixel (x, y) in desktop coordinates (negative left of
// or above the primary monitor) and waits until the system reports it there.
void move_mouse(POINT to);
void click(POINT at, Button button);
void double_click(POINT at);
// Types `text` as Unicode input, whatever the keyboard layout: each UTF-16
// unit pressed and released (a character beyond the basic plane as its two
// halves), which the window with the focus receives as WM_CHAR. Returns the
// number of input events sent.
size_t type_text(const std::wstring& text);
// Press at `from`, several intermediate moves, release at `to`.
void drag(POINT from, POINT to);
// NOTCHES turns of the wheel (positive away from the user) at AT, with Ctrl
// held when `ctrl`.
void wheel(POINT at, int notches, bool ctrl);

}  // namespace driver
