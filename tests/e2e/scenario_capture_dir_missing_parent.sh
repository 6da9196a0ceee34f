#!/usr/bin/env bash
# A capture folder whose parent does not exist is not made (only one level is),
# the direct capture then writes nothing anywhere and the program carries on.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin capture_dir_missing_parent
e2e_make_app_dir
e2e_write_config <<INI
[system]
path=$(e2e_winpath "$E2E_DIR/missing/cap")
l=1500
t=750
w=3030
h=1530
INI
e2e_start_program

[[ $(e2e_driver hotkey-state ctrl+w) == taken ]] || e2e_fail "CTRL+W is not registered"
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_sync

[[ ! -e $E2E_DIR/missing ]] || e2e_fail "the program made $E2E_DIR/missing"
written=$(find "$E2E_DIR" -path "$E2E_DIR/prefix" -prune -o -name '*.bmp' -print)
[[ -z $written ]] || e2e_fail "a capture was written: $written"
e2e_expect_running
