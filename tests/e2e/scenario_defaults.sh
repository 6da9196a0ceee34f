#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Started from a folder holding nothing but the program: the hidden main
# window, the tray icon, the default "cap" folder and the default hotkeys
# CTRL+Q and CTRL+W; with no remembered selection CTRL+W writes nothing and
# the program carries on.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin defaults
e2e_make_app_dir
e2e_start_program

info=$(e2e_driver window-info Morrowlin MorrowlinMain) || e2e_fail "no main window"
grep -qx 'visible=0' <<<"$info" || e2e_fail "the main window is visible: $info"

must "the tray icon is not shown" e2e_driver wait-tray-count 1

e2e_wait_for 20 "the capture folder $E2E_APP/cap" test -d "$E2E_APP/cap"

for combination in ctrl+q ctrl+w; do
    [[ $(e2e_driver hotkey-state "$combination") == taken ]] || e2e_fail "$combination is not registered"
done

must "cannot press CTRL+W" e2e_driver hotkey ctrl+w
e2e_sync
[[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "CTRL+W with no selection wrote: $(e2e_list "$E2E_APP/cap")"
[[ ! -e $E2E_APP/config.ini ]] || e2e_fail "the program wrote config.ini on its own: $(cat "$E2E_APP/config.ini")"
e2e_expect_running
