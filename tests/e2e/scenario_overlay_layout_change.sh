#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The overlay's window is kept between openings, and made again when the
# monitors change while the program runs: with two monitors the same window
# opens twice; once the right monitor is switched off, the next opening is a
# new window over the one monitor left, showing its frozen picture (and
# nothing of the monitor gone), and a selection copied from it is
# pixel-exact; with the monitor back, the overlay covers both again.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"

readonly TWO="1024x768@0,0 800x600@1024,0"
readonly ONE="1024x768@0,0"

open_overlay() {
    e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"
}

# The overlay's window handle, once it covers exactly LEFT,TOP WIDTHxHEIGHT on top.
overlay_covering() {
    local info field
    info=$(e2e_driver window-info '' MorrowlinOverlay | tr -d '\r') || e2e_fail "no overlay"
    for field in "left=$1" "top=$2" "width=$3" "height=$4" topmost=1 visible=1; do
        grep -qx "$field" <<<"$info" || e2e_fail "the overlay lacks $field: $info"
    done
    grep -qE '^hwnd=.+' <<<"$info" || e2e_fail "the overlay has no handle: $info"
    sed -nE 's/^hwnd=//p' <<<"$info"
}

close_overlay() {
    e2e_driver hotkey esc || e2e_fail "cannot press Esc"
    e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "Esc did not close the overlay"
}

# Turns the monitors into LAYOUT (DUMMY0 stays the primary at 0,0) while the
# program runs, and waits until Wine reports it.
switch_layout() {
    local layout=$1 i w h x y arrange=()
    _e2e_parse_monitors "$layout"
    for i in 0 1; do
        if ((i < ${#E2E_MONITORS[@]})); then
            read -r w h x y <<<"${E2E_MONITORS[i]}"
            arrange+=(--output "DUMMY$i" --mode "${w}x$h" --pos "${x}x$y")
        else
            arrange+=(--output "DUMMY$i" --off)
        fi
    done
    xrandr --fb "${E2E_ROOT_WIDTH}x$E2E_ROOT_HEIGHT" "${arrange[@]}" || e2e_fail "xrandr cannot switch to '$layout'"
    e2e_wait_for "$E2E_WAIT_SECONDS" "Wine to report the layout '$layout'" _e2e_wine_reports_layout
    E2E_LAYOUT=$layout
    e2e_show_pattern
}
_e2e_wine_reports_layout() {
    [[ $(e2e_driver monitors | tr -d '\r') == "$(e2e_layout_monitors)" ]]
}

e2e_begin overlay_layout_change "$TWO"
e2e_make_app_dir
printf '[system]\n' | e2e_write_config
e2e_start_program
e2e_wait_for "$E2E_WAIT_SECONDS" "the capture folder" test -d "$E2E_APP/cap"

# ---- kept between openings ----------------------------------------------------
open_overlay
first=$(overlay_covering 0 0 1824 768)
e2e_black_off_monitors "$E2E_PATTERN" "$E2E_DIR/frozen-two.png"
e2e_wait_overlay_open "$E2E_DIR/frozen-two.png" "both monitors frozen" 500 400
close_overlay
open_overlay
[[ $(overlay_covering 0 0 1824 768) == "$first" ]] || e2e_fail "the overlay's window was not kept between openings"
e2e_wait_overlay_open "$E2E_DIR/frozen-two.png" "both monitors frozen at the second opening" 500 400
close_overlay

# ---- one monitor switched off ---------------------------------------------------
switch_layout "$ONE"
open_overlay
second=$(overlay_covering 0 0 1024 768)
[[ $second != "$first" ]] || e2e_fail "the overlay's window was not made again for the new layout"
e2e_wait_overlay_open "$E2E_PATTERN" "the one monitor left, frozen" 500 400
e2e_driver mouse-drag 700 500 1001 701 || e2e_fail "cannot drag"
e2e_driver mouse-dblclick 850 600 || e2e_fail "cannot double-click"
e2e_driver press-button 提示 no || e2e_fail "no question to answer 否"
e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "the overlay stayed after 否"
summary=$(e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | tr '\n' ' ') ||
    e2e_fail "no bitmap on the clipboard"
[[ $summary == "width=299 height=199 bits=24 " ]] || e2e_fail "the clipboard bitmap is $summary, expected 299x199"
e2e_pattern_crop "$E2E_DIR/expected-copy.png" 701 501 299 199
differing=$(e2e_image_difference "$E2E_DIR/clipboard.bmp" "$E2E_DIR/expected-copy.png")
[[ $differing == 0 ]] || e2e_fail "the region copied after the layout changed differs in $differing pixels"

# ---- and back --------------------------------------------------------------------
switch_layout "$TWO"
open_overlay
third=$(overlay_covering 0 0 1824 768)
[[ $third != "$second" ]] || e2e_fail "the overlay's window was not made again when the monitor came back"
e2e_black_off_monitors "$E2E_PATTERN" "$E2E_DIR/frozen-two-again.png"
e2e_wait_overlay_open "$E2E_DIR/frozen-two-again.png" "both monitors frozen once the second came back" 1400 300
close_overlay
e2e_expect_running
