#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 录制 end to end: a window that shows four known colours in turn, each for
# 200 ms, is recorded through the overlay (Ctrl+G) for two seconds with the
# pointer left out; the border and the bar stand outside the rectangle while
# it records (a screenshot is kept); 停止 then 保存 writes a GIF through the
# save dialog in which every frame is exactly one of the four colours, in
# their order, the loop extension present and the delays adding up to the
# time recorded within a third. A still window recorded and copied makes a
# file of a few kilobytes in the capture folder, and a second recording asked
# for before it is copied is refused with a word; a recording cancelled
# leaves nothing there. One whose capture folder was made read-only while it
# recorded is still saved elsewhere; one still recording when the program
# exits is kept in the capture folder.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin recording
[[ -f ${E2E_COLOUR_CYCLE:-} ]] || e2e_fail "E2E_COLOUR_CYCLE does not name colour_cycle.exe"
shots=${E2E_SHOTS:-$E2E_DIR}
mkdir -p "$shots"
out=$E2E_DIR/out
mkdir -p "$out"
e2e_make_app_dir
cp "$E2E_COLOUR_CYCLE" "$E2E_DIR/colour_cycle.exe"
printf '[system]\nnotify=0\nlog=1\npointer=0\nfps=10\n' | e2e_write_config
e2e_start_program
captures=$E2E_APP/cap

readonly LEFT=100 TOP=150 WIDTH=240 HEIGHT=160
readonly BAR=录制 BAR_CLASS=MorrowlinRecordingBar
# Shows the colour window (its argument "still" keeps the first colour).
show_window() {
    (cd "$E2E_DIR" && exec wine colour_cycle.exe "$LEFT" "$TOP" "$WIDTH" "$HEIGHT" "$@") >>"$E2E_DIR/cycle.log" 2>&1 &
    CYCLE_PID=$!
    must "the colour window did not appear" e2e_driver wait-visible ColourCycle MorrowlinColourCycle >/dev/null
    e2e_sync
}
hide_window() {
    kill "$CYCLE_PID" 2>/dev/null
    wait "$CYCLE_PID" 2>/dev/null
    e2e_driver wait-no-window ColourCycle MorrowlinColourCycle >/dev/null
}
# Prints the bar's text once it reads "录制中 …": the first frame is taken.
wait_recording() {
    local text deadline=$((SECONDS + 30))
    while ((SECONDS < deadline)); do
        text=$(e2e_driver control-text "$BAR" Static#0 2>/dev/null | tr -d '\r')
        [[ $text == 录制中* ]] && { printf '%s\n' "$text"; return 0; }
        sleep 0.05
    done
    return 1
}
# Chooses a rectangle inside the window and starts recording it.
start_recording() {
    must "no overlay appeared" e2e_open_overlay ctrl+q
    must "cannot drag over the window" e2e_driver mouse-drag $((LEFT + 10)) $((TOP + 10)) \
        $((LEFT + WIDTH - 10)) $((TOP + HEIGHT - 10))
    e2e_sync
    must "cannot press Ctrl+G" e2e_driver hotkey ctrl+g
    must "Ctrl+G left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
    must "no recording bar appeared" e2e_driver wait-visible "$BAR" "$BAR_CLASS" >/dev/null
    wait_recording >/dev/null || e2e_fail "the bar never said 录制中"
    STARTED=$(date +%s%N)
}
# Stops it with 停止 and waits for the choice of 保存, 复制 and 取消.
stop_recording() {
    must "cannot click 停止" e2e_driver click-child "$BAR" "$BAR_CLASS" 停止
    STOPPED=$(date +%s%N)
    must "no 保存 after 停止" e2e_driver child-rect "$BAR" "$BAR_CLASS" 保存 >/dev/null
    FACTS=$(e2e_driver control-text "$BAR" Static#0 | tr -d '\r')
    e2e_log "the bar says: ${FACTS//$'\n'/ / }"
}
partials() { find "$captures" -maxdepth 1 -name '~*' 2>/dev/null | wc -l; }

# --- two seconds of the changing window, saved --------------------------------
show_window
start_recording
must "the border is not shown" e2e_driver wait-visible '' MorrowlinRecordingBorder >/dev/null
read -r bleft btop bwidth bheight <<<"$(e2e_window_fields "$BAR" "$BAR_CLASS" left top width height)"
e2e_log "the bar stands at $bleft,$btop, ${bwidth}x$bheight"
((btop >= TOP + HEIGHT - 10 || btop + bheight <= TOP + 10 || bleft >= LEFT + WIDTH - 10 || bleft + bwidth <= LEFT + 10)) ||
    e2e_fail "the bar covers the rectangle"
(($(partials) == 1)) || e2e_fail "no temporary file of the recording in $captures"
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/recording.ppm"
must "cannot keep the screenshot" e2e_check save-as "$E2E_DIR/recording.ppm" "$shots/record-border.png"
# The border's dashes just above the rectangle, over the window's one colour.
strip=$(e2e_check colours "$E2E_DIR/recording.ppm" $((LEFT + 20)) $((TOP + 8)) $((LEFT + 80)) $((TOP + 10)))
((strip >= 2)) || e2e_fail "no border above the rectangle ($strip colours there)"
sleep 2
stop_recording
must "cannot click 保存" e2e_driver click-child "$BAR" "$BAR_CLASS" 保存
result=$(e2e_driver save-dialog "$(e2e_winpath "$out/cycle")") || e2e_fail "cannot fill in the save dialog"
[[ $result == closed ]] || e2e_fail "saving the recording: the dialog asked $result"
must "the bar stayed after 保存" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
[[ -s $out/cycle.gif ]] || e2e_fail "no cycle.gif (the type's extension) was written"
(($(partials) == 0)) || e2e_fail "the temporary file stayed after 保存"
wall_ms=$(((STOPPED - STARTED) / 1000000))
e2e_log "recorded for about $wall_ms ms: $(e2e_file_size "$out/cycle.gif") bytes"
e2e_check gif-frames "$out/cycle.gif" >"$E2E_DIR/frames.txt" || e2e_fail "cycle.gif cannot be decoded"
python3 -S - "$E2E_DIR/frames.txt" "$wall_ms" "$((WIDTH - 20))" "$((HEIGHT - 20))" <<'PY' || e2e_fail "cycle.gif is not the window's colours"
import sys
lines = open(sys.argv[1]).read().split("\n")
wall, width, height = int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4])
known = ["ff0000", "00a000", "0000ff", "ffff00"]
head = lines[0].split()
frames = [line.split() for line in lines[1:] if line]
print("header: %s; %d frames: %s" % (" ".join(head), len(frames),
      ", ".join("%s for %s0 ms" % (f[1:], f[0]) for f in frames)), file=sys.stderr)
