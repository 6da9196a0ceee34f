#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Shows the freshly built Morrowlin.exe working under Wine: starts it in an
# application folder under build/demo/, presses its hotkeys through the e2e
# driver, reports what it wrote and saves a screenshot. The program is left
# running; the script prints how to stop it.
#
#   scripts/demo.sh            uses $DISPLAY if it answers, else a private Xvfb
#   MORROWLIN_BUILD=build/win64 scripts/demo.sh
#
# Add a step: write a demo_step_NAME function and list NAME in DEMO_STEPS.
set -u
repo=$(cd "$(dirname "$0")/.." && pwd)
source "$repo/scripts/e2e_env.sh"

build=$repo/${MORROWLIN_BUILD:-build/win32}
export E2E_EXE=$build/Morrowlin.exe
export E2E_DRIVER=$build/tests/e2e/driver.exe
export E2E_WORK_ROOT=$repo/build/demo
[[ $build == *win64* ]] && export E2E_WINEARCH=win64
E2E_DIR=$E2E_WORK_ROOT
DEMO_STEPS=(direct_capture overlay_to_clipboard direct_capture)

say() { printf '%s\n' "$*"; }

# The selection the demo remembers: 400x300 pixels at (101,101) inside a frame
# of l,t,w,h twips (15 a pixel, the frame one pixel wider on each side).
DEMO_CONFIG='[system]
key1=CTRL+Q
key2=CTRL+W
l=1500
t=1500
w=6030
h=4530'

# ---- steps --------------------------------------------------------------------

demo_step_direct_capture() {
    say "Pressing CTRL+W (direct capture of the remembered selection)..."
    local before file width height bits
    before=$(e2e_list "$E2E_APP/cap" '*.bmp')
    e2e_driver hotkey ctrl+w || e2e_fail "the driver could not press CTRL+W"
    e2e_wait_count "$E2E_APP/cap" '*.bmp' $(($(grep -c . <<<"$before") + 1))
    file=$E2E_APP/cap/$(comm -13 <(printf '%s\n' "$before") <(e2e_list "$E2E_APP/cap" '*.bmp'))
    # Written in one go, but make sure the whole file is there before reading it.
    e2e_wait_for 20 "$file to be complete" test -s "$file"
    read -r _ _ _ width height bits _ < <(e2e_bmp_header "$file")
    e2e_wait_file_size "$file" $((54 + (width * 3 + 3) / 4 * 4 * height))
    say "  wrote $file"
    say "  $(e2e_file_size "$file") bytes: ${width}x${height} pixels, $bits bits per pixel"
}

demo_step_overlay_to_clipboard() {
    say "Pressing CTRL+Q (selection overlay), dragging from (600,150) to (840,330),"
    say "double-clicking inside and answering 否 (No: copy to the clipboard)..."
    e2e_open_overlay ctrl+q || e2e_fail "no overlay appeared"
    e2e_driver mouse-drag 600 150 840 330 || e2e_fail "the drag failed"
    e2e_driver mouse-dblclick 720 240 || e2e_fail "the double-click failed"
    e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "no question 提示 appeared"
    say "  the question reads: $(e2e_driver dialog-text 提示 | head -n 1)"
    e2e_driver clipboard-clear || e2e_fail "cannot empty the clipboard"
    e2e_driver press-button 提示 no || e2e_fail "cannot answer 否"
    local size
    size=$(e2e_driver clipboard-dib "$E2E_WORK_ROOT/clipboard.bmp") || e2e_fail "no bitmap on the clipboard"
    size=$(tr -d '\r' <<<"$size" | awk -F= '{ v[$1] = $2 } END { print v["width"] "x" v["height"] }')
    say "  the clipboard holds a ${size} bitmap, saved as $E2E_WORK_ROOT/clipboard.bmp"
    say "  config.ini now remembers: $(iconv -f GBK -t UTF-8 "$E2E_APP/config.ini" | tr -d '\r' | grep -E '^[ltwh]=' | tr '\n' ' ')"
}

# ---- setup --------------------------------------------------------------------

[[ -f $E2E_EXE ]] || e2e_fail "no $E2E_EXE: build first (cmake --preset win32 && cmake --build --preset win32)"
[[ -f $E2E_DRIVER ]] || e2e_fail "no $E2E_DRIVER: build first (cmake --build --preset win32)"
mkdir -p "$E2E_WORK_ROOT"
e2e_setup_host
e2e_wine_env

