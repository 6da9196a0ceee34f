#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The tray icon: a left click or double-click opens nothing, a right click the
# menu 截图 / 贴图 / 延时截图 ▸ / 最近截图 ▸ / 打开抓图目录 / 设置 / 退出程序. 设置 shows the settings
# window with the stored keys and capture folder; a key combination pressed in
# one of the three hotkey boxes replaces its text (nothing is typed besides;
# modifiers alone leave "CTRL+", which registers nothing; function keys write
# their names; PrintScreen, seen only as a key-up, writes its name; the
# program's own hotkeys are let go while a box has the focus, so they compose
# too, and Alt+F4 closes the window from a box), a number of recent captures
# beyond 50 is refused with the reason, 保存 writes every key and
# leaves the window open, and closing it brings the new
# hotkeys and folder into force at once.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin tray_settings
e2e_make_app_dir
e2e_write_config <<'INI'
[system]
key1=CTRL+Q
key2=CTRL+W
l=1500
t=1500
w=6030
h=4530
INI
e2e_start_program
e2e_driver wait-tray-count 1 || e2e_fail "the tray icon is not shown"

# Fails if a window shows besides the tray and the icon's tooltip.
only_tray_visible() {
    local visible
    visible=$(e2e_driver window-list | grep ' visible=1 ' | grep -Ev ' class=(__winex11_standalone_tray|tooltips_class32) ')
    [[ -z $visible ]] || e2e_fail "$1 showed: $visible"
}

e2e_driver tray-click || e2e_fail "cannot click the tray icon"
e2e_driver tray-dblclick || e2e_fail "cannot double-click the tray icon"
e2e_sync
only_tray_visible "a left click on the tray icon"

e2e_driver tray-rightclick || e2e_fail "cannot right-click the tray icon"
e2e_driver wait-visible '' '#32768' >/dev/null || e2e_fail "a right click on the tray icon opened no menu"
e2e_screenshot "$E2E_DIR/tray-menu.png"
e2e_log "the tray menu: $E2E_DIR/tray-menu.png"
e2e_driver menu-select 5 || e2e_fail "cannot choose 设置"
e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
e2e_screenshot "$E2E_DIR/settings.png"
e2e_log "the settings window: $E2E_DIR/settings.png"

# The line under the name box shows the name a capture would get now.
controls=$(e2e_driver control-list 设置 | tr -d '\r' |
    sed -E 's/^(Static#7 id=0 下一个文件名：)[0-9]{4}-[0-9]{2}-[0-9]{2} [0-9]{2}-[0-9]{2}-[0-9]{2}\.bmp$/\1<now>.bmp/')
expected_controls="Button#0 id=101 抓图目录
Static#0 id=0 快捷键
Static#1 id=0 直接抓图键
Static#2 id=0 贴图键
Static#3 id=0 活动窗口
Static#4 id=0 全屏
Edit#0 id=0 cap
Edit#1 id=0 CTRL+Q
Edit#2 id=0 CTRL+W
Edit#3 id=0 
Edit#4 id=0 
Edit#5 id=0 
Edit#6 id=105 {yyyy}-{MM}-{dd} {HH}-{mm}-{ss}
Static#5 id=0 格式
ComboBox#0 id=106 bmp
Edit#7 id=0 10
Static#6 id=0 文件名
Static#7 id=0 下一个文件名：<now>.bmp
Button#1 id=102 截图保存后显示通知
Button#2 id=103 直接抓图同时复制到剪贴板
Button#3 id=104 开机时启动
Button#4 id=100 保存
Static#8 id=0 在框中按下想用的组合键
Static#9 id=0 最近截图数量"
[[ $controls == "$expected_controls" ]] || e2e_fail "the settings window holds:
$controls
expected:
$expected_controls"

