#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The overlay hotkey freezes the screen: the overlay shows the screen as it was
# at the press, also after the live screen changes, and a second press opens
# no second overlay. Dragging from outside the rectangle draws a one-pixel red
# outline exactly where dragged, the screen dimmed around it; a click inside
# it keeps it. Cancel in the question drops the rectangle and leaves the
# overlay topmost. No copies the region of the frozen screen, not of the live
# one.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin overlay_screen
e2e_make_app_dir
e2e_start_program
e2e_expect_screen "$E2E_PATTERN" "the test pattern"

overlay_count() { e2e_driver window-list | grep -c ' class=MorrowlinOverlay '; }

e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"
info=$(e2e_driver window-info '' MorrowlinOverlay)
for field in title=Form1 left=0 top=0 width=1024 height=768 topmost=1; do
    grep -qx "$field" <<<"$info" || e2e_fail "the overlay lacks $field: $info"
done
e2e_wait_overlay_open "$E2E_PATTERN" "the frozen screen" 600 600

# The live screen changes below the overlay; the overlay keeps showing the old one.
must "cannot make the negated picture" e2e_check negate "$E2E_PATTERN" "$E2E_DIR/negated.png"
display -window root "$E2E_DIR/negated.png" 2>/dev/null
e2e_wait_overlay_open "$E2E_PATTERN" "the frozen screen after the live screen changed" 600 600

e2e_driver hotkey ctrl+q || e2e_fail "cannot press CTRL+Q again"
e2e_sync
[[ $(overlay_count) == 1 ]] || e2e_fail "CTRL+Q with the overlay open made $(overlay_count) overlays"

# Drags in turn: from, to, and the outline's corner pixels they must leave on
# the screen (dimmed outside, exact inside; the handles, the size label and
# the toolbar, whose glyphs are the font's, left out), or "same" for a click
# inside the rectangle, which keeps it.
expected=$E2E_PATTERN
while read -r x1 y1 x2 y2 outline; do
    if [[ $outline == same ]]; then
        e2e_driver mouse-click "$x1" "$y1" || e2e_fail "cannot click at $x1,$y1"
        e2e_sync
        e2e_expect_screen "$expected" "the rectangle after a click inside it at $x1,$y1"
    else
        e2e_driver mouse-drag "$x1" "$y1" "$x2" "$y2" || e2e_fail "cannot drag from $x1,$y1 to $x2,$y2"
        read -r l t r b <<<"${outline//,/ }"
        e2e_draw_overlay_selection "$E2E_PATTERN" "$E2E_DIR/outline-$l-$t.png" "$l" "$t" "$r" "$b"
        expected=$E2E_DIR/outline-$l-$t.png
        e2e_wait_screen "$expected" "a red outline from $l,$t to $r,$b after dragging from $x1,$y1 to $x2,$y2"
    fi
done <<'DRAGS'
200 150 520 390 200,150,519,389
360 300 360 300 same
600 450 801 601 600,450,800,600
DRAGS

e2e_driver mouse-dblclick 700 520 || e2e_fail "cannot double-click"
e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "a double-click in the rectangle asked nothing"
question=$(e2e_driver dialog-text 提示)
expected_question=$(printf '%s\r\n%s\r\n%s\r\n%s' '要保存图片吗？' '选择“是”将保存到文件并退出程序' \
    '选择“否”将保存到剪切板并退出程序' '选择“取消”将返回程序重新选择')
[[ $question == "$expected_question" ]] || e2e_fail "the question reads: $(od -c <<<"$question")"
e2e_driver press-button 提示 cancel || e2e_fail "cannot answer 取消"
e2e_sync
info=$(e2e_driver window-info '' MorrowlinOverlay)
grep -qx visible=1 <<<"$info" && grep -qx topmost=1 <<<"$info" || e2e_fail "after 取消 the overlay is not open and topmost: $info"
# 取消 drops the rectangle: the overlay is back to choosing.
E2E_SCREEN_MASK=()
e2e_wait_overlay_open "$E2E_PATTERN" "the frozen screen without the outline after 取消" 600 600


# A new rectangle, copied: the pixels are the frozen screen's.
e2e_driver mouse-drag 100 300 301 451 || e2e_fail "cannot drag"
e2e_draw_overlay_selection "$E2E_PATTERN" "$E2E_DIR/outline-last.png" 100 300 300 450
e2e_wait_screen "$E2E_DIR/outline-last.png" "a red outline from 100,300 to 300,450"
e2e_driver mouse-dblclick 200 375 || e2e_fail "cannot double-click"
e2e_driver press-button 提示 no || e2e_fail "cannot answer 否"
e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "the overlay stayed after 否"
summary=$(e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | tr '\n' ' ') || e2e_fail "no bitmap on the clipboard"
[[ $summary == "width=199 height=149 bits=24 " ]] || e2e_fail "the clipboard bitmap is $summary, expected 199x149 24 bits"
e2e_pattern_crop "$E2E_DIR/expected-region.png" 101 301 199 149
differing=$(e2e_image_difference "$E2E_DIR/clipboard.bmp" "$E2E_DIR/expected-region.png")
[[ $differing == 0 ]] || e2e_fail "the copied region differs from the frozen screen in $differing pixels ($E2E_DIR/clipboard.bmp)"
e2e_wait_config "l=1500 t=4500 w=3015 h=2265" l t w h
E2E_SCREEN_MASK=()
# The live screen really had changed meanwhile.
e2e_wait_screen "$E2E_DIR/negated.png" "the changed live screen once the overlay is gone"
e2e_expect_running
