#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The overlay on the screens users have today. On a 2560x1440 screen a
# selection at the bottom-right, past 32767 twips, is copied with 否 and then
# captured by CTRL+W, both pixel-exact, also while the overlay shows an
# outline across it; Esc, Alt+F4 and a right click with nothing shown (also
# once the rectangle a click took is taken away) leave the overlay with the
# clipboard, config.ini and the capture folder untouched.
# With a 1280x1024 monitor left of a 1920x1080 primary, the overlay covers
# both, each frozen pixel for pixel, and a selection on the left monitor
# (negative x) is copied and then captured, pixel-exact; a window hanging
# below the shorter monitor, taken by a click, gives what the monitor shows.
# The question 提示 of each copy stands over its rectangle, on its monitor.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"

open_overlay() {
    e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"
}

# The overlay window covers exactly LEFT,TOP WIDTHxHEIGHT.
expect_overlay_bounds() {
    local info field
    info=$(e2e_driver window-info '' MorrowlinOverlay | tr -d '\r') || e2e_fail "no overlay"
    for field in "left=$1" "top=$2" "width=$3" "height=$4" topmost=1; do
        grep -qx "$field" <<<"$info" || e2e_fail "the overlay lacks $field: $info"
    done
}

# The question 提示 stands centred on the outline from X1,Y1 to X2,Y2, as far
# as the monitor holding it lets it: its centre inside the outline, or the
# box on that monitor touching the outline's side of it.
expect_question_over() {
    local x1=$1 y1=$2 x2=$3 y2=$4 info left top width height cx cy
    e2e_driver wait-dialog 提示 || e2e_fail "no question 提示"
    info=$(e2e_driver window-info 提示 '#32770' | tr -d '\r') || e2e_fail "no question 提示 to measure"
    left=$(sed -n 's/^left=//p' <<<"$info")
    top=$(sed -n 's/^top=//p' <<<"$info")
    width=$(sed -n 's/^width=//p' <<<"$info")
    height=$(sed -n 's/^height=//p' <<<"$info")
    cx=$((left + width / 2)) cy=$((top + height / 2))
    if ((cx < x1 || cx > x2 || cy < y1 || cy > y2)); then
        # Moved off the centre only as far as the monitor's edge asks.
        ((left <= x2 && left + width >= x1 && top <= y2 && top + height >= y1)) ||
            e2e_fail "the question 提示 at $left,$top ${width}x$height is not over the outline $x1,$y1-$x2,$y2"
    fi
}

# Drags the outline from X1,Y1 to X2,Y2 (desktop pixels), double-clicks inside
# and answers 否; the clipboard then holds the picture inside the outline.
copy_selection() {
    local x1=$1 y1=$2 x2=$3 y2=$4 summary differing
    local w=$((x2 - x1 - 2)) h=$((y2 - y1 - 2))
    e2e_driver mouse-drag "$x1" "$y1" "$x2" "$y2" || e2e_fail "cannot drag from $x1,$y1 to $x2,$y2"
    e2e_driver mouse-dblclick $(((x1 + x2) / 2)) $(((y1 + y2) / 2)) || e2e_fail "cannot double-click"
    expect_question_over "$x1" "$y1" "$x2" "$y2"
    e2e_driver press-button 提示 no || e2e_fail "no question to answer 否"
    e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "the overlay stayed after 否"
    summary=$(e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | tr '\n' ' ') ||
        e2e_fail "no bitmap on the clipboard"
    [[ $summary == "width=$w height=$h bits=24 " ]] || e2e_fail "the clipboard bitmap is $summary, expected ${w}x$h"
    e2e_pattern_crop "$E2E_DIR/expected-copy.png" $((x1 + 1)) $((y1 + 1)) "$w" "$h"
    differing=$(e2e_image_difference "$E2E_DIR/clipboard.bmp" "$E2E_DIR/expected-copy.png")
    [[ $differing == 0 ]] || e2e_fail "the copied region at $((x1 + 1)),$((y1 + 1)) differs in $differing pixels"
    e2e_wait_config "l=$((x1 * 15)) t=$((y1 * 15)) w=$(((x2 - x1) * 15)) h=$(((y2 - y1) * 15))" l t w h
}

