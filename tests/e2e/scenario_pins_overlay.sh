#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Ctrl+T in the overlay pins the rectangle exactly where it was: the pin's
# picture is the frozen screen of that place, its window titled 贴图 and above
# the others. The regions taken come back: in a third overlay "," twice
# brings back the first (pinned) region, and Enter copies it.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin pins_overlay
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
key1=CTRL+Q
key2=CTRL+W
INI
e2e_start_program

# "LEFT TOP WIDTH HEIGHT TOPMOST" of the pin window.
pin_info() { e2e_window_fields 贴图 MorrowlinPin left top width height topmost; }

must "no overlay appeared" e2e_open_overlay ctrl+q
must "cannot drag in the overlay" e2e_driver mouse-drag 100 150 300 250
e2e_sync
must "cannot press CTRL+T" e2e_driver hotkey ctrl+t
must "CTRL+T left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
must "CTRL+T showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
read -r left top width height topmost <<<"$(pin_info)"
e2e_log "the pin stands at $left,$top, ${width}x$height"
[[ $topmost == 1 ]] || e2e_fail "the pin is not above other windows"
# The drag's rectangle, give or take the pixel its corners count.
((left >= 98 && left <= 101 && top >= 148 && top <= 151 && width >= 199 && width <= 204 && height >= 99 && height <= 104)) ||
    e2e_fail "the pin stands at $left,$top, ${width}x$height, not where the rectangle was dragged"
pin_x=$((left + 1)) pin_y=$((top + 1)) pin_w=$((width - 2)) pin_h=$((height - 2))
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/pinned.ppm"
e2e_pattern_crop "$E2E_DIR/expected.ppm" "$pin_x" "$pin_y" "$pin_w" "$pin_h"
differing=$(e2e_check region-diff "$E2E_DIR/pinned.ppm" "$pin_x" "$pin_y" "$E2E_DIR/expected.ppm")
[[ $differing == 0 ]] || e2e_fail "the pin's picture differs from the frozen screen in $differing pixels"
# The pin is part of the screen the next overlay freezes; it is closed first
# so that the regions below compare with the pattern alone.
must "cannot double-click the pin" e2e_driver mouse-dblclick $((pin_x + 20)) $((pin_y + 20))
must "a double-click left the pin open" e2e_driver wait-no-window 贴图 MorrowlinPin

# A second region, copied with Enter.
must "no second overlay appeared" e2e_open_overlay ctrl+q
must "cannot drag in the second overlay" e2e_driver mouse-drag 500 400 700 500
e2e_sync
must "cannot press Enter" e2e_driver hotkey enter
must "Enter left the second overlay open" e2e_driver wait-hidden '' MorrowlinOverlay

# Back twice: the pinned region, copied with Enter.
must "no third overlay appeared" e2e_open_overlay ctrl+q
must "cannot press ," e2e_driver hotkey ,
must "cannot press , again" e2e_driver hotkey ,
e2e_sync
must "cannot press Enter" e2e_driver hotkey enter
must "Enter left the third overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
summary=$(e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | tr '\n' ' ') || e2e_fail "no bitmap on the clipboard"
[[ $summary == "width=$pin_w height=$pin_h bits=24 " ]] || e2e_fail "the clipboard holds $summary, expected the first region ${pin_w}x$pin_h"
differing=$(e2e_image_difference "$E2E_DIR/clipboard.bmp" "$E2E_DIR/expected.ppm")
[[ $differing == 0 ]] || e2e_fail "the copied region differs from the first one in $differing pixels"

# The toolbar's 贴图 button pins as CTRL+T does.
must "no fourth overlay appeared" e2e_open_overlay ctrl+q
must "cannot drag in the fourth overlay" e2e_driver mouse-drag 400 300 520 380
e2e_sync
must "cannot click 贴图 on the toolbar" e2e_driver click-child Form1 MorrowlinOverlay 贴图
must "贴图 left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
must "贴图 showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
read -r left top width height topmost <<<"$(pin_info)"
((left >= 398 && left <= 401 && top >= 298 && top <= 301 && width >= 119 && width <= 124 && height >= 79 && height <= 84)) ||
    e2e_fail "the button's pin stands at $left,$top, ${width}x$height, not where the rectangle was dragged"
must "cannot double-click the button's pin" e2e_driver mouse-dblclick $((left + 20)) $((top + 20))
must "a double-click left the button's pin open" e2e_driver wait-no-window 贴图 MorrowlinPin
e2e_expect_running
