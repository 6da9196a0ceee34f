#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Hotkey texts register exactly the combination they name or nothing. A
# modifier name alone ("CTRL") names no key: the bare C it once registered
# stays free and typing "c" opens nothing. Blanks around a token are ignored:
# "CTRL + W" captures on CTRL+W, not on the space bar. A key name registers
# that key: PRINTSCREEN opens the overlay on the PrintScreen key alone.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin safe_hotkeys

write_config() {
    e2e_write_config <<INI
[system]
$1
l=1500
t=750
w=3030
h=1530
INI
}

expect_no_overlay() {
    local overlays
    overlays=$(e2e_driver window-list | grep ' visible=1 ' | grep ' class=MorrowlinOverlay ')
    [[ -z $overlays ]] || e2e_fail "$1 opened the overlay: $overlays"
}

# ---- a modifier name alone, blanks around the tokens -------------------------
e2e_make_app_dir "$E2E_DIR/modifiers"
write_config "key1=CTRL
key2=CTRL + W"
e2e_start_program
e2e_wait_for 20 "the capture folder $E2E_APP/cap" test -d "$E2E_APP/cap"

for pair in c=free ctrl+c=free ctrl+q=free space=free ctrl+w=taken; do
    state=$(e2e_driver hotkey-state "${pair%=*}")
    [[ $state == "${pair#*=}" ]] || e2e_fail "${pair%=*} is $state, expected ${pair#*=}"
done

e2e_driver hotkey c space || e2e_fail "cannot type c and a space"
e2e_sync
expect_no_overlay "typing c"
[[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "typing wrote a capture: $(e2e_list "$E2E_APP/cap")"

e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_wait_count "$E2E_APP/cap" '*.bmp' 1
e2e_wait_file_size "$E2E_APP/cap/$(e2e_list "$E2E_APP/cap" '*.bmp')" $((54 + 600 * 100))
e2e_expect_running
e2e_stop_program_releasing ctrl+w

# ---- a key name ------------------------------------------------------------------
e2e_make_app_dir "$E2E_DIR/printscreen"
write_config "key1=PRINTSCREEN"
e2e_start_program
e2e_wait_for 20 "the capture folder $E2E_APP/cap" test -d "$E2E_APP/cap"
for pair in printscreen=taken p=free; do
    state=$(e2e_driver hotkey-state "${pair%=*}")
    [[ $state == "${pair#*=}" ]] || e2e_fail "${pair%=*} is $state, expected ${pair#*=}"
done

e2e_driver hotkey p || e2e_fail "cannot type p"
e2e_sync
expect_no_overlay "typing p"
e2e_overlay_copy printscreen 100 50 302 152 "PrintScreen"
e2e_expect_running