# A demo still running from an earlier call holds the hotkeys: stop it (it is
# ours, recorded by process id).
if [[ -f $E2E_WORK_ROOT/program.pid ]]; then
    old=$(<"$E2E_WORK_ROOT/program.pid")
    if ps -o args= -p "$old" 2>/dev/null | grep -q 'Morrowlin.exe'; then
        say "Stopping the earlier demo (pid $old)."
        kill "$old"
        e2e_wait_for 20 "the earlier demo to end" bash -c "! kill -0 $old 2>/dev/null"
    fi
    rm -f "$E2E_WORK_ROOT/program.pid"
fi

# The private display an earlier demo left running, as "display pid".
earlier_xvfb() {
    local display pid
    read -r display pid 2>/dev/null <"$E2E_WORK_ROOT/xvfb" || return 1
    ps -o args= -p "$pid" 2>/dev/null | grep -q "^Xvfb $display " && DISPLAY=$display xdpyinfo >/dev/null 2>&1 &&
        printf '%s %s\n' "$display" "$pid"
}

private_display=0
if [[ -n ${DISPLAY:-} ]] && xdpyinfo >/dev/null 2>&1; then
    say "Using the X display $DISPLAY."
elif earlier=$(earlier_xvfb); then
    export DISPLAY=${earlier% *}
    xvfb_pid=${earlier#* }
    private_display=1
    say "Using the private Xvfb an earlier demo started on $DISPLAY (pid $xvfb_pid)."
else
    say "No usable X display${DISPLAY:+ at $DISPLAY}: starting a private Xvfb."
    e2e_start_xvfb 1024x768x24
    xvfb_pid=$E2E_XVFB_PID
    private_display=1
    echo "$DISPLAY $xvfb_pid" >"$E2E_WORK_ROOT/xvfb"
    say "  Xvfb on $DISPLAY (pid $xvfb_pid)"
fi

# Until the program runs, a failure stops whatever this script started.
started_ok=0
demo_cleanup_on_failure() {
    ((started_ok)) && return
    e2e_stop_program
    [[ -n ${WINEPREFIX:-} ]] && timeout 30 wineserver -k 2>/dev/null
    [[ -n ${E2E_XVFB_PID:-} ]] && kill "$E2E_XVFB_PID" 2>/dev/null
}
trap demo_cleanup_on_failure EXIT

prefix=$E2E_WORK_ROOT/prefix
export WINEPREFIX=$prefix
timeout 30 wineserver -w 2>/dev/null  # the earlier demo's server, if it is still going
if ! e2e_template_current "$prefix"; then
    say "Making a Wine prefix in $prefix (once, about 15 s)..."
    e2e_make_prefix "$prefix"
fi
export WINEPREFIX=$prefix
_e2e_forget_server_dir "$prefix"
_e2e_own_server_dir "$prefix"
# Wine's background services inherit the output of whichever Wine process
# starts them; started here with none, they cannot hold this script's output
# open (which would stall `scripts/run.sh | tee log`).
timeout 60 wineboot </dev/null >/dev/null 2>&1

e2e_make_app_dir
printf '%s\n' "$DEMO_CONFIG" | e2e_write_config

say "Starting $E2E_APP/Morrowlin.exe under Wine..."
(cd "$E2E_APP" && exec wine Morrowlin.exe) >"$E2E_WORK_ROOT/program.log" 2>&1 &
E2E_PROGRAM_PID=$!
echo "$E2E_PROGRAM_PID" >"$E2E_WORK_ROOT/program.pid"
e2e_driver wait-window Morrowlin MorrowlinMain >/dev/null ||
    e2e_fail "the program's window did not appear (log: $E2E_WORK_ROOT/program.log)"
e2e_driver wait-tray-count 1 >/dev/null || say "  (no tray icon shown)"
say "  running, pid $E2E_PROGRAM_PID"
# A test picture as the private screen's background, so the capture shows something.
((private_display)) && e2e_show_pattern

# ---- the show -----------------------------------------------------------------

for step in "${DEMO_STEPS[@]}"; do
    "demo_step_$step"
done

e2e_screenshot "$E2E_WORK_ROOT/screenshot.png"
say "Screenshot of $DISPLAY: $E2E_WORK_ROOT/screenshot.png"
started_ok=1

say ""
say "Morrowlin is still running on $DISPLAY (pid $E2E_PROGRAM_PID, prefix $WINEPREFIX)."
say "  Press CTRL+W again for another capture, e.g.:"
say "    DISPLAY=$DISPLAY WINEPREFIX=$WINEPREFIX wine $E2E_DRIVER hotkey ctrl+w"
say "  Stop it with:  kill $E2E_PROGRAM_PID"
((private_display)) && say "  and the private display with:  kill $xvfb_pid"
exit 0
