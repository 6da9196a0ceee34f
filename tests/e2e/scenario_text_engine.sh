#!/usr/bin/env bash
# The text-recognition DLL under Wine: text_check.exe loads it by its full
# path from a folder with a Chinese name, tries what must fail without a
# crash, then reads lines that GDI drew and writes them down. Each known
# line must be read exactly; the engine's own spacing (it puts a space
# between Chinese characters) is not compared. The picture is kept as
# text.png.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin text_engine
for input in E2E_TEXT_CHECK E2E_TEXT_DLL E2E_TESSDATA; do
    [[ -e ${!input:-} ]] || e2e_fail "$input is not set or missing"
done

app="$E2E_DIR/文字 识别"
mkdir -p "$app/tessdata-damaged"
cp "$E2E_TEXT_DLL" "$app/MorrowlinText.dll"
cp -r "$E2E_TESSDATA" "$app/tessdata"
cp "$E2E_TESSDATA/chi_sim.traineddata" "$app/tessdata-damaged/"
head -c 1000000 "$E2E_TESSDATA/eng.traineddata" >"$app/tessdata-damaged/eng.traineddata"
cp "$E2E_TEXT_CHECK" "$E2E_DIR/text_check.exe"

dll=$(winepath -w "$app/MorrowlinText.dll" 2>/dev/null) || e2e_fail "winepath cannot name the DLL"
(cd "$E2E_DIR" && timeout 240 wine text_check.exe "$dll" lines.txt text.bmp) >"$E2E_DIR/check.log" 2>&1
status=$?
cat "$E2E_DIR/check.log" >&2
[[ -f $E2E_DIR/text.bmp ]] && e2e_check save-as "$E2E_DIR/text.bmp" "$E2E_DIR/text.png" &&
    e2e_log "picture: $E2E_DIR/text.png"
((status == 0)) || e2e_fail "text_check.exe found faults (exit code $status)"

python3 -S - "$E2E_DIR/lines.txt" <<'PY' || e2e_fail "the known lines were not read as drawn"
import sys
expected = ["截图工具 Screen 2026", "文字识别测试", "Hello World 123"]
read = open(sys.argv[1], encoding="utf-8").read().splitlines()
squeezed = {line.replace(" ", "") for line in read}
missing = [line for line in expected if line.replace(" ", "") not in squeezed]
for line in missing:
    print(f"not read: {line}", file=sys.stderr)
sys.exit(1 if missing else 0)
PY
e2e_log "every known line was read"
