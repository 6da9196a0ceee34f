#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 长截图 of a page taller than its view, below a header that stays: scrolled
# to its end by the user's wheel and by 自动滚动, each copied with Enter from
# the result window, the clipboard holds the header once and every row of
# the page, pixel for pixel; 取消 (Esc) leaves nothing on the clipboard; a
# jump farther than the view is told on the bar. The whole monitor, which
# leaves the bar room only inside it, is taken down to just above the bar,
# and joins as any rectangle does. With E2E_LONG_SHOTS set to
# a folder, the border and bar during a capture and the result window are
# saved there as long-bar.png and long-result.png.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin long_capture
[[ -n ${E2E_TALL_PAGE:-} && -f $E2E_TALL_PAGE ]] || e2e_fail "no tall page program at ${E2E_TALL_PAGE:-}"
e2e_make_app_dir
e2e_start_program

# The page's window (tall_page.cpp): 300 x 400 at 200,150, a header of 40
# rows, a page of 1500 rows, 40 rows a notch.
readonly PAGE_TITLE="Tall page" PAGE_CLASS=MorrowlinTallPage
readonly BAR=长截图 BAR_CLASS=MorrowlinLongBar RESULT=长截图结果 RESULT_CLASS=MorrowlinLongResult
readonly START_SIZE="300 × 400" WHOLE_SIZE="300 × 1540"

(cd "$E2E_DIR" && wine "$E2E_TALL_PAGE" --write "$(e2e_winpath "$E2E_DIR/expected.bmp")") >>"$E2E_DIR/page.log" 2>&1 ||
    e2e_fail "the tall page did not write the expected picture"

start_page() {
    (cd "$E2E_DIR" && exec wine "$E2E_TALL_PAGE") >>"$E2E_DIR/page.log" 2>&1 &
    must "the tall page did not show" e2e_driver wait-visible "$PAGE_TITLE" "$PAGE_CLASS"
}
stop_page() {
    must "cannot close the tall page" e2e_driver close-window "$PAGE_TITLE" "$PAGE_CLASS"
    must "the tall page stayed" e2e_driver wait-no-window "$PAGE_TITLE" "$PAGE_CLASS"
}

shot() {
    [[ -n ${E2E_LONG_SHOTS:-} ]] || return 0
    mkdir -p "$E2E_LONG_SHOTS"
    import -window root -depth 8 "$E2E_LONG_SHOTS/$1" || e2e_log "no screenshot $1"
}

# The overlay, the page's window chosen by its outline, 长截图 (Ctrl+L), and
# the bar with the first take.
start_long_capture() {
    must "$1: no overlay appeared" e2e_open_overlay ctrl+q
    must "$1: cannot drag" e2e_driver mouse-drag 199 149 501 551
    must "$1: cannot press Ctrl+L" e2e_driver hotkey ctrl+l
    must "$1: the overlay stayed after Ctrl+L" e2e_driver wait-hidden '' MorrowlinOverlay
    must "$1: no bar" e2e_driver wait-visible "$BAR" "$BAR_CLASS"
    must "$1: the bar does not show the first take" e2e_driver wait-text "$BAR" Static#0 "$START_SIZE"
}

# Enter ends the capture, Enter in the result window copies it; the
# clipboard's bitmap must be the whole page.
copy_and_compare() {
    local what=$1 summary differing
    must "$what: Enter did not end the capture" e2e_driver hotkey enter
    must "$what: no result window" e2e_driver wait-visible "$RESULT" "$RESULT_CLASS"
    must "$what: the bar stayed" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
    e2e_sync
    [[ $what == wheel ]] && shot long-result.png
    must "$what: cannot press Enter in the result" e2e_driver hotkey enter
    must "$what: the result window stayed after Enter" e2e_driver wait-no-window "$RESULT" "$RESULT_CLASS"
    summary=$(e2e_driver clipboard-dib "$E2E_DIR/$what.bmp" | tr -d '\r' | tr '\n' ' ') ||
        e2e_fail "$what: no bitmap on the clipboard"
    [[ $summary == "width=300 height=1540 bits=24 " ]] || e2e_fail "$what: the clipboard holds $summary"
    differing=$(e2e_image_difference "$E2E_DIR/$what.bmp" "$E2E_DIR/expected.bmp")
    [[ $differing == 0 ]] || e2e_fail "$what: the long picture differs from the page in $differing pixels"
}

