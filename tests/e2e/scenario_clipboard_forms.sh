#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A 16-bit bitmap on the clipboard, as Windows leaves one whenever the
# display runs at 16-bit colour (remote sessions often do), is pinned in its
# colours: 5-6-5 with colour masks and plain 5-5-5, each channel shown as the
# system shows it. A bitmap that stops short of what its header says is told
# as 剪贴板中的图片无法读取 and pins nothing.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin clipboard_forms
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
key3=CTRL+F9
INI
e2e_start_program
readonly WIDTH=96 HEIGHT=64

# "LEFT TOP WIDTH HEIGHT" of the one pin.
pin_rect() {
    e2e_driver window-info 贴图 MorrowlinPin | tr -d '\r' |
        sed -nE 's/^(left|top|width|height)=(-?[0-9]+)$/\2/p' | tr '\n' ' '
}

for form in 565 555; do
    e2e_check make-bmp16 "$form" "$WIDTH" "$HEIGHT" "$E2E_DIR/$form.bmp" "$E2E_DIR/$form-shown.ppm" ||
        e2e_fail "cannot make the $form bitmap"
    must "cannot put the $form bitmap on the clipboard" \
        e2e_driver clipboard-set-bmp "$(e2e_winpath "$E2E_DIR/$form.bmp")"
    must "cannot press CTRL+F9" e2e_driver hotkey ctrl+f9
    must "CTRL+F9 pinned no $form bitmap" e2e_driver wait-visible 贴图 MorrowlinPin
    e2e_sync
    read -r left top width height <<<"$(pin_rect)"
    [[ "$width $height" == "$((WIDTH + 2)) $((HEIGHT + 2))" ]] ||
        e2e_fail "the $form pin is ${width}x$height, expected $((WIDTH + 2))x$((HEIGHT + 2))"
    import -window root "$E2E_DIR/pinned-$form.ppm" || e2e_fail "cannot take a screenshot"
    differing=$(e2e_check region-diff "$E2E_DIR/pinned-$form.ppm" $((left + 1 - E2E_ROOT_LEFT)) \
        $((top + 1 - E2E_ROOT_TOP)) "$E2E_DIR/$form-shown.ppm") || e2e_fail "cannot compare the $form pin"
    [[ $differing == 0 ]] ||
        e2e_fail "the $form pin differs from the bitmap's colours in $differing pixels (screen: $E2E_DIR/pinned-$form.ppm)"
    must "cannot double-click the $form pin" e2e_driver mouse-dblclick $((left + 20)) $((top + 20))
    must "a double-click left the $form pin open" e2e_driver wait-no-window 贴图 MorrowlinPin
done

# Rows missing: the picture is there but cannot be read.
head -c $(($(e2e_file_size "$E2E_DIR/565.bmp") - 64)) "$E2E_DIR/565.bmp" >"$E2E_DIR/short.bmp"
must "cannot put the short bitmap on the clipboard" \
    e2e_driver clipboard-set-bmp "$(e2e_winpath "$E2E_DIR/short.bmp")"
must "cannot press CTRL+F9" e2e_driver hotkey ctrl+f9
e2e_wait_for "$E2E_WAIT_SECONDS" "the balloon 剪贴板中的图片无法读取" \
    eval '[[ $(e2e_driver balloon-list | tr -d "\r") == *"text=剪贴板中的图片无法读取"* ]]'
[[ $(e2e_driver window-list | grep -c " class=MorrowlinPin ") == 0 ]] || e2e_fail "the short bitmap was pinned"
e2e_expect_running
