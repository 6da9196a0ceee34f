#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A long session: 1,000 direct captures, then 100 overlay round trips (hotkey,
# double-click inside the remembered selection, 否, overlay gone), each one
# checked as it happens. The program's anonymous resident memory must not
# grow by more than E2E_GROWTH_KIB (2 MiB) over either stretch, measured from
# after a warm-up that has already copied the same region to the clipboard
# once and so holds its bytes there.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin long_run
E2E_GROWTH_KIB=${E2E_GROWTH_KIB:-2048}
CAPTURES=${E2E_LONG_CAPTURES:-1000}
ROUND_TRIPS=${E2E_LONG_ROUND_TRIPS:-100}

e2e_make_app_dir
# The selection: 400x300 pixels at 101,101 inside its outline.
e2e_write_config <<'INI'
[system]
l=1500
t=1500
w=6030
h=4530
INI
e2e_start_program
cap=$E2E_APP/cap
capture_size=$((54 + 1200 * 300))

# The process started is the program itself, not a launcher in front of it:
# it has the program's image mapped.
grep -q "$E2E_APP/Morrowlin.exe\$" "/proc/$E2E_PROGRAM_PID/maps" ||
    e2e_fail "process $E2E_PROGRAM_PID ($(tr '\0' ' ' <"/proc/$E2E_PROGRAM_PID/cmdline")) has not mapped $E2E_APP/Morrowlin.exe"

rss_anon() { awk '/^RssAnon:/ { print $2 }' "/proc/$E2E_PROGRAM_PID/status"; }

# Captures COUNT times, in batches of 100 at most; between batches, with the
# program idle, the folder must hold the batch's captures and nothing else,
# and they are deleted.
captures() {
    local left=$1 batch
    while ((left > 0)); do
        batch=$((left < 100 ? left : 100))
        e2e_driver_for 300 capture-repeat ctrl+w "$batch" "$(e2e_winpath "$cap")" "$capture_size" >/dev/null ||
            e2e_fail "the direct captures failed (see above)"
        e2e_sync
        [[ $(e2e_count "$cap") == "$batch" && $(e2e_count "$cap" '*.bmp') == "$batch" ]] ||
            e2e_fail "after $batch captures the capture folder holds: $(e2e_list "$cap" | grep -v '\.bmp$' | head)"
        rm -f "$cap"/*.bmp
        left=$((left - batch))
    done
}
round_trips() {
    e2e_driver_for 1200 round-trip-repeat "$1" ctrl+q MorrowlinOverlay 100 100 502 402 提示 no >/dev/null ||
        e2e_fail "the overlay round trips failed (see above)"
}

# Warm-up: the code paths, the heap and the clipboard in the state they keep.
captures 20
round_trips 10
e2e_driver clipboard-dib "$E2E_DIR/clipboard.bmp" | tr -d '\r' | grep -qx width=400 || e2e_fail "the warm-up copied no 400-pixel-wide region"
e2e_sync
base=$(rss_anon)

started=$SECONDS
captures "$CAPTURES"
e2e_sync
after_captures=$(rss_anon)
e2e_log "$CAPTURES captures: $((SECONDS - started)) s; RssAnon $base -> $after_captures KiB"

started=$SECONDS
round_trips "$ROUND_TRIPS"
e2e_sync
after_round_trips=$(rss_anon)
e2e_log "$ROUND_TRIPS overlay round trips: $((SECONDS - started)) s; RssAnon -> $after_round_trips KiB"

e2e_expect_running
((after_captures - base <= E2E_GROWTH_KIB)) ||
    e2e_fail "RssAnon grew by $((after_captures - base)) KiB over $CAPTURES captures ($base -> $after_captures KiB)"
((after_round_trips - base <= E2E_GROWTH_KIB)) ||
    e2e_fail "RssAnon grew by $((after_round_trips - base)) KiB from the warm-up to the end of $ROUND_TRIPS overlay round trips ($base -> $after_captures -> $after_round_trips KiB)"
