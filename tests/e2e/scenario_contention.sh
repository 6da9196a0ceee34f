#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What other programs already have. A hotkey held by another program is not
# the program's, silently: pressing it reaches the other program only, no
# message appears, and the other hotkey still works. A second start from the
# same folder ends at once and leaves the first one's tray icon, hotkeys and
# config.ini as they were, and the first one says in a balloon that it runs
# (the second's line is in the log); a copy in another folder runs beside it.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin contention

write_config() {
    e2e_write_config <<INI
[system]
$1
l=1500
t=1800
w=3015
h=1515
INI
}

expect_no_dialog() {
    local dialogs
    dialogs=$(e2e_driver window-list | grep 'visible=1 .* class=#32770 ')
    [[ -z $dialogs ]] || e2e_fail "$1: a dialog is shown: $dialogs"
}

# Opens the overlay with COMBO and closes it with 否 on the remembered selection.
overlay_round_trip() {
    local combo=$1 what=$2
    e2e_overlay_copy "$combo" 100 120 301 221 "$what"
}

# ---- a second start from the same folder ---------------------------------------
# First, while the tray holds no icon of a program stopped by a signal (those
# stay until the tray notices).
e2e_make_app_dir "$E2E_DIR/first"
write_config "log=1"
e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"
overlay_round_trip ctrl+q "the first start"  # config.ini now as the program writes it
cp "$E2E_APP/config.ini" "$E2E_DIR/config-before.ini"

(cd "$E2E_APP" && exec wine Morrowlin.exe) >"$E2E_DIR/second.log" 2>&1 &
second=$!
started=$SECONDS
e2e_wait_gone "$second" "the second start"
wait "$second"
status=$?
e2e_log "the second start ended after $((SECONDS - started)) s with status $status"
((status == 0)) || e2e_fail "the second start ended with status $status (log: $E2E_DIR/second.log)"
told_it_runs() {
    e2e_driver balloon-list | tr -d '\r' | grep -qxE 'rect=[-0-9,]+ text=程序已在托盘中，按 CTRL\+Q 截图'
}
e2e_wait_for 60 "the running copy to say in a balloon that it runs" told_it_runs
# The second start ended before reading anything but the log setting, and
# still left its line in the log the user switched on.
grep -q "start-up: a copy is already running from this folder; this one ends" "$E2E_APP/morrowlin.log" ||
    e2e_fail "the second start left no line in morrowlin.log"
e2e_sync
e2e_expect_running
[[ $(e2e_driver tray-count | tr -d '\r') == 1 ]] || e2e_fail "after the second start $(e2e_driver tray-count) tray icons are shown"
[[ $(e2e_hotkey_states ctrl+q ctrl+w) == "taken taken" ]] || e2e_fail "after the second start CTRL+Q, CTRL+W are $(e2e_hotkey_states ctrl+q ctrl+w)"
cmp -s "$E2E_APP/config.ini" "$E2E_DIR/config-before.ini" || e2e_fail "the second start changed config.ini"
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_expect_capture "$E2E_APP/cap" 101 121 199 99 "CTRL+W after the second start"
overlay_round_trip ctrl+q "after the second start"

# A copy in another folder is not the same program's second start.
first_app=$E2E_APP
e2e_make_app_dir "$E2E_DIR/other"
write_config $'key1=ALT+5\nkey2=ALT+6'
(cd "$E2E_APP" && exec wine Morrowlin.exe) >"$E2E_DIR/other.log" 2>&1 &
other=$!
e2e_driver wait-tray-count 2 || e2e_fail "the copy in another folder shows no tray icon (log: $E2E_DIR/other.log)"
kill -0 "$other" 2>/dev/null || e2e_fail "the copy in another folder ended"
[[ $(e2e_hotkey_states alt+5 alt+6) == "taken taken" ]] || e2e_fail "the copy in another folder registered no hotkeys"
e2e_driver hotkey alt+6 || e2e_fail "cannot press ALT+6"
e2e_expect_capture "$E2E_APP/cap" 101 121 199 99 "the copy in another folder: ALT+6"
kill "$other"
wait "$other" 2>/dev/null
E2E_APP=$first_app
e2e_expect_running
e2e_stop_program_releasing ctrl+q ctrl+w

# ---- a hotkey held by another program -----------------------------------------
# Held: the combination another program holds; other: the program's other one.
while read -r -u 3 held other; do
    what="with $held held elsewhere"
    e2e_make_app_dir "$E2E_DIR/held-$held"
    write_config ""
    release=$E2E_DIR/release-$held
    e2e_driver --timeout 120 hotkey-hold "$held" "$(e2e_winpath "$release")" >"$E2E_DIR/hold-$held.out" &
    holder=$!
    e2e_wait_for "$E2E_WAIT_SECONDS" "$held to be held" grep -qs held "$E2E_DIR/hold-$held.out"
    e2e_start_program
    [[ $(e2e_hotkey_states "$other") == taken ]] || e2e_fail "$what: $other is not registered"
    e2e_sync
    expect_no_dialog "$what"

    e2e_driver hotkey "$held" || e2e_fail "$what: cannot press $held"
    e2e_sync
    touch "$release"
    wait "$holder" || e2e_fail "$what: the driver holding $held failed"
    [[ $(tr -d '\r' <"$E2E_DIR/hold-$held.out" | tail -n 1) == presses=1 ]] ||
        e2e_fail "$what: the holder saw $(tail -n 1 "$E2E_DIR/hold-$held.out") of $held"
    [[ $(e2e_driver window-list | grep ' visible=1 ' | grep -c ' class=MorrowlinOverlay ') == 0 ]] || e2e_fail "$what: pressing it opened the overlay"
    [[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "$what: pressing it captured: $(e2e_list "$E2E_APP/cap")"
    # Let go by the other program, it is still not the program's.
    [[ $(e2e_hotkey_states "$held") == free ]] || e2e_fail "$what: the program took $held once it was let go"
    expect_no_dialog "$what"

    if [[ $other == ctrl+q ]]; then
        overlay_round_trip ctrl+q "$what"
    else
        e2e_driver hotkey ctrl+w || e2e_fail "$what: cannot press CTRL+W"
        e2e_expect_capture "$E2E_APP/cap" 101 121 199 99 "$what: CTRL+W"
    fi
    e2e_expect_running
    e2e_stop_program_releasing "$other"
done 3<<'HELD'
ctrl+q ctrl+w
ctrl+w ctrl+q
HELD
