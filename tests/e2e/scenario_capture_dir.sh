#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A capture folder that cannot take a capture: its parent missing (only one
# level is made, so the folder is not), a file in its place, or a folder that
# cannot be written to. The direct capture then writes nothing anywhere, not
# even a partial file, and the program carries on; once the folder is put
# right the next capture is written. Runs the cases named as arguments:
# missing_parent, file, read_only.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
(($# > 0)) || e2e_fail "name the cases to run: missing_parent file read_only"
e2e_begin "capture_dir_${*// /_}"

# Each case: break_CASE makes the folder $cap unusable (or returns 1 and sets
# reason when this host cannot), fix_CASE puts it right.
break_missing_parent() { cap=$E2E_APP/missing/cap; }
fix_missing_parent() { mkdir -p "$cap"; }

break_file() {
    cap=$E2E_APP/cap
    printf 'not a folder' >"$cap"
}
fix_file() {
    [[ $(<"$cap") == 'not a folder' ]] || e2e_fail "file: the file in the folder's place was changed"
    rm "$cap" && mkdir "$cap"
}

# chmod does not stop root, and Windows' read-only attribute does not stop
# anyone writing into a folder: an immutable folder stops both. A host that
# can make neither kind is reported as unable to run the case.
break_read_only() {
    cap=$E2E_APP/cap
    mkdir "$cap"
    if chattr +i "$cap" 2>/dev/null; then
        e2e_on_cleanup chattr -i "$cap"
        unlock=(chattr -i "$cap")
    else
        chmod a-w "$cap"
        unlock=(chmod u+w "$cap")
    fi
    if touch "$cap/probe" 2>/dev/null; then
        rm -f "$cap/probe"
        reason="this host cannot make a folder its user ($(id -un)) cannot write to: chattr +i failed and chmod a-w does not stop it"
        return 1
    fi
}
fix_read_only() { "${unlock[@]}"; }

# Every file below the case's folder with its size.
files_below() { (cd "$E2E_APP" && find . -type f -printf '%p %s\n' | LC_ALL=C sort); }

skipped=()
for name in "$@"; do
    declare -F "break_$name" >/dev/null || e2e_fail "no case $name"
    e2e_make_app_dir "$E2E_DIR/$name"
    if ! "break_$name"; then
        skipped+=("$name: $reason")
        continue
    fi
    e2e_write_config <<INI
[system]
path=$(e2e_winpath "$cap")
l=1500
t=1800
w=3015
h=1515
INI
    e2e_start_program
    [[ $(e2e_hotkey_states ctrl+w) == taken ]] || e2e_fail "$name: CTRL+W is not registered"
    before=$(files_below)
    e2e_driver hotkey ctrl+w || e2e_fail "$name: cannot press CTRL+W"
    e2e_sync
    e2e_expect_running
    after=$(files_below)
    [[ $after == "$before" ]] || e2e_fail "$name: the capture that could not be written changed the files: $(diff <(echo "$before") <(echo "$after") | grep '^[<>]' | tr '\n' ' ')"
    [[ $name != missing_parent || ! -e $E2E_APP/missing ]] || e2e_fail "$name: the program made $E2E_APP/missing"

    "fix_$name"
    e2e_driver hotkey ctrl+w || e2e_fail "$name: cannot press CTRL+W once the folder was put right"
    e2e_expect_capture "$cap" 101 121 199 99 "$name: CTRL+W once the folder was put right"
    e2e_stop_program_releasing ctrl+q ctrl+w
done

((${#skipped[@]} == 0)) || e2e_skip "${skipped[@]}"
