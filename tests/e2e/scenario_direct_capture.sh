#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# config.ini with a remembered selection, other hotkeys and a capture folder
# with a Chinese name (GBK in the file): the direct-capture hotkey writes
# "<date> <time>.bmp" there, a 24-bit bottom-up bitmap of exactly the screen
# pixels inside the selection's frame; the default CTRL+W no longer captures;
# captures in the same second get " (2)", " (3)". While the overlay is open,
# which covers the live screen with its dimmed frozen copy, the capture is
# cut from the frozen screen: the pattern as it was, undimmed.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin direct_capture
e2e_make_app_dir
cap=$E2E_APP/截图
# l,t,w,h in twips (15 a pixel): the pixels inside the frame are x=101 y=51 200x100.
# notify=0: the balloon of a written capture comes up about 2 s later over
# 0,32-176,103, inside that region, where a later capture would take it.
e2e_write_config <<INI
[system]
notify=0
key1=SHIFT+CTRL+ALT+A
key2=ALT+1
path=$(e2e_winpath "$cap")
l=1500
t=750
w=3030
h=1530
INI
e2e_start_program
e2e_wait_for 20 "the capture folder $cap" test -d "$cap"

for pair in alt+1=taken shift+ctrl+alt+a=taken ctrl+w=free ctrl+q=free; do
    state=$(e2e_driver hotkey-state "${pair%=*}")
    [[ $state == "${pair#*=}" ]] || e2e_fail "${pair%=*} is $state, expected ${pair#*=}"
done

e2e_pattern_crop "$E2E_DIR/expected.png" 101 51 200 100
expected_size=$((54 + 600 * 100))  # rows of 200 * 3 bytes, already a multiple of 4

# Checks one capture: header, size and pixels.
check_capture() {
    local file=$cap/$1 header
    header=$(e2e_bmp_header "$file")
    [[ $header == "BM $expected_size 54 200 100 24 0" ]] ||
        e2e_fail "$1: header is '$header', expected 'BM $expected_size 54 200 100 24 0' (magic size offset width height bits compression)"
    [[ $(e2e_file_size "$file") == "$expected_size" ]] || e2e_fail "$1 has $(e2e_file_size "$file") bytes, expected $expected_size"
    local differing
    differing=$(e2e_image_difference "$file" "$E2E_DIR/expected.png")
    [[ $differing == 0 ]] || e2e_fail "$1 differs from the screen in $differing pixels (expected: $E2E_DIR/expected.png)"
}

stamp() { date -d "@$1" '+%Y-%m-%d %H-%M-%S'; }

# The name a capture taken in second AT must get, given the names already in
# the folder (LIST): "AT.bmp", else the first free "AT (n).bmp", n >= 2.
first_free_name() {
    local at=$1 list=$2 n=2
    grep -qxF "$at.bmp" <<<"$list" || { printf '%s\n' "$at.bmp"; return; }
    while grep -qxF "$at ($n).bmp" <<<"$list"; do ((n++)); done
    printf '%s\n' "$at ($n).bmp"
}

# Presses the hotkeys given and waits for COUNT new captures. Each must be
# stamped with a second between the press and its appearance, named as
# first_free_name says in the order they were taken, and hold the right pixels.
expect_captures() {
    local count=$1 before start end new name at taken
    shift
    before=$(e2e_list "$cap")
    start=$(date +%s)
    must "cannot press $*" e2e_driver hotkey "$@"
    e2e_wait_count "$cap" '*' $(($(grep -c . <<<"$before") + count))
    end=$(date +%s)
    e2e_sync
    new=$(comm -13 <(printf '%s\n' "$before") <(e2e_list "$cap"))
    [[ $(grep -c . <<<"$new") == "$count" ]] || e2e_fail "pressing $* made other files than $count: $new"
    taken=$before
    # In the order taken: by second, then "X.bmp" before "X (2).bmp" before "X (3).bmp".
    while read -r name; do
        [[ $name =~ ^([0-9]{4}-[0-9]{2}-[0-9]{2}\ [0-9]{2}-[0-9]{2}-[0-9]{2})(\ \([0-9]+\))?\.bmp$ ]] ||
            e2e_fail "capture named '$name'"
        at=${BASH_REMATCH[1]}
        [[ ! $at < $(stamp "$start") && ! $at > $(stamp "$end") ]] ||
            e2e_fail "'$name' is not stamped with the local time between $(stamp "$start") and $(stamp "$end")"
        [[ $name == "$(first_free_name "$at" "$taken")" ]] ||
            e2e_fail "capture named '$name', expected '$(first_free_name "$at" "$taken")' (folder before: $before)"
        taken+=$'\n'$name
        check_capture "$name"
    done < <(sed -E 's/^(.{19})\.bmp$/\1 (1).bmp/' <<<"$new" | sort -t '(' -k1,1 -k2n | sed 's/ (1)\.bmp$/.bmp/')
}

# Fills "<second>SUFFIX.bmp" for the next 15 seconds with one byte, where free.
occupy() {
    local suffix=$1 s now
    now=$(date +%s)
    for ((s = now; s < now + 15; s++)); do
        [[ -e "$cap/$(stamp "$s")$suffix.bmp" ]] || printf 'x' >"$cap/$(stamp "$s")$suffix.bmp"
    done
}

# The old default first, then the configured key: only the second captures.
expect_captures 1 ctrl+w alt+1
# Two presses in a row, two files.
expect_captures 2 alt+1 alt+1
# With the plain names of the next seconds taken, then also the " (2)" names.
occupy ""
expect_captures 1 alt+1
occupy " (2)"
placeholders=$(cd "$cap" && stat -c '%s %n' -- * | grep '^1 ')
expect_captures 1 alt+1
[[ $(cd "$cap" && stat -c '%s %n' -- * | grep '^1 ') == "$placeholders" ]] || e2e_fail "a file already in the folder was changed"

# A rectangle away from the region: the region shows dimmed on the overlay.
must "SHIFT+CTRL+ALT+A opened no overlay" e2e_open_overlay shift+ctrl+alt+a
must "cannot drag in the overlay" e2e_driver mouse-drag 500 300 700 500
e2e_sync
expect_captures 1 alt+1
must "cannot leave the overlay" e2e_driver hotkey esc
must "Esc left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
e2e_expect_running
