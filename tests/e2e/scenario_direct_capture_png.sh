#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# format=png in config.ini: the direct-capture hotkey writes
# "<date> <time>.png" into the capture folder, a PNG of exactly the screen
# pixels inside the selection's frame; a second capture in the same second
# gets " (2)". No bitmap is written beside them.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin direct_capture_png
e2e_make_app_dir
cap=$E2E_APP/cap
# The pixels inside the frame: x=101 y=51 199x99 (rows of an odd length).
e2e_write_config <<'INI'
[system]
format=png
l=1500
t=750
w=3015
h=1515
INI
e2e_start_program
e2e_pattern_crop "$E2E_DIR/expected.png" 101 51 199 99

stamp() { date -d "@$1" '+%Y-%m-%d %H-%M-%S'; }

# Two presses in a row; each file appears whole (written and renamed).
start=$(date +%s)
e2e_driver hotkey ctrl+w ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_wait_count "$cap" '*.png' 2
end=$(date +%s)
e2e_sync
[[ $(e2e_count "$cap") == 2 ]] || e2e_fail "the capture folder holds more than two PNGs: $(e2e_list "$cap" | tr '\n' ' ')"
names=$(e2e_list "$cap")
# The first capture has a plain name ("X (2).png" sorts before "X.png").
first=$(grep -vF ' (' <<<"$names" | head -n 1)
[[ $first =~ ^([0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}-[0-9]{2}-[0-9]{2})\.png$ ]] || e2e_fail "capture named '$first'"
at=${BASH_REMATCH[1]}
[[ ! $at < $(stamp "$start") && ! $at > $(stamp "$end") ]] ||
    e2e_fail "'$first' is not stamped between $(stamp "$start") and $(stamp "$end")"
second=$(grep -vxF "$first" <<<"$names")
# Within the same second the second press gets " (2)"; in a later one, a plain name.
[[ $second == "$at (2).png" || ($second > $first && $second =~ ^[0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}-[0-9]{2}-[0-9]{2}\.png$) ]] ||
    e2e_fail "second capture named '$second' beside '$first'"
while read -r name; do
    e2e_is_png "$cap/$name" || e2e_fail "$name is no PNG: it starts with $(e2e_first_bytes "$cap/$name")"
    differing=$(e2e_image_difference "$cap/$name" "$E2E_DIR/expected.png")
    [[ $differing == 0 ]] || e2e_fail "$name differs from the screen in $differing pixels"
done <<<"$names"
e2e_expect_running
