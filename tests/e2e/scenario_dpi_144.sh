#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The overlay at 150 %: with LogPixels 144 in the prefix (both the user's and
# the machine's value, set while the Wine server is stopped) every size of
# the overlay is 1.5 times its size at 96 dpi, measured on the same screen
# and rectangle first at 96 dpi: the toolbar's buttons, how far from the
# outline a press still takes an edge (4 px, 6 px at 144 dpi), the size
# label's height and the magnifier; and a copied rectangle is still exact,
# with marks cut by its edges as the overlay shows them.
# Wine gives every monitor the same DPI, so mixed DPI stays unit-tested.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin dpi_144
e2e_make_app_dir
# No balloon: one would cover what is measured.
printf '[system]\nnotify=0\n' | e2e_write_config
mkdir -p "$E2E_DIR/shots"

# The outline dragged from 200,250 to 601,451: 399x199 pixels at 201,251.
readonly OUTLINE_LEFT=200 OUTLINE_TOP=250 OUTLINE_RIGHT=600 OUTLINE_BOTTOM=450
readonly LEFT=201 TOP=251 WIDTH=399 HEIGHT=199
readonly MIDDLE_Y=350
# Where the pointer stands while the magnifier is measured.
readonly POINTER_X=300 POINTER_Y=300

open_overlay() { must "no overlay appeared" e2e_open_overlay ctrl+q; }
closed() { must "$1: the overlay stayed" e2e_driver wait-hidden '' MorrowlinOverlay; }
# With the clipboard emptied, so that only what this overlay copies is found.
open_with_rectangle() {
    must "cannot empty the clipboard" e2e_driver clipboard-clear
    open_overlay
    must "cannot drag the rectangle" e2e_driver mouse-drag "$OUTLINE_LEFT" "$OUTLINE_TOP" $((OUTLINE_RIGHT + 1)) $((OUTLINE_BOTTOM + 1))
}
shot() { must "cannot take a screenshot" e2e_screenshot "$1"; }
# "WIDTH HEIGHT" of the toolbar button named NAME.
button_size() {
    e2e_driver child-rect Form1 MorrowlinOverlay "$1" | tr -d '\r' |
        sed -nE 's/^(width|height)=([0-9]+)$/\2/p' | tr '\n' ' '
}
# The clipboard's bitmap is the screen's W x H pixels at X,Y.
expect_copy_exact() {
    local x=$1 y=$2 w=$3 h=$4 what=$5 summary differing
    summary=$(e2e_driver clipboard-dib "$E2E_DIR/copy.bmp" | tr -d '\r' | tr '\n' ' ') || e2e_fail "$what: no bitmap on the clipboard"
    [[ $summary == "width=$w height=$h bits=24 " ]] || e2e_fail "$what: the clipboard bitmap is $summary, expected ${w}x$h"
    differing=$(e2e_check region-diff "$E2E_PATTERN" "$x" "$y" "$E2E_DIR/copy.bmp") || e2e_fail "$what: cannot compare"
    [[ $differing == 0 ]] || e2e_fail "$what: the copy differs from the screen in $differing pixels"
}
# A drag from OFFSET pixels right of the rectangle's right outline 30 px
# further right, then Enter: sets pressed_width to the width copied, the
# width grown by 30 when the press took the edge (the copy is checked
# exact then), a new rectangle's otherwise.
press_beside() {
    local offset=$1 summary
    open_with_rectangle
    must "cannot drag beside the edge" e2e_driver mouse-drag $((OUTLINE_RIGHT + offset)) "$MIDDLE_Y" $((OUTLINE_RIGHT + offset + 30)) $((MIDDLE_Y + 40))
    must "cannot press Enter" e2e_driver hotkey enter
    closed "Enter"
    summary=$(e2e_driver clipboard-dib "$E2E_DIR/copy.bmp" | tr -d '\r') || e2e_fail "no bitmap on the clipboard"
    pressed_width=$(sed -n 's/^width=//p' <<<"$summary")
    if ((pressed_width == WIDTH + 30)); then
        expect_copy_exact "$LEFT" "$TOP" "$pressed_width" "$HEIGHT" "the rectangle resized by a press $offset px beside it"
    fi
}

