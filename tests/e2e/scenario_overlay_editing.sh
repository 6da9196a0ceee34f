#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The overlay selects exactly: a window under the pointer is offered and taken
# with a click (Tab: the control inside it), Enter copies it as 否 would; a
# drawn rectangle is adjusted by a corner, a move, arrows, Ctrl+arrows and
# Shift+arrows; C copies the colour under the pointer as text; the screen is
# dimmed outside the rectangle and exact inside; the toolbar's 复制 button is
# found by its name; Ctrl+S saves; the double-click question still comes.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin overlay_editing
e2e_make_app_dir
e2e_start_program

# Notepad's caret would blink between the screenshot and the frozen screen.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1
(exec wine notepad) >"$E2E_DIR/notepad.log" 2>&1 &
e2e_on_cleanup kill "$!"
must "cannot place Notepad" e2e_driver move-window '' Notepad 200 150 400 300
e2e_sync
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/before.ppm"

# The clipboard's bitmap equals the screen before the overlay at X Y W H.
expect_clipboard() {
    local x=$1 y=$2 w=$3 h=$4 what=$5 summary differing
    summary=$(e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | tr '\n' ' ') ||
        e2e_fail "$what: no bitmap on the clipboard"
    [[ $summary == "width=$w height=$h bits=24 " ]] || e2e_fail "$what: the clipboard bitmap is $summary, expected ${w}x$h"
    must "$what: cannot cut the frozen screen" e2e_check crop "$E2E_DIR/before.ppm" "$x" "$y" "$w" "$h" "$E2E_DIR/expected.ppm"
    differing=$(e2e_image_difference "$E2E_DIR/clipboard.bmp" "$E2E_DIR/expected.ppm")
    [[ $differing == 0 ]] || e2e_fail "$what: the clipboard differs from the frozen screen in $differing pixels"
}
open_overlay() { e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"; }
closed() { e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "$1: the overlay stayed"; }
# The rectangle remembered in config.ini, as the picture inside its outline.
remembered() {
    local l t w h
    read -r l t w h <<<"$(e2e_config_values l t w h)"
    echo "$((l / 15 + 1)) $((t / 15 + 1)) $((w / 15 - 2)) $((h / 15 - 2))"
}

# Hovered and clicked, Enter: Notepad's rectangle.
open_overlay
must "cannot move the mouse" e2e_driver mouse-move 400 300
e2e_sync
mkdir -p "$E2E_DIR/shots"
import -window root "$E2E_DIR/shots/overlay-candidate.png"
must "cannot click" e2e_driver mouse-click 400 300
must "cannot press Enter" e2e_driver hotkey enter
closed "Enter on a window"
expect_clipboard 200 150 400 300 "the window clicked"

# Tab: the control under the pointer inside it (its edit box), smaller.
open_overlay
e2e_driver mouse-move 400 300
e2e_driver hotkey tab
e2e_driver mouse-click 400 300
e2e_driver hotkey enter
closed "Enter on a control"
read -r x y w h <<<"$(remembered)"
((x >= 200 && y >= 150 && w < 400 && h < 300 && x + w <= 600 && y + h <= 450)) ||
    e2e_fail "Tab took $x,$y ${w}x$h, not a control inside Notepad"
expect_clipboard "$x" "$y" "$w" "$h" "the control clicked after Tab"

# Drawn, a corner dragged, moved, nudged by keys.
open_overlay
must "cannot drag" e2e_driver mouse-drag 650 100 851 251
read -r x y w h <<<"$(e2e_driver mouse-pos | tr -d '\r') 0 0"
e2e_driver hotkey ctrl+c
closed "Ctrl+C"
read -r x0 y0 w0 h0 <<<"$(remembered)"
expect_clipboard "$x0" "$y0" "$w0" "$h0" "the drawn rectangle"
open_overlay
e2e_driver mouse-drag 650 100 851 251
# The bottom-right corner 30 px further, the whole 10 px left, then keys.
e2e_driver mouse-drag $((x0 + w0)) $((y0 + h0)) $((x0 + w0 + 30)) $((y0 + h0 + 30))
e2e_driver mouse-drag $((x0 + 40)) $((y0 + 40)) $((x0 + 30)) $((y0 + 40))
e2e_driver hotkey down down ctrl+right ctrl+right ctrl+right shift+up
e2e_driver hotkey enter
closed "Enter after adjusting"
read -r x y w h <<<"$(remembered)"
# Moved 10 left and 2 down; 30 wider and higher by the corner, 3 wider by
# Ctrl+Right; Shift+Up takes the top 1 px in.
[[ "$x $y $w $h" == "$((x0 - 10)) $((y0 + 3)) $((w0 + 33)) $((h0 + 29))" ]] ||
    e2e_fail "adjusted to $x $y $w $h from $x0 $y0 $w0 $h0"
expect_clipboard "$x" "$y" "$w" "$h" "the adjusted rectangle"

# C over a known pixel: its colour as text.
open_overlay
e2e_driver mouse-move 700 500
e2e_sync
e2e_driver hotkey c
closed "C"
expected_colour=#$(e2e_check pixel "$E2E_DIR/before.ppm" 700 500)
copied=$(e2e_driver clipboard-text 2>/dev/null | tr -d '\r')
[[ ${copied^^} == "${expected_colour^^}" ]] || e2e_fail "C copied '$copied', the pixel is $expected_colour"

# Dimmed outside, exact inside; the toolbar's 复制 by its name.
open_overlay
e2e_driver mouse-drag 100 300 301 451
e2e_driver mouse-move 900 700
e2e_sync
sleep 1
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/dimmed.ppm"
inside=$(e2e_check pixel "$E2E_DIR/dimmed.ppm" 200 380)
want_inside=$(e2e_check pixel "$E2E_DIR/before.ppm" 200 380)
[[ -n $inside && $inside == "$want_inside" ]] || e2e_fail "inside the rectangle $inside, not the frozen $want_inside"
must "cannot dim the frozen screen" e2e_check dim "$E2E_DIR/before.ppm" "$E2E_DIR/before-dimmed.ppm" 153
outside=$(e2e_check pixel "$E2E_DIR/dimmed.ppm" 500 600)
want_outside=$(e2e_check pixel "$E2E_DIR/before-dimmed.ppm" 500 600)
[[ -n $outside && $outside == "$want_outside" ]] ||
    e2e_fail "outside: $outside, not the frozen $(e2e_check pixel "$E2E_DIR/before.ppm" 500 600) dimmed 40 % ($want_outside)"
must "no 复制 button" e2e_driver child-rect Form1 MorrowlinOverlay 复制 >/dev/null
e2e_driver mouse-move 250 420
e2e_sync
import -window root "$E2E_DIR/shots/overlay-editing.png"
must "cannot click 复制" e2e_driver click-child Form1 MorrowlinOverlay 复制
closed "复制"
read -r x y w h <<<"$(remembered)"
expect_clipboard "$x" "$y" "$w" "$h" "复制"

# Ctrl+S saves through the dialog.
open_overlay
e2e_driver mouse-drag 100 300 301 451
e2e_driver hotkey ctrl+s
out=$E2E_DIR/out
mkdir -p "$out"
must "Ctrl+S showed no save dialog" e2e_driver save-dialog "$(e2e_winpath "$out/saved.bmp")" >/dev/null
e2e_wait_for "$E2E_WAIT_SECONDS" "the saved file" test -s "$out/saved.bmp"
closed "Ctrl+S"

# The double-click question, answered 取消, keeps the overlay.
open_overlay
e2e_driver mouse-drag 100 300 301 451
e2e_driver mouse-dblclick 200 380
must "a double-click asked nothing" e2e_driver wait-dialog 提示 >/dev/null
e2e_driver press-button 提示 cancel
e2e_sync
e2e_driver window-info '' MorrowlinOverlay | grep -qx visible=1 || e2e_fail "取消 closed the overlay"
e2e_driver hotkey esc
closed "Esc"
e2e_expect_running