# CTRL+W then writes the same region of the live screen.
capture_selection() {
    local x1=$1 y1=$2 x2=$3 y2=$4
    e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
    e2e_expect_capture "$E2E_APP/cap" $((x1 + 1)) $((y1 + 1)) $((x2 - x1 - 2)) $((y2 - y1 - 2)) "CTRL+W"
    rm -f "$E2E_APP"/cap/*.bmp
}

# Nothing changed by leaving the overlay: the clipboard's text, config.ini,
# the capture folder.
expect_untouched() {
    local what=$1
    e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "$what did not close the overlay"
    e2e_driver clipboard-formats | tr -d '\r' | grep -q '^13 ' || e2e_fail "$what: the clipboard text was lost"
    if e2e_driver clipboard-formats | tr -d '\r' | grep -q '^8 '; then
        e2e_fail "$what: a bitmap was put on the clipboard"
    fi
    cmp -s "$E2E_APP/config.ini" "$E2E_DIR/config-before.ini" || e2e_fail "$what changed config.ini"
    [[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "$what wrote into the capture folder"
}

e2e_begin overlay_monitors 2560x1440
e2e_make_app_dir
printf '[system]\nl=1500\nt=1500\nw=3015\nh=1515\n' | e2e_write_config
e2e_start_program
e2e_wait_for "$E2E_WAIT_SECONDS" "the capture folder" test -d "$E2E_APP/cap"

# ---- ways out that touch nothing ------------------------------------------------
e2e_driver clipboard-set-text "what the user copied" || e2e_fail "cannot put text on the clipboard"
cp "$E2E_APP/config.ini" "$E2E_DIR/config-before.ini"
open_overlay
expect_overlay_bounds 0 0 2560 1440
e2e_driver hotkey esc || e2e_fail "cannot press Esc"
expect_untouched "Esc"

open_overlay
e2e_driver hotkey alt+f4 || e2e_fail "cannot press Alt+F4"
expect_untouched "Alt+F4"

open_overlay
e2e_driver mouse-click 600 500 right || e2e_fail "cannot right-click"
expect_untouched "a right click with no rectangle shown"

# A click takes the candidate under the pointer (here the monitor): the first
# right click takes that rectangle away, the second, with nothing shown, leaves.
open_overlay
e2e_driver mouse-click 600 500 || e2e_fail "cannot click"
e2e_driver mouse-click 600 500 right || e2e_fail "cannot right-click after the click"
e2e_sync
e2e_driver window-info '' MorrowlinOverlay | tr -d '\r' | grep -qx visible=1 ||
    e2e_fail "a right click on the rectangle a click took closed the overlay"
e2e_driver mouse-click 600 500 right || e2e_fail "cannot right-click again"
expect_untouched "a click, then two right clicks"

open_overlay
e2e_driver mouse-drag 400 300 701 501 || e2e_fail "cannot drag"
e2e_driver mouse-click 600 400 right || e2e_fail "cannot right-click"
e2e_sync
e2e_driver window-info '' MorrowlinOverlay | tr -d '\r' | grep -qx visible=1 ||
    e2e_fail "a right click on a shown rectangle closed the overlay"
e2e_driver mouse-click 600 400 right || e2e_fail "cannot right-click again"
expect_untouched "a right click on the rectangle, then another"

# ---- the bottom-right of a large screen --------------------------------------
open_overlay
copy_selection 2300 1200 2559 1439
capture_selection 2300 1200 2559 1439
# CTRL+W while the overlay shows a red outline across the remembered region:
# the file is cut from the frozen screen, with no outline in it.
open_overlay
e2e_driver mouse-drag 2250 1150 2400 1300 || e2e_fail "cannot drag"
capture_selection 2300 1200 2559 1439
e2e_driver hotkey esc || e2e_fail "cannot press Esc"
e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "Esc did not close the overlay"
e2e_stop_program_releasing ctrl+w ctrl+q

# ---- two monitors ------------------------------------------------------------------
e2e_change_layout "1920x1080@0,0 1280x1024@-1280,0"
printf '[system]\n' | e2e_write_config
e2e_start_program
e2e_wait_for "$E2E_WAIT_SECONDS" "the capture folder" test -d "$E2E_APP/cap"
open_overlay
expect_overlay_bounds -1280 0 3200 1080
# Both monitors frozen at their true pixels; below the shorter one, where no
# monitor shows anything, black.
e2e_black_off_monitors "$E2E_PATTERN" "$E2E_DIR/frozen-two-monitors.png"
e2e_wait_overlay_open "$E2E_DIR/frozen-two-monitors.png" "both monitors frozen, black where no monitor is" 900 500
copy_selection -1200 300 -899 501
capture_selection -1200 300 -899 501
# A selection across both monitors, taken the same way.
open_overlay
copy_selection -100 600 151 751
capture_selection -100 600 151 751

# A window hanging below the shorter left monitor, into the corner no monitor
# shows, chosen by a click: what the monitor shows of it, without that
# corner's black.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1
(exec wine notepad) >"$E2E_DIR/notepad.log" 2>&1 &
e2e_on_cleanup kill "$!"
e2e_driver move-window '' Notepad -900 900 400 300 || e2e_fail "cannot place Notepad"
e2e_sync
e2e_screenshot "$E2E_DIR/with-notepad.ppm" || e2e_fail "cannot take a screenshot"
read -r x y <<<"$(e2e_desktop_to_root -900 900)"
e2e_check crop "$E2E_DIR/with-notepad.ppm" "$x" "$y" 400 124 "$E2E_DIR/notepad-shown.ppm" ||
    e2e_fail "cannot cut Notepad from the screen"
open_overlay
e2e_driver mouse-click -700 950 || e2e_fail "cannot click Notepad"
e2e_driver hotkey enter || e2e_fail "cannot press Enter"
e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "Enter did not close the overlay"
summary=$(e2e_driver clipboard-dib "$E2E_DIR/notepad-copy.bmp" | tr -d '\r' | tr '\n' ' ') ||
    e2e_fail "no bitmap on the clipboard"
[[ $summary == "width=400 height=124 bits=24 " ]] ||
    e2e_fail "Notepad below the left monitor's end copied as $summary, expected the 400x124 the monitor shows"
differing=$(e2e_image_difference "$E2E_DIR/notepad-copy.bmp" "$E2E_DIR/notepad-shown.ppm")
[[ $differing == 0 ]] || e2e_fail "the copy of Notepad differs from the screen in $differing pixels"
e2e_expect_running