# Steps, lines and pen dots cut by each edge of the rectangle (pressed 7 px
# inside, beyond the reach of the edge at either DPI): the copy holds what
# the overlay shows inside the rectangle, pixel for pixel, where the picture
# draws them partly above or left of its first pixel too.
expect_cut_marks_as_shown() {
    local suffix=$1 right=$((LEFT + WIDTH - 1)) bottom=$((TOP + HEIGHT - 1)) key point x y differing
    open_with_rectangle
    must "cannot choose the steps" e2e_driver hotkey n
    for point in "$((LEFT + 7)) $MIDDLE_Y" "400 $((TOP + 7))" "$((right - 7)) $MIDDLE_Y" "400 $((bottom - 7))"; do
        read -r x y <<<"$point"
        must "cannot place a step at $point" e2e_driver mouse-click "$x" "$y"
    done
    must "cannot choose the line" e2e_driver hotkey l
    must "cannot draw a line over the top edge" e2e_driver mouse-drag 300 $((TOP + 20)) 320 $((TOP - 30))
    must "cannot draw a line over the left edge" e2e_driver mouse-drag $((LEFT + 20)) 300 $((LEFT - 30)) 320
    must "cannot choose the pen" e2e_driver hotkey p
    must "cannot put a dot by the top edge" e2e_driver mouse-click 500 $((TOP + 7))
    must "cannot move the pointer away" e2e_driver mouse-move 900 700
    e2e_sync
    sleep 1
    shot "$E2E_DIR/cut-$suffix.ppm"
    must "cannot press Enter" e2e_driver hotkey enter
    closed "Enter with marks cut by the edges"
    must "no bitmap on the clipboard" e2e_driver clipboard-dib "$E2E_DIR/cut-$suffix.bmp" >/dev/null
    differing=$(e2e_check region-diff "$E2E_DIR/cut-$suffix.ppm" "$LEFT" "$TOP" "$E2E_DIR/cut-$suffix.bmp") ||
        e2e_fail "cannot compare the overlay with the copy at $suffix"
    [[ $differing == 0 ]] ||
        e2e_fail "at $suffix the overlay showed marks cut by the edges otherwise than it copied them: $differing pixels differ (shown: $E2E_DIR/cut-$suffix.ppm, copied: $E2E_DIR/cut-$suffix.bmp)"
}

