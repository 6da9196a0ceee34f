#!/usr/bin/env bash
# The capture folder config.ini names: an empty "path" (what an emptied folder
# box saves) means the folder cap beside the program, and a relative one is
# taken from the program's folder, whatever folder the program was started
# from. Nothing lands in the folder it was started from.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin capture_folder

elsewhere=$E2E_DIR/elsewhere
mkdir -p "$elsewhere"

# Like e2e_start_program, but with another working folder.
start_program_from_elsewhere() {
    (cd "$elsewhere" && exec wine "$E2E_APP/Morrowlin.exe") >"$E2E_DIR/program.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    e2e_driver wait-window Morrowlin MorrowlinMain >/dev/null ||
        e2e_fail "the program's main window did not appear (program log: $E2E_DIR/program.log)"
    e2e_expect_running
    e2e_show_pattern
}

# name|the stored path|the folder beside the program it means
while IFS='|' read -r name path folder; do
    e2e_make_app_dir "$E2E_DIR/$name"
    e2e_write_config <<INI
[system]
path=$path
l=1500
t=1800
w=3015
h=1515
INI
    start_program_from_elsewhere
    e2e_driver hotkey ctrl+w || e2e_fail "$name: cannot press CTRL+W"
    e2e_expect_capture "$E2E_APP/$folder" 101 121 199 99 "$name: CTRL+W with path=$path"
    [[ -z $(ls -A "$elsewhere") ]] || e2e_fail "$name: the working folder got: $(ls -A "$elsewhere")"
    e2e_stop_program_releasing ctrl+q ctrl+w
done <<'CASES'
empty||cap
relative|shots|shots
CASES
