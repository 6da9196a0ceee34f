#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The capture folder config.ini names: an empty "path" (what an emptied folder
# box saves) means the folder cap beside the program, and a relative one is
# taken from the program's folder, whatever folder the program was started
# from. Nothing lands in the folder it was started from. 保存 in the
# settings window refuses a folder that config.ini cannot hold.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin capture_folder

elsewhere=$E2E_DIR/elsewhere
mkdir -p "$elsewhere"

# 保存 refuses a folder the system code page cannot hold with a message over
# the settings window, and writes nothing; the box keeps what was typed.
e2e_make_app_dir "$E2E_DIR/refused"
e2e_write_config <<'INI'
[system]
path=cap
INI
before=$(md5sum <"$E2E_APP/config.ini")
e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"
e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver menu-select 5 || e2e_fail "cannot choose 设置"
e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
typed='D:\캡처'
e2e_driver set-text 设置 Edit#0 "$typed" || e2e_fail "cannot set the capture folder"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_driver wait-dialog 设置 >/dev/null || e2e_fail "保存 took $typed without a word"
# The message is in front of the settings window, so it is the window of that
# title found first.
e2e_driver press-button 设置 ok || e2e_fail "cannot close the message"
e2e_driver window-info 设置 MorrowlinSettings | grep -qx visible=1 || e2e_fail "the refused save closed the settings window"
shown=$(e2e_driver control-text 设置 Edit#0 | tr -d '\r')
[[ $shown == "$typed" ]] || e2e_fail "after the refused save the folder box holds '$shown'"
[[ $(md5sum <"$E2E_APP/config.ini") == "$before" ]] || e2e_fail "the refused save wrote config.ini: $(e2e_config_values key1 key2 path l t w h)"
e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_expect_running
e2e_stop_program_releasing ctrl+q ctrl+w

# Like e2e_start_program, but with another working folder.
start_program_from_elsewhere() {
    (cd "$elsewhere" && exec wine "$E2E_APP/Morrowlin.exe") >"$E2E_DIR/program.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    e2e_driver wait-window Morrowlin MorrowlinMain >/dev/null ||
        e2e_fail "the program's main window did not appear (program log: $E2E_DIR/program.log)"
    e2e_expect_running
    e2e_show_pattern
}

# name|the stored path|the folder beside the program it means
while IFS='|' read -r name path folder; do
    e2e_make_app_dir "$E2E_DIR/$name"
    e2e_write_config <<INI
[system]
path=$path
l=1500
t=1800
w=3015
h=1515
INI
    start_program_from_elsewhere
    e2e_driver hotkey ctrl+w || e2e_fail "$name: cannot press CTRL+W"
    e2e_expect_capture "$E2E_APP/$folder" 101 121 199 99 "$name: CTRL+W with path=$path"
    [[ -z $(ls -A "$elsewhere") ]] || e2e_fail "$name: the working folder got: $(ls -A "$elsewhere")"
    e2e_stop_program_releasing ctrl+q ctrl+w
done <<'CASES'
empty||cap
relative|shots|shots
CASES
