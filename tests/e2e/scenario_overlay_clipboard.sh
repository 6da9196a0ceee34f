#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# No in the overlay's question empties the clipboard, puts the region inside
# the red outline there as a 24-bit CF_DIB and as the same picture under the
# registered format "PNG", stores the selection in config.ini and closes the
# overlay; the overlay opens with the remembered selection unseen, and an
# unseen rectangle is no target for a double-click until it is drawn. While
# another program holds the clipboard
# nothing is lost: the overlay stays, and the old clipboard text with it.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin overlay_clipboard
e2e_make_app_dir
# The remembered selection: 400x300 pixels at 101,101 inside its outline.
e2e_write_config <<'INI'
[system]
l=1500
t=1500
w=6030
h=4530
INI
e2e_start_program

# Checks the clipboard: only the bitmap and the PNG of W x H pixels cut from
# the pattern at X,Y, read while the program still runs.
expect_clipboard_region() {
    local x=$1 y=$2 w=$3 h=$4 summary formats differing
    summary=$(e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | tr '\n' ' ') ||
        e2e_fail "no bitmap on the clipboard"
    [[ $summary == "width=$w height=$h bits=24 " ]] || e2e_fail "the clipboard bitmap is $summary, expected ${w}x$h, 24 bits"
    e2e_pattern_crop "$E2E_DIR/expected.png" "$x" "$y" "$w" "$h"
    differing=$(e2e_image_difference "$E2E_DIR/clipboard.bmp" "$E2E_DIR/expected.png")
    [[ $differing == 0 ]] || e2e_fail "the clipboard bitmap differs from the region in $differing pixels"
    must "no PNG on the clipboard" e2e_driver clipboard-png "$E2E_DIR/clipboard.png" >/dev/null
    must "the clipboard's PNG has no PNG signature" e2e_is_png "$E2E_DIR/clipboard.png"
    differing=$(e2e_image_difference "$E2E_DIR/clipboard.png" "$E2E_DIR/expected.png")
    [[ $differing == 0 ]] || e2e_fail "the clipboard PNG differs from the region in $differing pixels"
    formats=$(e2e_driver clipboard-formats | tr -d '\r')
    if grep -Eq '^(1|7|13) ' <<<"$formats"; then
        e2e_fail "text is still on the clipboard beside the bitmap: $(tr '\n' ',' <<<"$formats")"
    fi
}

open_overlay() {
    must "no overlay appeared" e2e_open_overlay ctrl+q
}

# Double-clicks at X,Y and answers 否.
answer_no() {
    must "cannot double-click" e2e_driver mouse-dblclick "$1" "$2"
    must "no question to answer 否" e2e_driver press-button 提示 no
}

must "cannot put text on the clipboard" e2e_driver clipboard-set-text "stale text"
open_overlay
e2e_wait_overlay_open "$E2E_PATTERN" "the frozen screen without an outline" 600 600
# With nothing shown, the first click of a double-click takes what the
# pointer is over (here the monitor) and the question asks about that;
# 取消 drops it again.
must "cannot double-click" e2e_driver mouse-dblclick 300 250
must "a double-click on the monitor asked nothing" e2e_driver press-button 提示 cancel
must "cannot drag" e2e_driver mouse-drag 100 100 502 402
answer_no 300 250
must "the overlay stayed after 否" e2e_driver wait-hidden '' MorrowlinOverlay
expect_clipboard_region 101 101 400 300
e2e_wait_config "l=1500 t=1500 w=6030 h=4530" l t w h

# Another program holds the clipboard while 否 is answered.
must "cannot put text on the clipboard" e2e_driver clipboard-set-text "kept text"
e2e_driver clipboard-hold "$(e2e_winpath "$E2E_DIR/release")" >"$E2E_DIR/hold.out" &
holder=$!
e2e_wait_for "$E2E_WAIT_SECONDS" "the clipboard to be held" grep -qs held "$E2E_DIR/hold.out"
open_overlay
must "cannot drag" e2e_driver mouse-drag 550 450 750 601
answer_no 650 500
# Said over the overlay, which is there again once the message is closed.
must "a held clipboard was met with no word" e2e_driver wait-dialog 提示 >/dev/null
message=$(e2e_driver dialog-text 提示 | tr -d '\r')
[[ $message == '剪贴板被其他程序占用，请稍后再试' ]] || e2e_fail "a held clipboard was told as '$message'"
must "cannot close the message" e2e_driver press-button 提示 ok
e2e_sync
e2e_driver window-info '' MorrowlinOverlay | grep -qx visible=1 || e2e_fail "the overlay closed though nothing was copied"
e2e_wait_config "l=1500 t=1500 w=6030 h=4530" l t w h
touch "$E2E_DIR/release"
must "the driver holding the clipboard failed" wait "$holder"
e2e_driver clipboard-formats | tr -d '\r' | grep -q '^13 ' || e2e_fail "the clipboard text was lost"

answer_no 650 500
must "the overlay stayed after 否" e2e_driver wait-hidden '' MorrowlinOverlay
expect_clipboard_region 551 451 198 149
e2e_wait_config "l=8250 t=6750 w=3000 h=2265" l t w h
e2e_expect_running
