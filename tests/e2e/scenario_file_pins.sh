#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Files copied in the file manager (CF_HDROP, put there by the driver) pin
# through the third hotkey: a text file alone is told 剪贴板中没有图片 and
# pins nothing; of a text file and a BMP file copied together the BMP is
# pinned, showing exactly its pixels; a JPEG file is pinned through the
# system's decoder at its own size.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin file_pins
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
key3=CTRL+F9
INI
e2e_start_program
files=$E2E_DIR/files
mkdir -p "$files"
printf 'not a picture\r\n' >"$files/notes.txt"
e2e_pattern_crop "$files/copied.bmp" 40 160 120 80
must "cannot make the JPEG file" convert "$files/copied.bmp" -quality 95 "$files/photo.jpg"

# Copies FILES (host paths) as the file manager does and presses CTRL+F9.
pin_files() {
    local file paths=()
    for file; do paths+=("$(e2e_winpath "$file")"); done
    must "cannot copy ${*##*/}" e2e_driver clipboard-set-files "${paths[@]}"
    must "cannot press CTRL+F9" e2e_driver hotkey ctrl+f9
}
pins() { e2e_driver window-list | grep -c ' visible=1 .* class=MorrowlinPin '; }

pin_files "$files/notes.txt"
e2e_wait_for "$E2E_WAIT_SECONDS" "the balloon 剪贴板中没有图片" eval '[[ $(e2e_driver balloon-list | tr -d "\r") == *"text=剪贴板中没有图片"* ]]'
e2e_sync
[[ $(pins) == 0 ]] || e2e_fail "a copied text file was pinned"

# Centred on the pointer's monitor, a one-pixel edge around the picture.
must "cannot move the pointer" e2e_driver mouse-move 200 300
pin_files "$files/notes.txt" "$files/copied.bmp"
must "the copied BMP file showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
read -r left top width height <<<"$(e2e_window_fields 贴图 MorrowlinPin left top width height)"
[[ "$width $height" == "122 82" ]] || e2e_fail "the pin of copied.bmp is ${width}x$height, expected 122x82"
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/pinned.ppm"
read -r x y <<<"$(e2e_desktop_to_root $((left + 1)) $((top + 1)))"
differing=$(e2e_check region-diff "$E2E_DIR/pinned.ppm" "$x" "$y" "$files/copied.bmp")
[[ $differing == 0 ]] || e2e_fail "the pin differs from copied.bmp in $differing pixels"
must "cannot double-click the pin" e2e_driver mouse-dblclick $((left + 30)) $((top + 30))
must "a double-click left the pin open" e2e_driver wait-no-window 贴图 MorrowlinPin

# JPEG's pixels are the decoder's; its size is the file's.
pin_files "$files/photo.jpg"
must "the copied JPEG file showed no pin (program log: $E2E_DIR/program.log)" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
read -r width height <<<"$(e2e_window_fields 贴图 MorrowlinPin width height)"
[[ "$width $height" == "122 82" ]] || e2e_fail "the pin of photo.jpg is ${width}x$height, expected 122x82"
e2e_expect_running
e2e_log "file_pins: passed"