# The line under the name pattern shows all of what it says: the reason a
# pattern is refused, with the character it names at its end, and the next
# name of a longer pattern, wrapped as they are in the window's width; a
# name too long for its two lines, at the pattern's length limit with or
# without spaces, keeps its start and its extension around "…".
long_words=$(printf '这是很长的截图名字 %.0s' {1..8})
long_word=$(printf 'x%.0s' {1..170})
while IFS='|' read -r pattern shortened; do
    e2e_driver set-text 设置 Edit#6 "$pattern" || e2e_fail "cannot set the name pattern"
    e2e_sync
    read -r needed shown needed_width shown_width <<<"$(e2e_driver text-height 设置 Static#7 | tr -d '\r')"
    line=$(e2e_driver control-text 设置 Static#7 | tr -d '\r')
    ((needed > 0 && needed <= shown && needed_width <= shown_width)) ||
        e2e_fail "with the pattern $pattern the line under it needs ${needed_width}x$needed px and shows ${shown_width}x$shown: $line"
    if [[ $shortened == yes ]]; then
        [[ $line == 下一个文件名：*…*.bmp ]] || e2e_fail "the long name of $pattern shows as $line"
    fi
done <<PATTERNS
a?b|no
{yyyy}-{MM}-{dd} {HH}-{mm}-{ss} 这是很长的截图名字|no
{yyyy}-{MM}-{dd} {HH}-{mm}-{ss} ${long_words}|yes
{yyyy}&${long_word}|yes
PATTERNS
# A pattern config.ini (GBK) could not hold is refused with the reason.
e2e_driver set-text 设置 Edit#6 '스크린 {n}' || e2e_fail "cannot set the name pattern"
e2e_sync
line=$(e2e_driver control-text 设置 Static#7 | tr -d '\r')
[[ $line == 文件名格式含有系统代码页无法表示的字符 ]] || e2e_fail "a Hangul pattern shows: $line"
e2e_driver set-text 设置 Edit#6 '{yyyy}-{MM}-{dd} {HH}-{mm}-{ss}' || e2e_fail "cannot set the name pattern"

# Keys pressed in turn in a box (Edit#1 key1, Edit#2 key2) and the text each
# leaves there.
focused=
while read -r box keys text; do
    if [[ $box != "$focused" ]]; then
        e2e_driver click-in 设置 "$box" || e2e_fail "cannot click into $box"
        e2e_driver wait-focus 设置 "$box" || e2e_fail "$box did not take the focus"
        focused=$box
    fi
    e2e_driver hotkey "$keys" || e2e_fail "cannot press $keys"
    e2e_driver wait-text 设置 "$box" "$text" || e2e_fail "pressing $keys in $box"
done <<'KEYS'
Edit#1 ctrl+alt+shift+z SHIFT+CTRL+ALT+Z
Edit#1 ctrl+. CTRL+.
Edit#1 ctrl+delete CTRL+DELETE
Edit#1 printscreen PRINTSCREEN
Edit#1 ctrl+w CTRL+W
Edit#1 shift+a SHIFT+A
Edit#2 ctrl+f5 CTRL+F5
Edit#2 b B
Edit#2 ctrl+q CTRL+Q
Edit#2 ctrl+b CTRL+B
Edit#3 ctrl+f9 CTRL+F9
KEYS
# The program's own keys were pressed into the boxes: neither wrote a
# capture nor opened the overlay, and both stay free while a box has the
# focus.
[[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "CTRL+W in a box wrote: $(e2e_list "$E2E_APP/cap")"
for combo in ctrl+q ctrl+w; do
    state=$(e2e_driver hotkey-state "$combo")
    [[ $state == free ]] || e2e_fail "with a hotkey box focused $combo is $state, expected free"
done
e2e_driver click-in 设置 Edit#0 || e2e_fail "cannot click into the folder box"
e2e_driver wait-focus 设置 Edit#0 || e2e_fail "the folder box did not take the focus"

folder=$E2E_APP/新图
e2e_driver set-text 设置 Edit#0 "$(e2e_winpath "$folder")" || e2e_fail "cannot set the capture folder"
# A number of recent captures beyond what is kept is refused with the reason,
# the window staying open with what was typed.
e2e_driver set-text 设置 Edit#7 51 || e2e_fail "cannot set the number of recent captures"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_driver wait-dialog 设置 >/dev/null || e2e_fail "保存 took 51 recent captures without a word"
refusal=$(e2e_driver dialog-text 设置 | tr -d '\r')
[[ $refusal == *"无法保存设置：最近截图的数量须为 0 到 50 之间的整数"* ]] || e2e_fail "the refusal says: $refusal"
e2e_driver press-button 设置 ok || e2e_fail "cannot close the message"
[[ $(e2e_driver control-text 设置 Edit#7 | tr -d '\r') == 51 ]] || e2e_fail "the refused number left the box"
[[ $(e2e_config_values recent) == "recent=<none>" ]] || e2e_fail "the refused save wrote $(e2e_config_values recent)"
e2e_driver set-text 设置 Edit#7 3 || e2e_fail "cannot set the number of recent captures"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_wait_config "key1=SHIFT+A key2=CTRL+B key3=CTRL+F9 path=$(e2e_winpath "$folder") recent=3 l=1500 t=1500 w=6030 h=4530" key1 key2 key3 path recent l t w h
e2e_sync
e2e_driver window-info 设置 MorrowlinSettings | grep -qx visible=1 || e2e_fail "保存 closed the settings window"
for pair in ctrl+q=taken shift+a=free; do
    state=$(e2e_driver hotkey-state "${pair%=*}")
    [[ $state == "${pair#*=}" ]] || e2e_fail "with the settings window open ${pair%=*} is $state, expected ${pair#*=}"
done

e2e_driver close-window 设置 MorrowlinSettings || e2e_fail "the settings window did not close"
e2e_sync
for pair in shift+a=taken ctrl+b=taken ctrl+f9=taken ctrl+q=free ctrl+w=free; do
    state=$(e2e_driver hotkey-state "${pair%=*}")
    [[ $state == "${pair#*=}" ]] || e2e_fail "after closing the settings ${pair%=*} is $state, expected ${pair#*=}"
done
e2e_wait_for "$E2E_WAIT_SECONDS" "the new capture folder $folder" test -d "$folder"

# The old keys do nothing; the new overlay key opens the overlay.
e2e_driver hotkey ctrl+q ctrl+w || e2e_fail "cannot press the old keys"
e2e_sync
only_tray_visible "the old keys"
e2e_overlay_copy shift+a 100 100 502 402 "SHIFT+A"

# The new direct-capture key writes into the new folder.
e2e_driver hotkey ctrl+b || e2e_fail "cannot press CTRL+B"
e2e_wait_count "$folder" '*.bmp' 1
capture=$folder/$(e2e_list "$folder" '*.bmp')
e2e_wait_file_size "$capture" $((54 + 1200 * 300))
e2e_pattern_crop "$E2E_DIR/expected.png" 101 101 400 300
differing=$(e2e_image_difference "$capture" "$E2E_DIR/expected.png")
[[ $differing == 0 ]] || e2e_fail "the capture differs from the screen in $differing pixels"
[[ $(e2e_count "$E2E_APP/cap") == 0 ]] || e2e_fail "the old capture folder got: $(e2e_list "$E2E_APP/cap")"

# Right-clicks the tray icon until its menu shows; WHAT names the occasion.
# Under Wine the settings window taking the foreground reaches the X server a
# moment later, and closes a menu opened before that: the click is repeated
# as a user would repeat it.
tray_menu() {
    local attempt
    for attempt in 1 2 3; do
        e2e_driver tray-rightclick || e2e_fail "$1: cannot right-click the tray icon"
        e2e_driver --timeout 3 wait-visible '' '#32768' >/dev/null 2>&1 && return 0
    done
    e2e_fail "$1: a right click on the tray icon opened no menu"
}

# Opens 设置 from the tray menu; WHAT names the occasion.
open_settings() {
    tray_menu "$1"
    e2e_driver menu-select 5 || e2e_fail "$1: cannot choose 设置"
    e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "$1: 设置 did not open"
    # Shown before it takes the foreground, which would close a menu opened
    # meanwhile.
    e2e_sync
}
settings_windows() { e2e_driver window-list | grep -c ' class=MorrowlinSettings '; }

# The tray menu stays usable while 设置 is open: 设置 brings the open window
# to the front (no second one), and 退出程序 asks as usual.
open_settings "设置 again"
open_settings "设置 while it is open"
e2e_sync
[[ $(settings_windows) == 1 ]] || e2e_fail "设置 while it is open made $(settings_windows) settings windows"
tray_menu "退出程序 while 设置 is open"
e2e_driver menu-select 6 || e2e_fail "cannot choose 退出程序 while 设置 is open"
e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "退出程序 while 设置 is open asked nothing"
e2e_driver press-button 提示 cancel || e2e_fail "cannot answer cancel"
e2e_sync
e2e_expect_running
e2e_driver window-info 设置 MorrowlinSettings | grep -qx visible=1 || e2e_fail "取消 closed 设置"

# Alt+F4 in a hotkey box closes the window without saving.
e2e_driver click-in 设置 Edit#1 || e2e_fail "cannot click into Edit#1"
e2e_driver wait-focus 设置 Edit#1 || e2e_fail "Edit#1 did not take the focus"
e2e_driver hotkey alt+f4 || e2e_fail "cannot press Alt+F4"
e2e_driver wait-hidden 设置 MorrowlinSettings || e2e_fail "Alt+F4 in a hotkey box did not close the window"
e2e_wait_config "key1=SHIFT+A key2=CTRL+B" key1 key2
e2e_sync
state=$(e2e_driver hotkey-state shift+a)
[[ $state == taken ]] || e2e_fail "after Alt+F4 in the settings SHIFT+A is $state, expected taken"
e2e_expect_running

# 退出程序 confirmed while 设置 is open closes the window and ends the program.
open_settings "设置 before the exit"
tray_menu "退出程序 while 设置 is open"
e2e_driver menu-select 6 || e2e_fail "cannot choose 退出程序 while 设置 is open"
e2e_driver wait-dialog 提示 >/dev/null || e2e_fail "退出程序 while 设置 is open asked nothing"
e2e_driver press-button 提示 ok || e2e_fail "cannot answer ok"
e2e_wait_for "$E2E_WAIT_SECONDS" "the program to end" bash -c "! kill -0 $E2E_PROGRAM_PID 2>/dev/null"
E2E_PROGRAM_PID=
e2e_driver wait-tray-count 0 || e2e_fail "the tray icon stayed after the program ended"
