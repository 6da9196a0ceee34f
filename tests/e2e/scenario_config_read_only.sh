#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A config.ini that cannot be written loses no region: a region chosen in the
# overlay and copied with 否 is the one CTRL+W captures, also after 设置 was
# opened and closed (which re-reads the file and its older region), and once
# the file can be written again the exit stores it. 保存 in the settings
# window says over it that nothing was saved, and the window stays open with
# what was typed.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin config_read_only
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
l=6000
t=4500
w=3000
h=1500
log=1
INI
config=$E2E_APP/config.ini

# Windows' read-only attribute does not stop the profile functions under
# Wine, nor chmod root: an immutable file stops both.
chattr +i "$config" 2>/dev/null || e2e_skip "this host cannot make config.ini immutable: chattr +i failed"
e2e_on_cleanup chattr -i "$config"
! touch "$config" 2>/dev/null || e2e_skip "chattr +i does not stop $(id -un) writing config.ini on this host"
before=$(md5sum <"$config")
log=$E2E_APP/morrowlin.log

e2e_start_program
e2e_overlay_copy ctrl+q 100 120 301 221
grep -q 'selection could not be written' "$log" 2>/dev/null || e2e_fail "the failed write left no line in $log"
# The user is told in a balloon, which covers part of the tray icon until it
# goes (Wine shows one for at least 10 s).
balloon_is() { [[ $(e2e_driver balloon-list | tr -d '\r') == *"text=$1" ]]; }
e2e_wait_for 60 "the balloon that the region is not stored" balloon_is 'config.ini 无法写入，选区仅本次有效'
no_balloon() { [[ -z $(e2e_driver balloon-list | tr -d '\r') ]]; }
e2e_wait_for 60 "the balloon to go" no_balloon

e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver menu-select 5 || e2e_fail "cannot choose 设置"
e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
e2e_driver set-text 设置 Edit#2 ALT+9 || e2e_fail "cannot type into the direct-capture hotkey box"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_driver wait-dialog 设置 >/dev/null || e2e_fail "保存 with config.ini read-only said nothing"
message=$(e2e_driver dialog-text 设置 | tr -d '\r')
[[ $message == '无法保存设置：config.ini 无法写入' ]] || e2e_fail "保存 said '$message'"
shots=${E2E_SHOTS:-$E2E_DIR}
mkdir -p "$shots"
e2e_screenshot "$shots/settings-not-saved.png"
e2e_log "the message: $shots/settings-not-saved.png"
e2e_driver press-button 设置 ok || e2e_fail "cannot close the message"
e2e_sync
e2e_driver window-info 设置 MorrowlinSettings | grep -qx visible=1 || e2e_fail "the settings window closed after a failed 保存"
typed=$(e2e_driver control-text 设置 Edit#2 | tr -d '\r')
[[ $typed == ALT+9 ]] || e2e_fail "the settings window lost what was typed: '$typed'"
grep -q 'message: 设置: 无法保存设置' "$log" || e2e_fail "the message left no line in $log"
e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_sync

e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_expect_capture "$E2E_APP/cap" 101 121 199 99 "CTRL+W after 设置 with config.ini read-only"
[[ $(md5sum <"$config") == "$before" ]] || e2e_fail "config.ini changed while it could not be written"

chattr -i "$config"
e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver menu-select 6 || e2e_fail "cannot choose 退出程序"
e2e_driver press-button 提示 ok || e2e_fail "退出程序 asked nothing"
e2e_wait_gone "$E2E_PROGRAM_PID" "the program to end"
E2E_PROGRAM_PID=
e2e_wait_config "l=1500 t=1800 w=3015 h=1515" l t w h
