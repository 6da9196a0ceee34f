#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Pins: the tray menu's 贴图 pins the bitmap another program put on the
# clipboard, at its own size, centred on the pointer's monitor, in a window
# titled 贴图 above every other one with a one-pixel edge around the picture;
# a drag moves it, the wheel zooms it about the pointer, a double-click
# closes it; the third hotkey (here CTRL+F9) pins as well, also while the
# settings window is open, and pins stay above it; with no picture on the clipboard a balloon says so.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin pins
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
key1=CTRL+Q
key2=CTRL+W
key3=CTRL+F9
INI
e2e_start_program
size=$(e2e_screen_size)
screen_w=${size%x*} screen_h=${size#*x}

# A picture cut from the pattern, put on the clipboard as CF_DIB.
clipboard_picture() {
    local x=$1 y=$2 w=$3 h=$4
    e2e_pattern_crop "$E2E_DIR/clip-$w.bmp" "$x" "$y" "$w" "$h"
    must "cannot put the bitmap on the clipboard" e2e_driver clipboard-set-bmp "$(e2e_winpath "$E2E_DIR/clip-$w.bmp")"
}

# Wine's tray can let a right click pass unseen just after a new window took
# the focus: it is made once more.
open_tray_menu() {
    local attempt
    e2e_sync
    for attempt in 1 2; do
        must "cannot right-click the tray icon" e2e_driver tray-rightclick
        e2e_driver --timeout 5 wait-visible '' '#32768' >/dev/null && return 0
    done
    e2e_fail "a right click on the tray icon opened no menu"
}

choose_pin_from_tray() {
    open_tray_menu
    must "cannot choose 贴图" e2e_driver menu-select 1
}

# "LEFT TOP WIDTH HEIGHT TOPMOST" of the pin window HWND (or the only one).
pin_info() { e2e_window_fields "${1:-贴图}" MorrowlinPin left top width height topmost; }

clipboard_picture 40 160 120 80
must "cannot move the pointer" e2e_driver mouse-move 200 300
choose_pin_from_tray
must "贴图 showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
left=$(((screen_w - 120) / 2 - 1)) top=$(((screen_h - 80) / 2 - 1))
[[ $(pin_info) == "$left $top 122 82 1" ]] ||
    e2e_fail "the pin stands at $(pin_info), expected $left $top 122 82 and topmost"
e2e_driver window-list | grep ' class=MorrowlinPin ' | grep -q ' title=贴图$' || e2e_fail "the pin is not titled 贴图"

# Exactly the clipboard's picture inside, the edge around it.
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/pinned.ppm"
differing=$(e2e_check region-diff "$E2E_DIR/pinned.ppm" $((left + 1)) $((top + 1)) "$E2E_DIR/clip-120.bmp")
[[ $differing == 0 ]] || e2e_fail "the pin's picture differs from the clipboard's in $differing pixels"
edge=$(e2e_check pixel "$E2E_DIR/pinned.ppm" "$left" "$top")
[[ ${edge^^} == 1E90FF ]] || e2e_fail "the pin's edge is #$edge"

# A drag moves it by as much as the pointer moved.
must "cannot drag the pin" e2e_driver mouse-drag $((left + 60)) $((top + 40)) $((left + 60 - 150)) $((top + 40 - 100))
e2e_sync
left=$((left - 150)) top=$((top - 100))
[[ $(pin_info) == "$left $top 122 82 1" ]] || e2e_fail "after the drag the pin stands at $(pin_info), expected $left $top"

# One notch of the wheel away from the user: 110 %, about the pointer at the
# picture's top-left pixel, which stays where it is.
must "cannot turn the wheel" e2e_driver mouse-wheel $((left + 1)) $((top + 1)) 1
e2e_sync
[[ $(pin_info) == "$left $top 134 90 1" ]] || e2e_fail "after a notch up the pin is $(pin_info), expected $left $top 134 90"
must "cannot turn the wheel" e2e_driver mouse-wheel $((left + 1)) $((top + 1)) -2
e2e_sync
[[ $(pin_info) == "$left $top 110 74 1" ]] || e2e_fail "after two notches down the pin is $(pin_info), expected $left $top 110 74"

# A double-click closes the pin.
must "cannot double-click the pin" e2e_driver mouse-dblclick $((left + 30)) $((top + 30))
must "a double-click left the pin open" e2e_driver wait-no-window 贴图 MorrowlinPin
e2e_expect_running

# The third hotkey pins too, also while the settings window is open; pins
# stay above it. Two pins over it make the picture of the user guide.
open_tray_menu
must "cannot choose 设置" e2e_driver menu-select 5
must "设置 opened no settings window" e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null
clipboard_picture 40 160 120 80
must "cannot press CTRL+F9" e2e_driver hotkey ctrl+f9
must "CTRL+F9 showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
read -r left top _ <<<"$(pin_info)"
must "cannot drag the pin" e2e_driver mouse-drag $((left + 60)) $((top + 40)) $((left + 60 - 250)) $((top + 40 - 90))
clipboard_picture 300 200 200 120
must "cannot press CTRL+F9" e2e_driver hotkey ctrl+f9
e2e_wait_for "$E2E_WAIT_SECONDS" "two pins" eval '[[ $(e2e_driver window-list | grep -c " visible=1 .* class=MorrowlinPin ") == 2 ]]'
e2e_sync
# Top-level windows are listed from the top down.
order=$(e2e_driver window-list | tr -d '\r' | grep -oE 'class=(MorrowlinPin|MorrowlinSettings)' | tr '\n' ' ')
[[ $order == "class=MorrowlinPin class=MorrowlinPin class=MorrowlinSettings " ]] ||
    e2e_fail "the pins are not above the settings window: $order"
e2e_screenshot "$E2E_DIR/two-pins.png"
e2e_log "two pins over the settings window: $E2E_DIR/two-pins.png"
if [[ -n ${E2E_SAVE_PINS_SCREENSHOT:-} ]]; then cp "$E2E_DIR/two-pins.png" "$E2E_SAVE_PINS_SCREENSHOT"; fi
must "the settings window did not close" e2e_driver close-window 设置 MorrowlinSettings

# Text alone is no picture: a balloon says so and nothing more is pinned.
must "cannot put text on the clipboard" e2e_driver clipboard-set-text "123"
choose_pin_from_tray
e2e_wait_for "$E2E_WAIT_SECONDS" "the balloon 剪贴板中没有图片" eval '[[ $(e2e_driver balloon-list | tr -d "\r") == *"text=剪贴板中没有图片"* ]]'
[[ $(e2e_driver window-list | grep -c " class=MorrowlinPin ") == 2 ]] || e2e_fail "text on the clipboard was pinned"
e2e_expect_running
