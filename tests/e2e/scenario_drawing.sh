#!/usr/bin/env bash
# The Windows drawing (GDI+) draws every kind of mark where it belongs:
# drawing_check.exe checks the pixels of each one in a picture of its own,
# which is kept as drawing.png for a look. A gdiplus.dll planted beside it,
# with Wine told to prefer such native copies, is not the one it draws with.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin drawing
[[ -f ${E2E_DRAWING_CHECK:-} ]] || e2e_fail "no drawing_check.exe (E2E_DRAWING_CHECK)"
cp "$E2E_DRAWING_CHECK" "$E2E_DIR/drawing_check.exe"
cp "${E2E_PLANTED_DIR:?}/gdiplus.dll" "$E2E_DIR/" || e2e_fail "no planted gdiplus.dll in $E2E_PLANTED_DIR"
export WINEDLLOVERRIDES="$WINEDLLOVERRIDES;gdiplus=n,b"
(cd "$E2E_DIR" && timeout 120 wine drawing_check.exe drawing.bmp) >"$E2E_DIR/check.log" 2>&1
status=$?
cat "$E2E_DIR/check.log" >&2
[[ -f $E2E_DIR/drawing.bmp ]] && e2e_check save-as "$E2E_DIR/drawing.bmp" "$E2E_DIR/drawing.png" &&
    e2e_log "picture: $E2E_DIR/drawing.png"
[[ ! -e $E2E_DIR/gdiplus.dll.loaded ]] || e2e_fail "the gdiplus.dll planted beside the program was loaded"
((status == 0)) || e2e_fail "drawing_check.exe found faults (exit code $status)"
