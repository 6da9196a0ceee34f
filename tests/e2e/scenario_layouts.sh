#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The screens users have today: one 2560x1440 monitor, and a 1280x1024
# monitor left of a 1920x1080 primary. On each, the system reports the
# monitors of the layout, the pointer reaches the corners of every monitor,
# and the direct-capture hotkey (CTRL+W by default) writes exactly the screen
# pixels inside the remembered selection's frame, also where the selection
# ends on the screen's last pixel.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"

# Starts the program with config.ini holding the selection whose inside is
# the W x H pixels at desktop X,Y (the frame is one pixel around it: l = (X-1)
# * 15, w = (W+2) * 15 twips), presses CTRL+W and checks the capture.
expect_direct_capture() {
    local x=$1 y=$2 w=$3 h=$4 what=$5
    rm -rf "$cap"
    e2e_write_config <<INI
[system]
path=$(e2e_winpath "$cap")
l=$(((x - 1) * 15))
t=$(((y - 1) * 15))
w=$(((w + 2) * 15))
h=$(((h + 2) * 15))
INI
    e2e_start_program
    e2e_wait_for "$E2E_WAIT_SECONDS" "the capture folder $cap" test -d "$cap"
    e2e_driver hotkey ctrl+w || e2e_fail "$what: cannot press CTRL+W"
    e2e_expect_capture "$cap" "$x" "$y" "$w" "$h" "$what"
    e2e_stop_program_releasing ctrl+w ctrl+q
}

expect_monitors() {
    local expected=$1 reported
    reported=$(e2e_driver monitors | tr -d '\r') || e2e_fail "the driver cannot list the monitors"
    [[ $reported == "$expected" ]] || e2e_fail "the system reports the monitors as
$reported
expected
$expected"
    [[ $reported == "$(e2e_layout_monitors)" ]] ||
        e2e_fail "e2e_layout_monitors says
$(e2e_layout_monitors)
for the layout the system reports as
$reported"
}

# Moves the pointer to each desktop point "X,Y" given; the driver waits until
# the system has it there.
expect_pointer_reaches() {
    local point
    for point in "$@"; do
        e2e_driver mouse-move "${point%,*}" "${point#*,}" || e2e_fail "the pointer does not reach $point"
    done
}

# The frame in config.ini may lie on a monitor left of the primary (negative
# l); CTRL+W then takes that monitor's pixels.
expect_left_monitor_capture() {
    # The bottom-left corner of the left monitor, 301 x 200: the frame's left
    # edge is one pixel beyond the virtual screen.
    expect_direct_capture -1280 824 301 200 "CTRL+W on the left monitor"
}

e2e_begin layouts 2560x1440
e2e_make_app_dir
cap=$E2E_APP/cap
expect_direct_capture 2301 1201 259 239 "CTRL+W at the bottom-right of a 2560x1440 screen"
e2e_start_program
expect_monitors "monitors=1
virtual left=0 top=0 width=2560 height=1440
monitor left=0 top=0 width=2560 height=1440 primary=1"
e2e_expect_screen "$E2E_PATTERN" "the test pattern"
expect_pointer_reaches 2559,1439 0,1439 2559,0 1280,720
e2e_stop_program_releasing ctrl+w ctrl+q

e2e_change_layout "1920x1080@0,0 1280x1024@-1280,0"
expect_direct_capture 1701 901 219 179 "CTRL+W at the bottom-right of the primary monitor, right of another"
e2e_start_program
expect_monitors "monitors=2
virtual left=-1280 top=0 width=3200 height=1080
monitor left=-1280 top=0 width=1280 height=1024 primary=0
monitor left=0 top=0 width=1920 height=1080 primary=1"
e2e_expect_screen "$E2E_PATTERN" "the test pattern across both monitors"
expect_pointer_reaches -1280,0 -1,0 -1280,1023 -1,1023 1919,1079 0,1079 1919,0 -640,512
e2e_stop_program_releasing ctrl+w ctrl+q
expect_left_monitor_capture