# The user's way: the wheel over the page, a notch at a time.
start_page
must "cannot empty the clipboard" e2e_driver clipboard-clear
start_long_capture wheel
must "cannot click the page" e2e_driver mouse-click 350 170
for notch in $(seq 1 32); do
    must "cannot turn the wheel" e2e_driver mouse-wheel 350 350 -1
    sleep 0.1
    [[ $notch == 12 ]] && shot long-bar.png
done
must "the wheel's scrolling was not joined" e2e_driver wait-text "$BAR" Static#0 "$WHOLE_SIZE"
copy_and_compare wheel
stop_page

# The program's way: 自动滚动 sends the notches and stops at the end.
start_page
must "cannot empty the clipboard" e2e_driver clipboard-clear
start_long_capture auto
must "no 自动滚动 on the bar" e2e_driver click-child "$BAR" "$BAR_CLASS" 自动滚动
must "自动滚动 did not start" e2e_driver wait-text "$BAR" Button#1 停止滚动
must "自动滚动 did not reach the end" e2e_driver wait-text "$BAR" Static#0 "$WHOLE_SIZE"
must "自动滚动 did not stop at the end" e2e_driver wait-text "$BAR" Button#1 自动滚动
copy_and_compare auto
stop_page

# 取消: Esc during the capture leaves nothing.
start_page
must "cannot empty the clipboard" e2e_driver clipboard-clear
start_long_capture cancel
must "cannot click the page" e2e_driver mouse-click 350 170
must "cannot turn the wheel" e2e_driver mouse-wheel 350 350 -2
must "Esc did not end the capture" e2e_driver hotkey esc
must "the bar stayed after Esc" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
e2e_sync
[[ -z $(e2e_driver window-list | grep -F "$RESULT_CLASS") ]] || e2e_fail "取消 showed a result"
formats=$(e2e_driver clipboard-formats | tr -d '\r')
[[ -z $formats ]] || e2e_fail "取消 left something on the clipboard: $(tr '\n' ',' <<<"$formats")"

# A jump farther than the view: told on the bar, what was joined kept.
must "cannot click the page" e2e_driver mouse-click 350 170
start_long_capture gap
must "cannot click the page" e2e_driver mouse-click 350 170
must "cannot turn the wheel" e2e_driver mouse-wheel 350 350 -10
must "the gap was not told" e2e_driver wait-text "$BAR" Static#0 "300 × 400  未能衔接，已保留前面的部分"
must "Esc did not end the capture" e2e_driver hotkey esc
must "the bar stayed after Esc" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
stop_page

# The whole monitor (Ctrl+A) leaves the bar no room beside it: it stands
# inside at the bottom right, and the takes end above it and its border, so
# that its changing text neither stops the joining nor shows in the picture.
must "cannot empty the clipboard" e2e_driver clipboard-clear
must "monitor: no overlay appeared" e2e_open_overlay ctrl+q
must "monitor: cannot move the mouse" e2e_driver mouse-move 500 400
must "monitor: cannot press Ctrl+A and Ctrl+L" e2e_driver hotkey ctrl+a ctrl+l
must "monitor: the overlay stayed after Ctrl+L" e2e_driver wait-hidden '' MorrowlinOverlay
must "monitor: no bar" e2e_driver wait-visible "$BAR" "$BAR_CLASS"
read -r bar_top bar_height _ <<<"$(e2e_window_fields "$BAR" "$BAR_CLASS" top height topmost)"
((bar_top + bar_height == 768)) || e2e_fail "monitor: the bar stands at $bar_top, $bar_height high, not at the bottom"
taken_height=$((bar_top - 6))
must "monitor: the bar does not show the takes joined" e2e_driver wait-text "$BAR" Static#0 "1024 × $taken_height"
must "monitor: Enter did not end the capture" e2e_driver hotkey enter
must "monitor: no result window" e2e_driver wait-visible "$RESULT" "$RESULT_CLASS"
must "monitor: cannot press Enter in the result" e2e_driver hotkey enter
must "monitor: the result window stayed after Enter" e2e_driver wait-no-window "$RESULT" "$RESULT_CLASS"
summary=$(e2e_driver clipboard-dib "$E2E_DIR/monitor.bmp" | tr -d '\r' | tr '\n' ' ') ||
    e2e_fail "monitor: no bitmap on the clipboard"
[[ $summary == "width=1024 height=$taken_height bits=24 " ]] || e2e_fail "monitor: the clipboard holds $summary"
e2e_expect_running
