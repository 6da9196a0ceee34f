#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# key5 (全屏) writes the whole monitor into the capture folder: exactly the
# screen, pixel for pixel, but for Wine's tray window, which shows above
# everything. key4 (活动窗口) over Notepad writes exactly Notepad's window.
# Neither changes the remembered region.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin one_key_capture
e2e_make_app_dir
cap=$E2E_APP/cap
# notify=0: a balloon would come up over the screen the next capture takes.
e2e_write_config <<INI
[system]
notify=0
key4=F6
key5=F7
l=1500
t=750
w=3030
h=1530
INI
e2e_start_program
e2e_wait_for 20 "the capture folder $cap" test -d "$cap"
for pair in f6=taken f7=taken; do
    state=$(e2e_driver hotkey-state "${pair%=*}")
    [[ $state == "${pair#*=}" ]] || e2e_fail "${pair%=*} is $state, expected ${pair#*=}"
done
e2e_show_pattern

# 全屏: the monitor, as large as the screen, the pattern's pixels.
size=$(e2e_screen_size)
w=${size%x*} h=${size#*x}
must "cannot press F7" e2e_driver hotkey f7
e2e_wait_count "$cap" '*.bmp' 1
e2e_sync
full=$cap/$(e2e_list "$cap" '*.bmp')
bytes=$((54 + (w * 3 + 3) / 4 * 4 * h))
header=$(e2e_bmp_header "$full")
[[ $header == "BM $bytes 54 $w $h 24 0" ]] || e2e_fail "F7 wrote '$header', expected 'BM $bytes 54 $w $h 24 0'"
e2e_wait_file_size "$full" "$bytes"
read -r -a tray <<<"$(_e2e_left_out | tr '\n' ' ')"
differing=$(e2e_image_difference "$full" "$E2E_PATTERN" "${tray[@]+"${tray[@]}"}")
[[ $differing == 0 ]] || e2e_fail "F7 wrote a picture that differs from the screen in $differing pixels: $full"

# 活动窗口 over Notepad: its window, nothing around it.
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1
(exec wine notepad) >"$E2E_DIR/notepad.log" 2>&1 &
e2e_on_cleanup kill "$!"
must "cannot place Notepad" e2e_driver move-window '' Notepad 200 150 400 300
e2e_sync
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/with-notepad.ppm"
read -r x y <<<"$(e2e_desktop_to_root 200 150)"
must "cannot cut Notepad from the screen" e2e_check crop "$E2E_DIR/with-notepad.ppm" "$x" "$y" 400 300 "$E2E_DIR/notepad.ppm"
must "cannot press F6" e2e_driver hotkey f6
e2e_wait_count "$cap" '*.bmp' 2
e2e_sync
window=$cap/$(comm -13 <(basename "$full") <(e2e_list "$cap" '*.bmp') | head -n 1)
header=$(e2e_bmp_header "$window")
[[ $header == "BM $((54 + 1200 * 300)) 54 400 300 24 0" ]] || e2e_fail "F6 wrote '$header', expected Notepad's 400x300"
e2e_wait_file_size "$window" $((54 + 1200 * 300))
differing=$(e2e_image_difference "$window" "$E2E_DIR/notepad.ppm")
[[ $differing == 0 ]] || e2e_fail "F6 wrote a picture that differs from Notepad in $differing pixels: $window"

e2e_stop_program
[[ $(e2e_config_values l t w h) == "l=1500 t=750 w=3030 h=1530" ]] || e2e_fail "the remembered region changed: $(e2e_config_values l t w h)"
e2e_log "one_key_capture: passed"
