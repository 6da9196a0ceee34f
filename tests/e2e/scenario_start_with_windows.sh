#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 开机时启动 in the settings window: checked and saved, the Run value
# Morrowlin of the current user holds the program's quoted full path; the box
# then opens checked; cleared and saved, the value is gone. Nothing else is
# written under Run.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin start_with_windows
e2e_make_app_dir
e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"

run_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Run'
run_value() { wine reg query "$run_key" /v Morrowlin 2>/dev/null | tr -d '\r' | sed -n 's/^ *Morrowlin *REG_SZ *//p'; }
run_values() { wine reg query "$run_key" 2>/dev/null | tr -d '\r' | grep -c 'REG_'; }
before=$(run_values)

open_settings() {
    e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
    e2e_driver menu-select 5 || e2e_fail "cannot choose 设置"
    e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
}
has_startup_box() { e2e_driver control-list 设置 | tr -d '\r' | grep -q "^Button#3 id=104 开机时启动$" || e2e_fail "no box 开机时启动"; }

[[ -z $(run_value) ]] || e2e_fail "a Run value was there before: $(run_value)"
open_settings
has_startup_box
e2e_driver click-in 设置 Button#3 || e2e_fail "cannot check 开机时启动"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_sync
expected="\"$(e2e_winpath "$E2E_APP/Morrowlin.exe")\""
e2e_wait_for_quietly "$E2E_WAIT_SECONDS" eval '[[ $(run_value) == "$expected" ]]' ||
    e2e_fail "the Run value is not $expected: $(wine reg query "$run_key" 2>&1 | tr -d "\r")"
[[ $(run_values) == $((before + 1)) ]] || e2e_fail "more than one value was written under Run"
e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_sync

open_settings
# The box opens checked: a click clears it (were it shown cleared, the click
# would check it and the value would stay).
e2e_driver click-in 设置 Button#3 || e2e_fail "cannot clear 开机时启动"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_sync
e2e_wait_for "$E2E_WAIT_SECONDS" "the Run value to go" eval '[[ -z $(run_value) ]]'
[[ $(run_values) == "$before" ]] || e2e_fail "the values under Run changed otherwise"
e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_expect_running
