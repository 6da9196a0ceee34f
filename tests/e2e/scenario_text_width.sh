#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the overlay shows is what is taken, also for a text made wider after
# it was written: a text mark typed, let go, selected again and given the
# widest width by 粗细 twice shows on the overlay exactly as Enter copies it,
# and the copy holds all of the wider text.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin text_width
e2e_make_app_dir
# No balloon: one in the frozen screen would be part of the pictures compared.
printf '[system]\nnotify=0\n' | e2e_write_config
e2e_start_program

# The outline dragged from 100,100 to 501,401 holds 399x299 pixels at 101,101.
readonly LEFT=101 TOP=101 WIDTH=399 HEIGHT=299 TEXT='截图 Text 123'
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/before.ppm"
must "cannot cut the region from the screenshot" \
    e2e_check crop "$E2E_DIR/before.ppm" "$LEFT" "$TOP" "$WIDTH" "$HEIGHT" "$E2E_DIR/frozen.ppm"

closed() { must "$1: the overlay stayed" e2e_driver wait-hidden '' MorrowlinOverlay; }
# An overlay with the region chosen and TEXT written at 150,150; the tool let
# go and the text selected again.
open_with_text() {
    must "cannot empty the clipboard" e2e_driver clipboard-clear
    must "no overlay appeared" e2e_open_overlay ctrl+q
    must "cannot drag the region" e2e_driver mouse-drag 100 100 501 401
    must "cannot choose the text tool" e2e_driver hotkey t
    must "cannot click with the text tool" e2e_driver mouse-click 150 150
    must "cannot type the text" e2e_driver type-text "$TEXT"
    must "cannot end the text" e2e_driver hotkey ctrl+enter esc
    must "cannot select the text" e2e_driver mouse-click 158 158
}
# Enter, then the clipboard's bitmap saved as FILE.
copy_to() {
    local summary
    must "$2: cannot press Enter" e2e_driver hotkey enter
    closed "$2: Enter"
    summary=$(e2e_driver clipboard-dib "$1" | tr -d '\r' | tr '\n' ' ') || e2e_fail "$2: no bitmap on the clipboard"
    [[ $summary == "width=$WIDTH height=$HEIGHT bits=24 " ]] ||
        e2e_fail "$2: the clipboard bitmap is $summary, expected ${WIDTH}x$HEIGHT"
}
# "LEFT TOP RIGHT BOTTOM" (in the region) of what a copy changed of the frozen screen.
changed_box() { e2e_check changed-box "$E2E_DIR/frozen.ppm" "$1"; }

# The text as written, at the thinnest width.
open_with_text
copy_to "$E2E_DIR/thin.bmp" "the text as written"
read -r _ _ thin_right thin_bottom <<<"$(changed_box "$E2E_DIR/thin.bmp")"
[[ -n $thin_right ]] || e2e_fail "the text changed nothing of the picture (copy: $E2E_DIR/thin.bmp)"

# Selected again, 粗细 twice, let go: the screen shows what Enter copies.
open_with_text
must "no 粗细 button" e2e_driver click-child Form1 MorrowlinOverlay 粗细
must "no 粗细 button" e2e_driver click-child Form1 MorrowlinOverlay 粗细
must "cannot let the text go" e2e_driver mouse-click 450 380 right
must "cannot move the mouse away" e2e_driver mouse-move 700 600
e2e_sync
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/shown.ppm"
copy_to "$E2E_DIR/wide.bmp" "the text made wider"
read -r _ _ wide_right wide_bottom <<<"$(changed_box "$E2E_DIR/wide.bmp")"
((wide_right > thin_right + 20 && wide_bottom > thin_bottom + 5)) ||
    e2e_fail "the wider text reaches $wide_right,$wide_bottom in the copy, the thin one $thin_right,$thin_bottom (copies: $E2E_DIR/wide.bmp, $E2E_DIR/thin.bmp)"
differing=$(e2e_check region-diff "$E2E_DIR/shown.ppm" "$LEFT" "$TOP" "$E2E_DIR/wide.bmp") ||
    e2e_fail "cannot compare the overlay with the copy"
[[ $differing == 0 ]] ||
    e2e_fail "the overlay showed the wider text otherwise than Enter copied it: $differing pixels differ (shown: $E2E_DIR/shown.ppm, copied: $E2E_DIR/wide.bmp)"
e2e_expect_running
