#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 退出程序 in the tray menu asks first: 取消 changes nothing; 确定 releases the
# hotkeys, writes the remembered selection to config.ini, removes the tray
# icon and ends the program. A TaskbarCreated broadcast while the icon is
# shown adds no second icon.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin tray_exit
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
l=1500
t=1500
w=6030
h=4530
INI
e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"
# The selection was read at the start; from here on only the exit writes it.
e2e_write_config <<'INI'
[system]
INI

# Every program is told TaskbarCreated when a shell starts, also one that
# still shows its icon: that icon stays the only one.
for broadcast in 1 2; do
    e2e_driver broadcast TaskbarCreated || e2e_fail "cannot broadcast TaskbarCreated"
done
e2e_sync
[[ $(e2e_driver tray-count) == 1 ]] || e2e_fail "TaskbarCreated left $(e2e_driver tray-count) tray icons"

# Chooses 退出程序 and answers the question with BUTTON.
exit_and_answer() {
    local button=$1 question
    e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
    e2e_driver menu-select 6 || e2e_fail "cannot choose 退出程序"
    e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "退出程序 asked nothing"
    question=$(e2e_driver dialog-text 提示)
    [[ $question == '你确定要退出程序吗?' ]] || e2e_fail "the question reads '$question'"
    e2e_driver press-button 提示 "$button" || e2e_fail "cannot answer $button"
}

exit_and_answer cancel
e2e_sync
e2e_expect_running
[[ $(e2e_driver tray-count) == 1 ]] || e2e_fail "取消 removed the tray icon"
for combination in ctrl+q ctrl+w; do
    [[ $(e2e_driver hotkey-state "$combination") == taken ]] || e2e_fail "取消 released $combination"
done
[[ $(e2e_config_values l t w h) == "l=<none> t=<none> w=<none> h=<none>" ]] ||
    e2e_fail "取消 wrote config.ini: $(e2e_config_values l t w h)"

exit_and_answer ok
e2e_wait_for "$E2E_WAIT_SECONDS" "the program to end" bash -c "! kill -0 $E2E_PROGRAM_PID 2>/dev/null"
E2E_PROGRAM_PID=
e2e_wait_config "l=1500 t=1500 w=6030 h=4530" l t w h
e2e_driver wait-tray-count 0 || e2e_fail "the tray icon stayed after the program ended"
for combination in ctrl+q ctrl+w; do
    [[ $(e2e_driver hotkey-state "$combination") == free ]] || e2e_fail "$combination is still taken"
done
