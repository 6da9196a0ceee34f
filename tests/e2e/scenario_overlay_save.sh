#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Yes in the overlay's question saves the region inside the red outline under
# the name typed in the save dialog: a PNG for a name ending in .png (any
# case), else a 24-bit bitmap; a name typed without an extension gets the one
# of the file type chosen in the dialog. Names ending in .bmp or .png are
# handed to the shell to open; other names are saved as typed and not opened. The selection goes to config.ini at once, the overlay closes,
# and the direct-capture hotkey then captures the same region of the live
# screen; the next overlay keeps the selection, unseen, for another
# double-click. A cancelled save dialog or a file that cannot be written (said
# in a message over the overlay) leaves the overlay open. A file beside the
# target is never touched. A name ending in a dot is saved, typed and opened
# as the file system stores it.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin overlay_save
e2e_make_app_dir
out=$E2E_DIR/out
mkdir -p "$out"

# .bmp and .png open with record_open.exe, which appends what it is asked to
# open to opened.log.
e2e_open_with_recorder .bmp .png
opened=$E2E_OPENED
# No balloon for a written capture: one shown when the overlay opens would be
# part of the frozen screen this scenario compares with the known picture.
printf '[system]\nnotify=0\n' | e2e_write_config
e2e_start_program

# The outline dragged from 100,120 to 301,221; inside it 199x99 pixels at
# 101,121 (rows of 597 bytes, padded to 600).
e2e_pattern_crop "$E2E_DIR/expected.png" 101 121 199 99
expected_header="BM $((54 + 600 * 99)) 54 199 99 24 0"

check_bitmap() {
    local file=$1 header differing
    header=$(e2e_bmp_header "$file")
    [[ $header == "$expected_header" ]] || e2e_fail "$file: header '$header', expected '$expected_header'"
    [[ $(e2e_file_size "$file") == $((54 + 600 * 99)) ]] || e2e_fail "$file has $(e2e_file_size "$file") bytes"
    differing=$(e2e_image_difference "$file" "$E2E_DIR/expected.png")
    [[ $differing == 0 ]] || e2e_fail "$file differs from the selected region in $differing pixels"
}

# Opens the overlay and waits until it shows the frozen screen, so that what
# the mouse does next reaches it.
open_overlay() {
    e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"
    e2e_wait_overlay_open "$E2E_PATTERN" "the frozen screen without an outline" 600 600
}

# Double-clicks in the rectangle and answers 是.
answer_yes() {
    e2e_driver mouse-dblclick 200 170 || e2e_fail "cannot double-click"
    e2e_driver press-button 提示 yes || e2e_fail "no question to answer 是"
}

# The overlay is open with the given topmost state. The program answers
# messages while it still finishes a failed save, so this waits for the state.
overlay_is() {
    local info
    info=$(e2e_driver window-info '' MorrowlinOverlay) || e2e_fail "the overlay closed"
    grep -qx visible=1 <<<"$info" && grep -qx "topmost=$1" <<<"$info"
}
expect_overlay() {
    e2e_sync
    e2e_wait_for "$E2E_WAIT_SECONDS" "the overlay to be open with topmost=$1" overlay_is "$1"
}

# A PNG of the selected region: its signature, then every pixel as
# ImageMagick decodes it.
check_png() {
    local file=$1 differing
    e2e_is_png "$file" || e2e_fail "$file is no PNG: it starts with $(e2e_first_bytes "$file")"
    differing=$(e2e_image_difference "$file" "$E2E_DIR/expected.png")
    [[ $differing == 0 ]] || e2e_fail "$file differs from the selected region in $differing pixels"
}

# Types NAME in the save dialog of the folder out, choosing file type TYPE
# (from 1) when given, and checks the overlay's end and the file written,
# SAVED (NAME unless given): a PNG when it ends in .png, else a bitmap.
save_as() {
    local name=$1 type=${2:-} saved=${3:-$1} result
    result=$(e2e_driver save-dialog "$(e2e_winpath "$out/$name")" '' ${type:+"$type"}) ||
        e2e_fail "cannot fill in the save dialog"
    [[ $result == closed ]] || e2e_fail "saving $name: the dialog asked $result"
    e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "the overlay stayed after saving $name"
    if [[ ${saved,,} == *.png ]]; then
        # Written whole under a temporary name and renamed: complete once there.
        e2e_wait_for "$E2E_WAIT_SECONDS" "$out/$saved" test -s "$out/$saved"
        check_png "$out/$saved"
    else
        e2e_wait_file_size "$out/$saved" $((54 + 600 * 99))
        check_bitmap "$out/$saved"
    fi
}

open_overlay
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
answer_yes
save_as shot.bmp
e2e_wait_config "l=1500 t=1800 w=3015 h=1515" l t w h
e2e_wait_for "$E2E_WAIT_SECONDS" "shot.bmp to be opened" test -s "$opened"

# The same region of the live screen, by the direct-capture hotkey.
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_wait_count "$E2E_APP/cap" '*.bmp' 1
capture=$E2E_APP/cap/$(e2e_list "$E2E_APP/cap" '*.bmp')
e2e_wait_file_size "$capture" $((54 + 600 * 99))
check_bitmap "$capture"

