#!/usr/bin/env bash
# The tray icon: a left click or double-click opens nothing, a right click the
# menu 截图 / 贴图 / 打开抓图目录 / 设置 / 退出程序. 设置 shows the settings
# window with the stored keys and capture folder; a key combination pressed in
# one of the three hotkey boxes replaces its text (nothing is typed besides;
# function keys write their names; PrintScreen, seen only as a key-up, writes
# its name), 保存 writes every key and leaves the window open, and closing it brings the new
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
e2e_driver menu-select 3 || e2e_fail "cannot choose 设置"
e2e_driver wait-visible 设置 MorrowlinSettings >/dev/null || e2e_fail "设置 opened no settings window"
e2e_screenshot "$E2E_DIR/settings.png"
e2e_log "the settings window: $E2E_DIR/settings.png"

controls=$(e2e_driver control-list 设置 | tr -d '\r')
expected_controls="Button#0 id=101 抓图目录
Static#0 id=0 快捷键
Static#1 id=0 直接抓图键
Static#2 id=0 贴图键
Edit#0 id=0 $(e2e_winpath "$E2E_APP/cap")
Edit#1 id=0 CTRL+Q
Edit#2 id=0 CTRL+W
Edit#3 id=0 
Static#3 id=0 格式
ComboBox#0 id=0 bmp
Button#1 id=102 截图保存后显示通知
Button#2 id=103 直接抓图同时复制到剪贴板
Button#3 id=104 开机时启动
Button#4 id=100 保存
Static#4 id=0 在框中按下想用的组合键"
[[ $controls == "$expected_controls" ]] || e2e_fail "the settings window holds:
$controls
expected:
$expected_controls"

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
Edit#1 shift+a SHIFT+A
Edit#2 ctrl+f5 CTRL+F5
Edit#2 b B
Edit#2 ctrl+b CTRL+B
Edit#3 ctrl+f9 CTRL+F9
KEYS

folder=$E2E_APP/新图
e2e_driver set-text 设置 Edit#0 "$(e2e_winpath "$folder")" || e2e_fail "cannot set the capture folder"
e2e_driver click-control 设置 100 || e2e_fail "cannot press 保存"
e2e_wait_config "key1=SHIFT+A key2=CTRL+B key3=CTRL+F9 path=$(e2e_winpath "$folder") l=1500 t=1500 w=6030 h=4530" key1 key2 key3 path l t w h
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
e2e_expect_running
