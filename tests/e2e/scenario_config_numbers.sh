#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The remembered selection's l, t, w, h as config.ini spells them: rounded
# halves to even, blanks around them allowed, 32-bit; the four are taken
# together or not at all, so one value that is empty, not a decimal number,
# or outside the 32-bit range once rounded leaves the selection as it was (0
# at the start). What was read shows in what 退出程序 → 确定
# writes back. The profile functions strip a value's quotes but not the blanks
# inside them, so a quoted value hands the program its blanks.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin config_numbers

row=0
while IFS='|' read -r -u 3 l t w h expected; do
    row=$((row + 1))
    e2e_make_app_dir "$E2E_DIR/row$row"
    printf '[system]\nl=%s\nt=%s\nw=%s\nh=%s\n' "$l" "$t" "$w" "$h" | e2e_write_config
    given="l=$l t=$t w=$w h=$h"
    e2e_start_program
    e2e_driver wait-tray-count 1 || e2e_fail "$given: the tray icon is not shown"
    e2e_driver tray-rightclick || e2e_fail "$given: cannot right-click the tray icon"
    e2e_driver menu-select 6 || e2e_fail "$given: cannot choose 退出程序"
    e2e_driver press-button 提示 ok || e2e_fail "$given: cannot answer 确定"
    e2e_wait_gone "$E2E_PROGRAM_PID" "$given: the program"
    wait "$E2E_PROGRAM_PID"
    E2E_PROGRAM_PID=
    actual=$(e2e_config_values l t w h)
    [[ $actual == "$expected" ]] || e2e_fail "config.ini held $given; the program read and wrote back $actual, expected $expected"
done 3<<'ROWS'
12.5|13.5|" 7 "|abc|l=0 t=0 w=0 h=0
12.5|13.5|" 7 "|"	-2.5 "|l=12 t=14 w=7 h=-2
40000|-32769|-32768.5|32767.5|l=40000 t=-32769 w=-32768 h=32768
|1.5e1|0x10|"	-2.5 "|l=0 t=0 w=0 h=0
1.5e1|2147483647|-2147483648|2147483648|l=0 t=0 w=0 h=0
ROWS
