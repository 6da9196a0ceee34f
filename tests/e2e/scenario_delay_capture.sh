#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 延时截图 ▸ 3 秒 from the tray menu: a countdown window near the pointer
# that takes no focus, then, about three seconds later, the overlay on the
# screen as it is then, with the Notepad window the driver opened meanwhile.
# A click on the countdown of 5 秒 cancels it: no overlay opens. With the
# pointer in the screen's corner the countdown stays on the screen.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin delay_capture
e2e_make_app_dir
e2e_write_config <<INI
[system]
notify=0
INI
e2e_start_program
e2e_show_pattern
wine reg add 'HKCU\Control Panel\Desktop' /v CursorBlinkRate /t REG_SZ /d -1 /f >/dev/null 2>&1

# Chooses the first item of 延时截图's submenu plus STEPS more, with the
# pointer at 60,400 (over no window).
choose_delay() {
    must "cannot right-click the tray icon" e2e_driver tray-rightclick
    must "no tray menu" e2e_driver wait-visible '' '#32768'
    must "cannot move the mouse" e2e_driver mouse-move 60 400
    local keys=(down down down right)
    for ((i = 0; i < $1; i++)); do keys+=(down); done
    must "cannot choose 延时截图" e2e_driver hotkey "${keys[@]}" enter
}

choose_delay 0
start=$(date +%s.%N)
must "no countdown appeared" e2e_driver wait-visible '' MorrowlinCountdown
(exec wine notepad) >"$E2E_DIR/notepad.log" 2>&1 &
e2e_on_cleanup kill "$!"
must "cannot place Notepad" e2e_driver move-window '' Notepad 300 150 400 300
e2e_driver mouse-move 60 400
# The tray icon's tooltip, up since the menu was chosen under it, may still
# stand in this screenshot and be gone when the overlay freezes the screen:
# where it stood is left out of the comparison, as the countdown is.
mapfile -t tips < <(_e2e_balloon_rects)
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/with-notepad.ppm"
mapfile -t -O "${#tips[@]}" tips < <(_e2e_balloon_rects)
# The countdown stands where the pointer was when it last moved it; what
# lies under it is left out of the comparison.
countdown_rect() {
    e2e_driver window-list | tr -d '\r' |
        sed -nE 's/^.* visible=1 rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+) class=MorrowlinCountdown .*$/\1 \2 \3 \4/p' | head -n 1
}
countdown=$(countdown_rect)
e2e_log "the countdown at: $countdown"
[[ -z $(e2e_driver window-list | grep ' class=MorrowlinOverlay ' | grep ' visible=1 ') ]] ||
    e2e_fail "the overlay opened before Notepad was shown"
must "the overlay did not open after the delay" e2e_driver wait-visible '' MorrowlinOverlay
elapsed=$(echo "$(date +%s.%N) - $start" | bc)
(($(echo "$elapsed >= 2.5 && $elapsed <= 6" | bc))) || e2e_fail "the overlay opened after $elapsed s, not about 3"
e2e_log "the overlay opened after $elapsed s"
[[ -z $(e2e_driver window-list | grep ' class=MorrowlinCountdown ' | grep ' visible=1 ') ]] ||
    e2e_fail "the countdown is still shown over the overlay"
[[ -n $countdown ]] && E2E_SCREEN_MASK=("$countdown")
for tip in "${tips[@]}"; do [[ -n $tip ]] && E2E_SCREEN_MASK+=("$tip"); done
e2e_wait_overlay_open "$E2E_DIR/with-notepad.ppm" "the screen with Notepad" 60 400
E2E_SCREEN_MASK=()
must "cannot press Esc" e2e_driver hotkey escape
must "the overlay did not close" e2e_driver wait-hidden '' MorrowlinOverlay

# 5 秒, cancelled by a click on the countdown. With the pointer in the
# screen's bottom-right corner, where the notification area usually is, the
# countdown follows it at the next second but stays wholly on the screen.
choose_delay 1
must "no countdown appeared" e2e_driver wait-visible '' MorrowlinCountdown
must "cannot move the mouse" e2e_driver mouse-move 1015 755
sleep 1.5
read -r l t r b <<<"$(countdown_rect)"
[[ -n $l ]] || e2e_fail "with the pointer in the corner the countdown is not shown"
((l >= 0 && t >= 0 && r <= 1024 && b <= 768 && r < 1015 && b < 755)) ||
    e2e_fail "with the pointer at 1015,755 the countdown stands at $l,$t-$r,$b, not on the screen above and left of it"
read -r l t r b <<<"$(countdown_rect)"
must "cannot click the countdown" e2e_driver mouse-click $(((l + r) / 2)) $(((t + b) / 2))
must "the countdown did not go" e2e_driver wait-hidden '' MorrowlinCountdown
sleep 6
[[ -z $(e2e_driver window-list | grep ' class=MorrowlinOverlay ' | grep ' visible=1 ') ]] ||
    e2e_fail "a cancelled delay opened the overlay"
e2e_log "delay_capture: passed"
