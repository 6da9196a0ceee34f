#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A config.ini whose hotkey texts describe no usable key (a function key
# beyond F24, an empty text) registers nothing: neither the defaults nor
# CTRL+F for "CTRL+F25". Pressing those keys writes nothing, although a selection is
# remembered, and the program carries on.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin unusable_hotkeys
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
key1=
key2=CTRL+F25
l=1500
t=750
w=3030
h=1530
INI
e2e_start_program
e2e_wait_for 20 "the capture folder $E2E_APP/cap" test -d "$E2E_APP/cap"

for combination in ctrl+f ctrl+q ctrl+w; do
    [[ $(e2e_driver hotkey-state "$combination") == free ]] || e2e_fail "$combination was registered"
done

e2e_driver hotkey ctrl+f ctrl+w ctrl+q || e2e_fail "cannot press the keys"
e2e_sync
[[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "a capture was written: $(e2e_list "$E2E_APP/cap")"
e2e_expect_running