# The next overlay shows no rectangle (the remembered one is no target
# until it is drawn again) but keeps the selection.
open_overlay
# With nothing shown, the first click of a double-click takes what the
# pointer is over (here the monitor) and the question asks about that;
# 取消 drops it again.
e2e_driver mouse-dblclick 200 170 || e2e_fail "cannot double-click"
e2e_driver press-button 提示 cancel || e2e_fail "a double-click on the monitor asked nothing"
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
answer_yes
e2e_driver cancel-dialog 另存为 || e2e_fail "cannot cancel the save dialog"
expect_overlay 0

# A file another program holds open cannot be replaced: a message over the
# overlay says so, then the overlay stays for another try and the file keeps
# its bytes.
printf 'busy' >"$out/busy.bmp"
e2e_driver file-hold "$(e2e_winpath "$out/busy.bmp")" "$(e2e_winpath "$E2E_DIR/release")" >"$E2E_DIR/hold.out" &
holder=$!
e2e_wait_for "$E2E_WAIT_SECONDS" "the file busy.bmp to be held" grep -qs held "$E2E_DIR/hold.out"
answer_yes
result=$(e2e_driver save-dialog "$(e2e_winpath "$out/busy.bmp")") || e2e_fail "cannot fill in the save dialog"
[[ $result == prompt=* ]] || e2e_fail "replacing busy.bmp: the dialog did not ask ($result)"
e2e_driver press-button "${result#prompt=}" yes || e2e_fail "cannot confirm replacing busy.bmp"
e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "a failed save was met with no word"
message=$(e2e_driver dialog-text 提示 | tr -d '\r')
[[ $message == 无法保存到该文件，请另选位置 ]] || e2e_fail "a failed save was told as '$message'"
e2e_driver press-button 提示 ok || e2e_fail "cannot close the message"
expect_overlay 1
[[ $(<"$out/busy.bmp") == busy && $(e2e_list "$out") == "$(printf '%s\n' busy.bmp shot.bmp)" ]] ||
    e2e_fail "a failed save changed the folder: $(e2e_list "$out"), busy.bmp holds $(e2e_file_size "$out/busy.bmp") bytes"
touch "$E2E_DIR/release"
wait "$holder" || e2e_fail "the driver holding busy.bmp failed"
rm "$out/busy.bmp"
answer_yes
save_as shot.png
opened_count_is() { [[ $(grep -c . "$opened") == "$1" ]]; }
e2e_wait_for "$E2E_WAIT_SECONDS" "shot.png to be opened" opened_count_is 2

# A name without an extension, with the PNG type chosen.
open_overlay
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
answer_yes
save_as typed 2 typed.png

# Saved as typed; only names ending in .bmp or .png are opened.
for name in shot.cmd Second.BMP; do
    open_overlay
    e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
    answer_yes
    save_as "$name"
done
e2e_wait_for "$E2E_WAIT_SECONDS" "Second.BMP to be opened" opened_count_is 4
opened_files=$(tr -d '\r' <"$opened" | LC_ALL=C sort)
expected_files=$(printf '%s\n' "$(e2e_winpath "$out/Second.BMP")" "$(e2e_winpath "$out/shot.bmp")" \
    "$(e2e_winpath "$out/shot.png")" "$(e2e_winpath "$out/typed.png")")
[[ $opened_files == "$expected_files" ]] || e2e_fail "opened: $opened_files; expected: $expected_files"
[[ $(e2e_list "$out") == "$(printf '%s\n' Second.BMP shot.bmp shot.cmd shot.png typed.png)" ]] ||
    e2e_fail "the folder holds: $(e2e_list "$out")"
e2e_wait_config "l=1500 t=1800 w=3015 h=1515" l t w h

# A file beside the target whose name looks temporary is someone else's: a
# save next to it leaves it as it was.
printf 'theirs' >"$out/report.bmp.partial"
open_overlay
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
answer_yes
save_as report.bmp
[[ $(<"$out/report.bmp.partial") == theirs ]] || e2e_fail "saving report.bmp changed report.bmp.partial"
[[ $(e2e_list "$out") == "$(printf '%s\n' Second.BMP report.bmp report.bmp.partial shot.bmp shot.cmd shot.png typed.png)" ]] ||
    e2e_fail "after saving report.bmp the folder holds: $(e2e_list "$out")"
e2e_wait_for "$E2E_WAIT_SECONDS" "report.bmp to be opened" opened_count_is 5

# A name the file system stores without its trailing dot: the format and the
# opening follow the name the file gets.
open_overlay
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
answer_yes
save_as b.png. '' b.png
e2e_wait_for "$E2E_WAIT_SECONDS" "b.png to be opened" opened_count_is 6
[[ $(tr -d '\r' <"$opened" | tail -n 1) == "$(e2e_winpath "$out/b.png")" ]] ||
    e2e_fail "opened for b.png.: $(tr -d '\r' <"$opened" | tail -n 1)"
e2e_expect_running
