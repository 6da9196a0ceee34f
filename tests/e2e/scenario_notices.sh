#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Notices on the tray icon. CTRL+W announces the file it wrote in a balloon
# that Wine's tray shows below itself, and a capture folder that cannot be
# written brings a warning balloon there instead; with notify=0 the written
# capture is quiet and the failure still is not. 打开抓图目录 hands the
# capture folder itself to the shell. Every notice is in the log too.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin notices
e2e_make_app_dir
write_config() {
    e2e_write_config <<INI
[system]
l=1500
t=1800
w=3015
h=1515
log=1
$1
INI
}
cap=$E2E_APP/cap
log=$E2E_APP/morrowlin.log
# Screenshots of the balloons go here (E2E_SHOTS, else the scenario's folder).
shots=${E2E_SHOTS:-$E2E_DIR}
mkdir -p "$shots"

# The shell opens folders with record_open.exe.
e2e_open_with_recorder folders
opened=$E2E_OPENED

# Every balloon text seen while waiting, so that a balloon that must not
# come cannot slip by between two looks.
seen=$E2E_DIR/balloons-seen.txt
: >"$seen"
# A visible balloon with exactly TEXT whose top-left lies within 200 pixels
# below Wine's tray window (at the top-left of the screen).
balloon_shown() {
    local text=$1 list l t r b
    list=$(e2e_driver balloon-list | tr -d '\r')
    [[ -n $list ]] && printf '%s\n' "$list" >>"$seen"
    read -r l t r b <<<"$(e2e_tray_rect)"
    [[ -n ${b:-} ]] || return 1
    while IFS= read -r line; do
        [[ $line =~ ^rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+)\ text=(.*)$ ]] || continue
        [[ ${BASH_REMATCH[5]} == "$text" ]] || continue
        ((BASH_REMATCH[1] >= l - 200 && BASH_REMATCH[1] <= r + 200 &&
            BASH_REMATCH[2] >= t && BASH_REMATCH[2] <= b + 200)) && return 0
    done <<<"$list"
    return 1
}
# Wine shows a balloon about 2 s after it was asked for, and one at a time:
# one still shown can hold the next back for up to 30 s.
expect_balloon() {
    e2e_wait_for 60 "a balloon '$1' below the tray" balloon_shown "$1"
}
# A balloon covers part of the tray icon, and a click on it only closes it.
no_balloon() { [[ -z $(e2e_driver balloon-list | tr -d '\r') ]]; }
right_click_tray() {
    e2e_sync
    e2e_wait_for 60 "the balloons to go" no_balloon
    e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
}
# The tray menu, open. A program the shell just started for 打开抓图目录 may
# take the foreground as it starts, and a menu closes when its program loses
# the foreground: then the menu is asked for again.
menu_shown() { e2e_driver window-list | tr -d '\r' | grep -q ' visible=1 .* class=#32768 '; }
open_tray_menu() {
    local attempt
    for attempt in 1 2 3; do
        right_click_tray
        e2e_wait_for_quietly 5 menu_shown && return 0
    done
    e2e_fail "a right click on the tray icon opened no menu"
}
expect_logged() {
    e2e_wait_for "$E2E_WAIT_SECONDS" "'$1' in the log" grep -qF "$1" "$log"
}

# A folder the program cannot write to: immutable where the host allows it,
# else a file in its place (the same notice: the folder cannot be written).
break_cap() {
    if chattr +i "$cap" 2>/dev/null; then
        e2e_on_cleanup chattr -i "$cap"
        if ! touch "$cap/probe" 2>/dev/null; then
            fix_cap() { chattr -i "$cap"; }
            return
        fi
        rm -f "$cap/probe"
        chattr -i "$cap"
    fi
    mv "$cap" "$cap.kept" && printf 'not a folder' >"$cap"
    fix_cap() { rm "$cap" && mv "$cap.kept" "$cap"; }
}

# ---- a written capture is announced; an unwritable folder is told --------
write_config ""
e2e_start_program
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_wait_count "$cap" '*.bmp' 1
first=$(e2e_list "$cap" '*.bmp')
expect_balloon "$first"
e2e_screenshot "$shots/balloon-saved.png"
expect_logged "notice: 已保存截图: $first"

break_cap
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
expect_balloon "无法写入 $(e2e_winpath "$cap")"
e2e_screenshot "$shots/balloon-not-written.png"
e2e_log "balloons: $shots/balloon-saved.png $shots/balloon-not-written.png"
expect_logged "notice: 截图未保存: 无法写入 $(e2e_winpath "$cap")"
fix_cap

# ---- the overlay takes away a balloon that would cover it -----------------
# CTRL+W asks for a balloon, which Wine's tray shows some 2 s later above
# every window; CTRL+Q at once must keep it off the overlay, and the one
# still shown goes too.
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_open_overlay ctrl+q || e2e_fail "CTRL+Q opened no overlay"
e2e_wait_count "$cap" '*.bmp' 2
rm -f "$cap/$(e2e_list "$cap" '*.bmp' | grep -vxF "$first")"
sleep 3
no_balloon || e2e_fail "a balloon shows over the overlay: $(e2e_driver balloon-list | tr -d '\r')"
e2e_driver hotkey esc || e2e_fail "cannot press Esc"
e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "Esc left the overlay open"

# ---- 打开抓图目录 hands the folder to the shell ---------------------------
open_tray_menu
e2e_driver menu-select 4 || e2e_fail "cannot choose 打开抓图目录"
e2e_wait_for "$E2E_WAIT_SECONDS" "the capture folder to be opened" test -s "$opened"
[[ $(tr -d '\r' <"$opened") == "$(e2e_winpath "$cap")" ]] ||
    e2e_fail "the shell was asked to open '$(tr -d '\r' <"$opened")', expected the capture folder"

open_tray_menu
e2e_driver menu-select 6 || e2e_fail "cannot choose 退出程序"
e2e_driver press-button 提示 ok || e2e_fail "退出程序 asked nothing"
e2e_wait_gone "$E2E_PROGRAM_PID" "the program to end"
E2E_PROGRAM_PID=

# ---- notify=0: the written capture is quiet, the failure is not -----------
write_config "notify=0"
e2e_start_program
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_wait_count "$cap" '*.bmp' 2
second=$(e2e_list "$cap" '*.bmp' | grep -vxF "$first")
: >"$seen"
break_cap
e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
# Balloons come in the order asked for: had the written capture asked for
# one, it would have shown before this one.
expect_balloon "无法写入 $(e2e_winpath "$cap")"
fix_cap
if grep -qF "text=$second" "$seen" || grep -qF "已保存截图: $second" "$log"; then
    e2e_fail "with notify=0 the written capture $second was announced"
fi
e2e_expect_running
