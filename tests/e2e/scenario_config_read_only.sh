#!/usr/bin/env bash
# A config.ini that cannot be written loses no region: a region chosen in the
# overlay and copied with 否 is the one CTRL+W captures, also after 设置 was
# opened and closed (which re-reads the file and its older region), and once
# the file can be written again the exit stores it.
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
e2e_driver hotkey ctrl+q || e2e_fail "cannot press CTRL+Q"
e2e_driver wait-visible '' MorrowlinOverlay >/dev/null || e2e_fail "no overlay appeared"
e2e_driver mouse-drag 100 120 301 221 || e2e_fail "cannot drag"
e2e_driver mouse-dblclick 200 170 || e2e_fail "cannot double-click"
e2e_driver press-button 提示 no || e2e_fail "no question to answer 否"
e2e_driver wait-no-window '' MorrowlinOverlay || e2e_fail "the overlay stayed after 否"
grep -q 'selection could not be written' "$log" 2>/dev/null || e2e_fail "the failed write left no line in $log"

e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver menu-select 1 || e2e_fail "cannot choose 设置"
e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_sync

e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_expect_capture "$E2E_APP/cap" 101 121 199 99 "CTRL+W after 设置 with config.ini read-only"
[[ $(md5sum <"$config") == "$before" ]] || e2e_fail "config.ini changed while it could not be written"

chattr -i "$config"
e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver menu-select 2 || e2e_fail "cannot choose 退出程序"
e2e_driver press-button 提示 ok || e2e_fail "退出程序 asked nothing"
e2e_wait_gone "$E2E_PROGRAM_PID" "the program to end"
E2E_PROGRAM_PID=
e2e_wait_config "l=1500 t=1800 w=3015 h=1515" l t w h