assert head[0] == "loop" and head[1] == "1", "no loop extension"
assert abs(int(head[2]) - width) <= 2 and abs(int(head[3]) - height) <= 2, "size %sx%s" % (head[2], head[3])
assert len(frames) >= 4, "only %d frames" % len(frames)
order = []
for delay, *colours in frames:
    assert len(colours) == 1 and colours[0] in known, "a frame of %s" % colours
    assert int(delay) >= 2, "a delay of %s" % delay
    order.append(known.index(colours[0]))
for a, b in zip(order, order[1:]):
    assert b == (a + 1) % 4, "colour %s after %s" % (known[b], known[a])
total = 10 * sum(int(f[0]) for f in frames)
print("total delay %d ms for %d ms of wall time" % (total, wall), file=sys.stderr)
assert abs(total - wall) <= wall / 3, "the delays add up to %d ms" % total
PY
hide_window

# --- a still window, copied ------------------------------------------------------
show_window still
start_recording
sleep 2
stop_recording
# A second recording asked for while this one waits for its choice is
# refused with a word over the overlay, which stays with its rectangle; the
# bar goes on offering the first.
must "no overlay appeared over the stopped recording" e2e_open_overlay ctrl+q
must "cannot drag a second rectangle" e2e_driver mouse-drag 500 400 700 550
e2e_sync
must "cannot press Ctrl+G again" e2e_driver hotkey ctrl+g
e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "a second recording was refused without a word"
refusal=$(e2e_driver dialog-text 提示 | tr -d '\r')
[[ $refusal == *"录制未开始：上一段录制还没有处理完"* ]] || e2e_fail "the refusal says: $refusal"
must "cannot close the refusal" e2e_driver press-button 提示 ok
e2e_sync
e2e_driver window-info '' MorrowlinOverlay | grep -qx visible=1 || e2e_fail "the refusal closed the overlay"
must "cannot leave the overlay" e2e_driver hotkey esc
must "Esc left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
[[ $(e2e_driver control-text "$BAR" Static#0 | tr -d '\r') == "$FACTS" ]] ||
    e2e_fail "the refused second recording changed the bar of the first"
must "cannot click 复制" e2e_driver click-child "$BAR" "$BAR_CLASS" 复制
must "the bar stayed after 复制" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
copied=$(find "$captures" -maxdepth 1 -name '*.gif' | head -n 1)
[[ -n $copied ]] || e2e_fail "复制 left no GIF in $captures"
size=$(e2e_file_size "$copied")
e2e_log "a still window recorded for 2 s: $size bytes ($copied)"
((size < 8192)) || e2e_fail "the still recording takes $size bytes"
e2e_check gif-frames "$copied" >"$E2E_DIR/still.txt" || e2e_fail "the copied GIF cannot be decoded"
[[ $(sed -n 2p "$E2E_DIR/still.txt" | cut -d' ' -f2-) == ff0000 ]] || e2e_fail "the still recording is not red"
(($(partials) == 0)) || e2e_fail "the temporary file stayed after 复制"

# --- stopped by the tray menu's 截图, as by the first hotkey, then cancelled ------
start_recording
must "cannot right-click the tray icon" e2e_driver tray-rightclick
must "no tray menu" e2e_driver wait-visible '' '#32768'
must "cannot choose 截图" e2e_driver menu-select 0
must "截图 did not stop the recording" e2e_driver child-rect "$BAR" "$BAR_CLASS" 保存 >/dev/null
[[ -z $(e2e_driver window-list | grep ' class=MorrowlinOverlay ' | grep ' visible=1 ') ]] ||
    e2e_fail "截图 opened the overlay over the recording"
must "cannot click 取消" e2e_driver click-child "$BAR" "$BAR_CLASS" 取消
must "the bar stayed after 取消" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
(($(partials) == 0)) || e2e_fail "取消 left the temporary file"
(($(find "$captures" -maxdepth 1 -name '*.gif' | wc -l) == 1)) || e2e_fail "取消 left a GIF"
# Esc after 停止, with the focus on the bar's buttons, throws the recording
# away as 取消 does.
start_recording
stop_recording
must "cannot press Esc" e2e_driver hotkey esc
must "the bar stayed after Esc" e2e_driver wait-no-window "$BAR" "$BAR_CLASS"
(($(partials) == 0)) || e2e_fail "Esc left the temporary file"
(($(find "$captures" -maxdepth 1 -name '*.gif' | wc -l) == 1)) || e2e_fail "Esc left a GIF"

# --- the capture folder made read-only before 停止 --------------------------------
# The temporary file can no longer leave the folder, but 保存 still keeps the
# recording elsewhere: it is copied out.
start_recording
if chattr +i "$captures" 2>/dev/null; then
    e2e_on_cleanup chattr -i "$captures"
    stop_recording
    must "cannot click 保存" e2e_driver click-child "$BAR" "$BAR_CLASS" 保存
    result=$(e2e_driver save-dialog "$(e2e_winpath "$out/kept")") || e2e_fail "cannot fill in the save dialog"
    [[ $result == closed ]] || e2e_fail "saving from the read-only folder: the dialog asked $result"
    e2e_driver wait-no-window "$BAR" "$BAR_CLASS" ||
        e2e_fail "a recording in a read-only folder could not be saved elsewhere: $(e2e_driver --timeout 2 dialog-text 提示)"
    e2e_check gif-frames "$out/kept.gif" >/dev/null || e2e_fail "the recording copied out of the read-only folder cannot be decoded"
    chattr -i "$captures"
else
    e2e_log "not checked: this host cannot make the capture folder read-only (chattr +i failed)"
    stop_recording
    must "cannot click 取消" e2e_driver click-child "$BAR" "$BAR_CLASS" 取消
fi

# --- 退出程序 while it records: the recording is kept, not thrown away --------
# The read-only step leaves its temporary file behind where it could not remove it.
left=$(partials)
start_recording
gifs=$(find "$captures" -maxdepth 1 -name '*.gif' | wc -l)
must "cannot right-click the tray icon" e2e_driver tray-rightclick
must "no tray menu" e2e_driver wait-visible '' '#32768'
must "cannot choose 退出程序" e2e_driver menu-select 6
must "退出程序 asked nothing" e2e_driver press-button 提示 ok
e2e_wait_gone "$E2E_PROGRAM_PID" "the program to end"
E2E_PROGRAM_PID=
hide_window
(($(find "$captures" -maxdepth 1 -name '*.gif' | wc -l) == gifs + 1)) ||
    e2e_fail "退出程序 during a recording left no GIF in $captures"
(($(partials) == left)) || e2e_fail "退出程序 left the temporary file"
kept=$(find "$captures" -maxdepth 1 -name '*.gif' -newer "$E2E_DIR/still.txt" | head -n 1)
[[ -n $kept ]] && e2e_check gif-frames "$kept" >/dev/null || e2e_fail "the recording kept at exit cannot be decoded"
e2e_log "every step held"
