#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# config.ini files as they turn up on users' disks, read with the system's own
# profile functions: none at all, an empty one, one of random bytes, a
# UTF-16LE one with a byte order mark, one with its keys outside any section
# or in another section, and one with 10 KB lines, of which a value is read as
# its first 299 bytes (a capture folder longer than that is refused, not
# cut). Each case runs in a folder of its own; in every case the program
# starts with the hotkeys the file gives (the defaults where it gives none),
# the first opens the overlay and, once a selection is remembered (from the
# file, or dragged where the file has none), the second captures it.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin config_files

# The selection every case ends up with: the outline from 100,120 to 301,221,
# inside it 199x99 pixels at 101,121; in twips as config.ini holds it.
region_lines=$'l=1500\nt=1800\nw=3015\nh=1515'

# COUNT bytes from a fixed linear congruential sequence: the same file each run.
random_bytes() {
    local count=$1 x=$2 i byte out=''
    for ((i = 0; i < count; i++)); do
        x=$(((x * 1103515245 + 12345) & 0x7fffffff))
        printf -v byte '\\x%02x' $(((x >> 16) & 255))
        out+=$byte
    done
    printf "$out"
}

repeat() { local text; printf -v text "%$2s" ''; printf '%s' "${text// /$1}"; }

config_none() { :; }
config_empty() { : >"$E2E_APP/config.ini"; }
config_random() { random_bytes 4096 20240601 >"$E2E_APP/config.ini"; }
config_utf16() {
    { printf '\xff\xfe'; printf '[system]\r\nkey2=ALT+1\r\n%s\r\n' "${region_lines//$'\n'/$'\r\n'}" | iconv -f UTF-8 -t UTF-16LE; } \
        >"$E2E_APP/config.ini"
}
config_misplaced() {
    e2e_write_config <<INI
key1=ALT+2
key2=ALT+3
path=$(e2e_winpath "$E2E_APP/elsewhere")
[other]
key1=ALT+4
key2=ALT+5
l=4500
t=4500
w=1515
h=1515
[system]
$region_lines
INI
}
# key2: "ALT+", 294 blanks and a one fill the 299 bytes: ALT+1. A cut one byte
# earlier leaves no key, one byte later a text ending in "+", no key, and no
# cut a key "2999…", no key's name.
# path: 299 bytes, the longest text read back whole, name the folder of 100
# letters a; a longer one is refused (see the end).
long_parent=$E2E_DIR/long/folders
long_prefix="$(e2e_winpath "$long_parent")\\"
long_pad_length=$((198 - ${#long_prefix}))  # prefix, pad and "\" make 199 bytes
((long_pad_length >= 1 && long_pad_length <= 255)) ||
    e2e_fail "the work folder's path ($long_prefix) does not leave room for a 299-byte capture folder path"
long_pad=$(repeat b "$long_pad_length")
long_cap=$long_parent/$long_pad/$(repeat a 100)
config_long() {
    mkdir -p "$long_parent/$long_pad"
    e2e_write_config <<INI
[system]
key2=ALT+$(repeat ' ' 294)1+2$(repeat 9 10240)
path=$long_prefix$long_pad\\$(repeat a 100)
$region_lines
INI
}

# Case: the config.ini writer, the two hotkeys it gives, combinations that must
# stay free, the capture folder (relative to the case's folder unless
# absolute), and where the selection comes from (file or dragged).
cases=$(cat <<CASES
none      ctrl+q ctrl+w  -                   cap       dragged
empty     ctrl+q ctrl+w  -                   cap       dragged
random    ctrl+q ctrl+w  -                   cap       dragged
utf16     ctrl+q alt+1   ctrl+w              cap       file
misplaced ctrl+q ctrl+w  alt+2,alt+3,alt+4,alt+5 cap   file
long      ctrl+q alt+1   ctrl+w,alt+2        $long_cap file
CASES
)

started=
while read -r -u 3 name key1 key2 free cap selection; do
    e2e_make_app_dir "$E2E_DIR/$name"
    [[ $cap == /* ]] || cap=$E2E_APP/$cap
    "config_$name"
    e2e_start_program
    [[ -n $started ]] || e2e_pattern_crop "$E2E_DIR/expected.png" 101 121 199 99
    started=1
    e2e_wait_for "$E2E_WAIT_SECONDS" "$name: the capture folder $cap" test -d "$cap"

    states=$(e2e_hotkey_states "$key1" "$key2")
    [[ $states == "taken taken" ]] || e2e_fail "$name: $key1 and $key2 are $states, expected both taken"
    if [[ $free != - ]]; then
        for combination in ${free//,/ }; do
            [[ $(e2e_hotkey_states "$combination") == free ]] || e2e_fail "$name: $combination was registered"
        done
    fi

    # The first hotkey: the overlay; 否 remembers the selection.
    e2e_open_overlay "$key1" || e2e_fail "$name: $key1 opened no overlay"
    # A remembered selection is no target until it is drawn again.
    e2e_driver mouse-drag 100 120 301 221 || e2e_fail "$name: cannot drag"
    e2e_driver mouse-dblclick 200 170 || e2e_fail "$name: cannot double-click"
    e2e_driver press-button 提示 no ||
        e2e_fail "$name: a double-click inside the $selection selection asked nothing"
    e2e_driver wait-hidden '' MorrowlinOverlay || e2e_fail "$name: the overlay stayed after 否"

    # The second hotkey: a capture of that selection.
    e2e_driver hotkey "$key2" || e2e_fail "$name: cannot press $key2"
    e2e_expect_capture "$cap" 101 121 199 99 "$name: $key2"
    e2e_expect_running
    e2e_stop_program_releasing "$key1" "$key2"
done 3<<<"$cases"

[[ ! -e $E2E_DIR/misplaced/elsewhere ]] || e2e_fail "misplaced: the path outside [system] was made"
made=$(e2e_list "$long_parent/$long_pad")
[[ $made == "$(repeat a 100)" ]] || e2e_fail "long: the folder made is not named by 100 letters a but: $made"

# A path longer than is read back whole is not cut into another folder: none
# is made, a balloon says why, and a capture waits until it is fixed.
e2e_make_app_dir "$E2E_DIR/too-long"
e2e_write_config <<INI
[system]
path=$long_prefix$long_pad\\$(repeat c 10240)
$region_lines
INI
e2e_start_program
told_too_long() {
    e2e_driver balloon-list | tr -d '\r' | grep -qx 'rect=[-0-9,]* text=抓图目录太长（最多 299 字节）'
}
# Wine's tray shows one balloon at a time, each for 10 to 30 s: the success
# balloon of the last case's capture may stand first.
e2e_wait_for 75 "too long: the balloon that says the folder text is too long" told_too_long
e2e_driver hotkey ctrl+w || e2e_fail "too long: cannot press CTRL+W"
e2e_sync
[[ -z $(find "$long_parent/$long_pad" -maxdepth 1 -name 'c*') ]] || e2e_fail "too long: a cut folder was made"
[[ ! -e $E2E_APP/cap ]] || e2e_fail "too long: the default folder was made instead"
e2e_expect_running
e2e_stop_program_releasing ctrl+q ctrl+w