# Measures the overlay at the prefix's DPI into the variables named with
# SUFFIX: button (W H), grab (the farthest press that takes the edge), label
# height, magnifier (W H); keeps a screenshot of the rectangle with its
# toolbar as shots/overlay-SUFFIX.png.
measure() {
    local suffix=$1 reach=0 offset label magnifier button
    e2e_start_program

    # The magnifier beside the pointer while nothing is chosen.
    open_overlay
    must "cannot move the pointer" e2e_driver mouse-move "$POINTER_X" "$POINTER_Y"
    e2e_sync
    shot "$E2E_DIR/magnifier-$suffix.ppm"
    must "cannot leave the overlay" e2e_driver hotkey esc
    closed "Esc"
    # Its white frame starts right of and below the pointer by its offset:
    # the first white pixel along the diagonal is its corner.
    local corner x y
    corner=$(e2e_check distance-to "$E2E_DIR/magnifier-$suffix.ppm" "$POINTER_X" "$POINTER_Y" 1 1 ffffff)
    ((corner > 0)) || e2e_fail "no magnifier below and right of the pointer at $suffix (screen: $E2E_DIR/magnifier-$suffix.ppm)"
    x=$((POINTER_X + corner)) y=$((POINTER_Y + corner))
    magnifier="$(e2e_check run-length "$E2E_DIR/magnifier-$suffix.ppm" "$x" "$y" 1 0)"
    magnifier+=" $(e2e_check run-length "$E2E_DIR/magnifier-$suffix.ppm" "$x" "$y" 0 1)"

    # The rectangle with its label and toolbar; the buttons are measured as
    # windows, the label on the screen (its panel's column at the outline's
    # left, up from just above the outline).
    open_with_rectangle
    must "cannot move the pointer away" e2e_driver mouse-move 900 700
    e2e_sync
    button=$(button_size 复制)
    shot "$E2E_DIR/rectangle-$suffix.ppm"
    label=$(e2e_check run-length "$E2E_DIR/rectangle-$suffix.ppm" "$OUTLINE_LEFT" $((OUTLINE_TOP - 4)) 0 -1)
    must "cannot keep the screenshot" e2e_check save-as "$E2E_DIR/rectangle-$suffix.ppm" "$E2E_DIR/shots/overlay-$suffix.png"
    must "cannot press Enter" e2e_driver hotkey enter
    closed "Enter"
    expect_copy_exact "$LEFT" "$TOP" "$WIDTH" "$HEIGHT" "the rectangle at $suffix"
    expect_cut_marks_as_shown "$suffix"

    # How far right of the outline a press still takes the right edge.
    for offset in 4 5 6 7; do
        press_beside "$offset"
        ((pressed_width == WIDTH + 30)) && reach=$offset
    done
    e2e_stop_program

    printf -v "button_$suffix" '%s' "$button"
    printf -v "grab_$suffix" '%s' "$reach"
    printf -v "label_$suffix" '%s' "$label"
    printf -v "magnifier_$suffix" '%s' "$magnifier"
    e2e_log "at $suffix: button $button, grab $reach, label height $label, magnifier $magnifier"
}

measure 96dpi

# 144 dpi: both values, written while no Wine process of the prefix runs on.
for key in 'HKCU\Control Panel\Desktop' 'HKLM\System\CurrentControlSet\Hardware Profiles\Current\Software\Fonts'; do
    timeout 60 wine reg add "$key" /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1 || e2e_fail "cannot set LogPixels under $key"
done
timeout 30 wineserver -k 2>/dev/null
timeout 30 wineserver -w 2>/dev/null
measure 144dpi

read -r bw96 bh96 <<<"$button_96dpi"
read -r bw144 bh144 <<<"$button_144dpi"
((bw96 == 28 && bh96 == 28)) || e2e_fail "at 96 dpi a button is ${bw96}x$bh96, expected 28x28"
((bw144 == 42 && bh144 == 42)) || e2e_fail "at 144 dpi a button is ${bw144}x$bh144, expected 42x42"
((grab_96dpi == 4 && grab_144dpi == 6)) ||
    e2e_fail "a press takes the edge up to $grab_96dpi px away at 96 dpi and $grab_144dpi px at 144 dpi, expected 4 and 6"
read -r mw96 mh96 <<<"$magnifier_96dpi"
read -r mw144 mh144 <<<"$magnifier_144dpi"
((mw144 * 2 == mw96 * 3 && mh144 * 2 == mh96 * 3)) ||
    e2e_fail "the magnifier is ${mw96}x$mh96 at 96 dpi and ${mw144}x$mh144 at 144 dpi, not 1.5 times"
# The label's letters come from the font, whose heights round to whole
# pixels: within a pixel of 1.5 times.
((label_144dpi * 2 >= label_96dpi * 3 - 2 && label_144dpi * 2 <= label_96dpi * 3 + 2)) ||
    e2e_fail "the size label is $label_96dpi px high at 96 dpi and $label_144dpi px at 144 dpi, not 1.5 times"
if [[ -n ${E2E_SAVE_DPI_SCREENSHOTS:-} ]]; then
    cp "$E2E_DIR/shots/overlay-96dpi.png" "$E2E_DIR/shots/overlay-144dpi.png" "$E2E_SAVE_DPI_SCREENSHOTS/"
fi
