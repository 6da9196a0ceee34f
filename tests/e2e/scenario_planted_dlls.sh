#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# DLLs named like system ones and lying beside the program (as anything may
# in a Downloads folder) are never loaded by it, with Wine told to prefer
# such native copies: not at start, not in the settings window, the tray
# menu, the overlay, its question or the save dialog. Each planted DLL makes
# a marker file beside itself when loaded; a program that loads one by name
# from the same folder shows first that they would be found.
#
# version.dll is not planted: Wine's own user32.dll imports it, and Wine 8
# ignores the image's dependent-load flag, so under Wine it is taken from the
# program's folder before any of the program's code runs, whatever the
# program does. Windows' user32 does not import it.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin planted_dlls
e2e_make_app_dir
out=$E2E_DIR/out
mkdir -p "$out"
read -r -a names <<<"${E2E_PLANTED_NAMES:?}"
for name in "${names[@]}"; do
    cp "$E2E_PLANTED_DIR/$name.dll" "$E2E_APP/" || e2e_fail "no planted $name.dll in $E2E_PLANTED_DIR"
done
overrides=$(IFS=,; printf '%s' "${names[*]}")
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;$overrides=n,b"

# The control: loaded by name from that folder, each planted DLL is taken
# and leaves its marker.
cp "$E2E_LOAD_BY_NAME" "$E2E_APP/load_by_name.exe"
for name in "${names[@]}"; do
    (cd "$E2E_APP" && timeout 60 wine load_by_name.exe "$name.dll") ||
        e2e_fail "the control could not load the planted $name.dll"
    [[ -e $E2E_APP/$name.dll.loaded ]] || e2e_fail "the planted $name.dll left no marker when loaded"
    rm "$E2E_APP/$name.dll.loaded"
done
rm "$E2E_APP/load_by_name.exe"

expect_no_marker() {
    local markers
    markers=$(e2e_list "$E2E_APP" '*.loaded' | tr '\n' ' ')
    [[ -z $markers ]] || e2e_fail "$1 loaded planted DLLs: $markers"
}

e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"
expect_no_marker "the start"

e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver wait-visible '' '#32768' >/dev/null || e2e_fail "a right click on the tray icon opened no menu"
e2e_driver menu-select 5 || e2e_fail "cannot choose 设置"
e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
e2e_driver click-in 设置 Edit#1 || e2e_fail "cannot click into the hotkey box"
e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_sync
expect_no_marker "the tray menu and the settings window"

e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
e2e_driver mouse-dblclick 200 170 || e2e_fail "cannot double-click"
e2e_driver press-button 提示 yes || e2e_fail "no question to answer 是"
result=$(e2e_driver save-dialog "$(e2e_winpath "$out/shot.txt")") || e2e_fail "cannot fill in the save dialog"
[[ $result == closed ]] || e2e_fail "the save dialog asked $result"
e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "the overlay stayed after saving"
e2e_wait_file_size "$out/shot.txt" $((54 + 600 * 99))
expect_no_marker "the overlay, its question and the save dialog"
e2e_expect_running
