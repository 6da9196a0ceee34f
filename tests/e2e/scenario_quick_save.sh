#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 快速保存 (Ctrl+D) writes the overlay's picture, with the red rectangle drawn
# on it, straight into the capture folder under config.ini's name pattern and
# leaves; 最近截图 then offers that file first: choosing it opens it as 是
# does, and choosing it with Shift held pins it, showing exactly its pixels.
# A recent.txt saved by hand in GBK still offers a file of a Chinese name.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin quick_save
e2e_make_app_dir
cap=$E2E_APP/cap

e2e_open_with_recorder .bmp
opened=$E2E_OPENED
# notify=0: a balloon would lie over the frozen screen the overlay compares.
e2e_write_config <<'INI'
[system]
notify=0
name=quick-{yyyy}{MM}{dd}-{nn}
INI
e2e_start_program
e2e_wait_for 20 "the capture folder $cap" test -d "$cap"

# The rectangle dragged from 100,120 to 301,221 holds 199x99 pixels at
# 101,121 (rows of 597 bytes, padded to 600); the mark is drawn from 140,140
# to 260,200, at 39,19 to 159,79 in the picture.
readonly WIDTH=199 HEIGHT=99 BYTES=$((54 + 600 * 99))
e2e_pattern_crop "$E2E_DIR/region.png" 101 121 "$WIDTH" "$HEIGHT"
must "no overlay appeared" e2e_open_overlay ctrl+q
e2e_wait_overlay_open "$E2E_PATTERN" "the frozen screen" 600 600
must "cannot drag the region" e2e_driver mouse-drag 100 120 301 221
must "cannot choose the rectangle" e2e_driver hotkey r
must "cannot draw the rectangle" e2e_driver mouse-drag 140 140 260 200
day_before=$(date +%Y%m%d)
must "cannot press Ctrl+D" e2e_driver hotkey ctrl+d
must "快速保存 left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
e2e_wait_count "$cap" '*.bmp' 1
day_after=$(date +%Y%m%d)
name=$(e2e_list "$cap" '*.bmp')
[[ $name == "quick-$day_before-01.bmp" || $name == "quick-$day_after-01.bmp" ]] ||
    e2e_fail "快速保存 wrote $name, expected quick-$day_after-01.bmp"
file=$cap/$name
e2e_wait_file_size "$file" "$BYTES"
header=$(e2e_bmp_header "$file")
[[ $header == "BM $BYTES 54 $WIDTH $HEIGHT 24 0" ]] || e2e_fail "$name: header '$header'"
# The region exact around the mark, the mark's red at its four corners.
differing=$(e2e_image_difference "$file" "$E2E_DIR/region.png" 33 13 166 86)
[[ $differing == 0 ]] || e2e_fail "$name differs from the region outside the mark in $differing pixels"
for corner in "39 19" "159 19" "39 79" "159 79"; do
    read -r x y <<<"$corner"
    must "$name: no red at the mark's corner $corner" e2e_check has-red "$file" $((x - 3)) $((y - 3)) $((x + 4)) $((y + 4))
done
[[ $(tr -d '\r' <"$E2E_APP/recent.txt" | head -n 1) == *"\\$name" ]] ||
    e2e_fail "recent.txt does not list $name first: $(head -n 3 "$E2E_APP/recent.txt")"

# 最近截图 ▸ its first item, with KEYS pressed on it (enter, shift+enter).
choose_recent() {
    must "cannot right-click the tray icon" e2e_driver tray-rightclick
    must "no tray menu" e2e_driver wait-visible '' '#32768'
    must "cannot move the mouse" e2e_driver mouse-move 60 400
    must "cannot choose from 最近截图" e2e_driver hotkey down down down down right "$1"
}
choose_recent enter
e2e_wait_for "$E2E_WAIT_SECONDS" "$name to be opened" test -s "$opened"
[[ $(tr -d '\r' <"$opened") == *"\\$name" ]] || e2e_fail "最近截图 opened $(cat "$opened"), not $name"
e2e_wait_opener_gone

choose_recent shift+enter
must "Shift with 最近截图 showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
read -r left top width height _ <<<"$(e2e_window_fields 贴图 MorrowlinPin left top width height topmost)"
[[ "$width $height" == "$((WIDTH + 2)) $((HEIGHT + 2))" ]] || e2e_fail "the pin is ${width}x$height"
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/pinned.ppm"
read -r x y <<<"$(e2e_desktop_to_root $((left + 1)) $((top + 1)))"
differing=$(e2e_check region-diff "$E2E_DIR/pinned.ppm" "$x" "$y" "$file")
[[ $differing == 0 ]] || e2e_fail "the pin differs from $name in $differing pixels"

# recent.txt saved again by hand in Notepad, in the code page config.ini is
# written in (GBK): read again once the settings window closes, the Chinese
# name is still offered, and opened.
chinese=快速保存的截图.bmp
cp "$file" "$cap/$chinese"
printf '%s\r\n' "$(e2e_winpath "$cap/$chinese")" | iconv -f UTF-8 -t GBK >"$E2E_APP/recent.txt" ||
    e2e_fail "cannot write recent.txt in GBK"
: >"$opened"
must "cannot right-click the tray icon" e2e_driver tray-rightclick
must "no tray menu" e2e_driver wait-visible '' '#32768'
must "cannot choose 设置" e2e_driver menu-select 5
must "设置 opened no settings window" e2e_driver wait-visible 设置 MorrowlinSettings
must "cannot close the settings window" e2e_driver close-window 设置
must "the settings window stayed" e2e_driver wait-no-window 设置 MorrowlinSettings
e2e_sync
choose_recent enter
e2e_wait_for "$E2E_WAIT_SECONDS" "$chinese to be opened" test -s "$opened"
[[ $(tr -d '\r' <"$opened") == *"\\$chinese" ]] ||
    e2e_fail "with recent.txt in GBK 最近截图 opened $(cat "$opened"), not $chinese"
e2e_wait_opener_gone
e2e_expect_running
e2e_log "quick_save: passed"
