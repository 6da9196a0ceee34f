#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# 文字识别 end to end: a window of known Chinese, English and digits at 24
# and 16 px; the overlay's Ctrl+O over it opens the 文字识别 window beside
# the rectangle, saying 正在识别… and then the text, which 复制 puts on the
# clipboard line for line; Esc closes it. 12 px lines under a dark toolbar,
# and in a white window amid black, are read as well. A pin of the same rectangle reads
# the same through its menu. Without the DLL, and without a language's
# data, the window names what is missing and the program runs on.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin text_recognition
for input in E2E_TEXT_SAMPLE E2E_TEXT_DLL E2E_TESSDATA; do
    [[ -e ${!input:-} ]] || e2e_fail "$input is not set or missing"
done
shots=${E2E_SHOTS:-$E2E_DIR}
mkdir -p "$shots"
e2e_make_app_dir
cp "$E2E_TEXT_DLL" "$E2E_APP/MorrowlinText.dll"
cp -r "$E2E_TESSDATA" "$E2E_APP/tessdata"
cp "$E2E_TEXT_SAMPLE" "$E2E_DIR/text_sample.exe"
# The log says how long each reading took.
printf '[system]\nnotify=0\nlog=1\n' | e2e_write_config
e2e_start_program

# The sample window: 420x260 at 20,120, with room for the result on its right.
readonly LEFT=20 TOP=120 RIGHT=440 BOTTOM=380
# Shows the sample (its arguments: X Y [page]; the known lines by default).
show_sample() {
    (($# > 0)) || set -- "$LEFT" "$TOP"
    (cd "$E2E_DIR" && exec wine text_sample.exe "$@") >>"$E2E_DIR/sample.log" 2>&1 &
    SAMPLE_PID=$!
    must "the sample window did not appear" e2e_driver wait-visible TextSample MorrowlinTextSample >/dev/null
    e2e_sync
}
show_sample

readonly TITLE=文字识别 CLASS=MorrowlinText READING=正在识别…
# Prints the result window's text once it is no longer 正在识别….
read_result() {
    local text deadline=$((SECONDS + 120))
    while ((SECONDS < deadline)); do
        text=$(e2e_driver control-text "$TITLE" Edit#0 | tr -d '\r') || return 1
        [[ $text != "$READING" ]] && { printf '%s\n' "$text"; return 0; }
        sleep 0.1
    done
    return 1
}
# Compares the text in FILE with the sample's lines, or with the lines given
# after it, line for line.
check_lines() {
    python3 -S - "$@" <<'PY'
import difflib
import sys
expected = sys.argv[2:] or ["截图工具 Screen 2026", "文字识别测试", "Hello World 123",
                            "设置快捷键和保存目录", "Version 1.0 build 42", "复制到剪贴板：完成。"]
read = [line for line in open(sys.argv[1], encoding="utf-8").read().split("\n") if line]
for line in read:
    print(f"read: {line}", file=sys.stderr)
exact = sum(1 for line in expected if line in read)
want, got = "\n".join(expected), "\n".join(read)
matched = sum(block.size for block in difflib.SequenceMatcher(None, want, got, autojunk=False).get_matching_blocks())
print(f"lines read exactly: {exact}/{len(expected)}, characters matched: {matched}/{len(want)}", file=sys.stderr)
sys.exit(0 if read == expected else 1)
PY
}

# --- the overlay's 文字识别 -----------------------------------------------
must "cannot empty the clipboard" e2e_driver clipboard-clear
must "no overlay appeared" e2e_open_overlay ctrl+q
must "cannot drag over the sample" e2e_driver mouse-drag "$LEFT" "$TOP" "$RIGHT" "$BOTTOM"
e2e_sync
started=$(date +%s%N)
must "cannot press Ctrl+O" e2e_driver hotkey ctrl+o
must "Ctrl+O left the overlay open" e2e_driver wait-hidden '' MorrowlinOverlay
must "no 文字识别 window opened" e2e_driver wait-visible "$TITLE" "$CLASS" >/dev/null
first=$(e2e_driver control-text "$TITLE" Edit#0 | tr -d '\r')
e2e_log "the window first says: $first"
text=$(read_result) || e2e_fail "the window still says $READING"
finished=$(date +%s%N)
e2e_log "read in $(((finished - started) / 1000000)) ms (the first use: the engine is made too)"
read -r wleft wtop wwidth wheight _ <<<"$(e2e_window_fields "$TITLE" "$CLASS" left top width height topmost)"
e2e_log "the window stands at $wleft,$wtop, ${wwidth}x$wheight"
((wleft >= RIGHT)) || e2e_fail "the window at $wleft,$wtop covers the rectangle"
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/result.ppm"
must "cannot keep the screenshot" e2e_check save-as "$E2E_DIR/result.ppm" "$shots/text-overlay.png"
must "cannot click 复制" e2e_driver click-child "$TITLE" "$CLASS" 复制
e2e_driver clipboard-text | tr -d '\r' >"$E2E_DIR/clipboard.txt" || e2e_fail "no text on the clipboard"
check_lines "$E2E_DIR/clipboard.txt" || e2e_fail "the clipboard does not hold the sample's lines"
must "cannot press Esc" e2e_driver hotkey esc
must "Esc left the 文字识别 window open" e2e_driver wait-no-window "$TITLE" "$CLASS"
e2e_expect_running

# --- a second reading: the engine is kept ------------------------------------
must "no second overlay appeared" e2e_open_overlay ctrl+q
must "cannot drag over the sample again" e2e_driver mouse-drag "$LEFT" "$TOP" "$RIGHT" "$BOTTOM"
e2e_sync
started=$(date +%s%N)
must "cannot click 文字识别 on the toolbar" e2e_driver click-child Form1 MorrowlinOverlay 文字识别
must "no second 文字识别 window opened" e2e_driver wait-visible "$TITLE" "$CLASS" >/dev/null
read_result >/dev/null || e2e_fail "the second window still says $READING"
finished=$(date +%s%N)
e2e_log "read again in $(((finished - started) / 1000000)) ms"
must "cannot click 关闭" e2e_driver click-child "$TITLE" "$CLASS" 关闭
must "关闭 left the window open" e2e_driver wait-no-window "$TITLE" "$CLASS"

# --- a pin's 文字识别 ----------------------------------------------------------
must "no overlay for the pin appeared" e2e_open_overlay ctrl+q
must "cannot drag the pin's region" e2e_driver mouse-drag "$LEFT" "$TOP" "$RIGHT" "$BOTTOM"
e2e_sync
must "cannot press Ctrl+T" e2e_driver hotkey ctrl+t
must "Ctrl+T showed no pin" e2e_driver wait-visible 贴图 MorrowlinPin >/dev/null
e2e_sync
must "cannot empty the clipboard" e2e_driver clipboard-clear
must "cannot right-click the pin" e2e_driver mouse-click $((LEFT + 200)) $((TOP + 230)) right
must "cannot choose 文字识别" e2e_driver menu-select 2
must "the pin's 文字识别 opened no window" e2e_driver wait-visible "$TITLE" "$CLASS" >/dev/null
read_result >/dev/null || e2e_fail "the pin's window still says $READING"
must "cannot click the pin's 复制" e2e_driver click-child "$TITLE" "$CLASS" 复制
e2e_driver clipboard-text | tr -d '\r' >"$E2E_DIR/pin-clipboard.txt" || e2e_fail "no text on the clipboard from the pin"
check_lines "$E2E_DIR/pin-clipboard.txt" || e2e_fail "the pin's text is not the sample's lines"
must "cannot press Esc" e2e_driver hotkey esc
must "Esc left the pin's window open" e2e_driver wait-no-window "$TITLE" "$CLASS"
must "cannot double-click the pin" e2e_driver mouse-dblclick $((LEFT + 20)) $((TOP + 20))
must "a double-click left the pin open" e2e_driver wait-no-window 贴图 MorrowlinPin

# --- a 1000x600 page of screen text, for the time it takes ---------------------
hide_sample() {
    kill "$SAMPLE_PID" 2>/dev/null
    wait "$SAMPLE_PID" 2>/dev/null
    must "the sample window stayed" e2e_driver wait-no-window TextSample MorrowlinTextSample
}
hide_sample
show_sample 12 100 page
must "no overlay for the page appeared" e2e_open_overlay ctrl+q
must "cannot drag over the page" e2e_driver mouse-drag 12 100 1012 700
e2e_sync
must "cannot press Ctrl+O over the page" e2e_driver hotkey ctrl+o
must "no 文字识别 window opened for the page" e2e_driver wait-visible "$TITLE" "$CLASS" >/dev/null
page=$(read_result) || e2e_fail "the page's window still says $READING"
e2e_log "the page read as $(wc -l <<<"$page") lines"
must "cannot take a screenshot of the page" e2e_screenshot "$E2E_DIR/page.ppm"
must "cannot keep the page's screenshot" e2e_check save-as "$E2E_DIR/page.ppm" "$shots/text-page.png"
must "cannot close the page's window" e2e_driver hotkey esc
must "Esc left the page's window open" e2e_driver wait-no-window "$TITLE" "$CLASS"
# The times the program measured: the first reading makes the engine too.
grep -a 'text: read' "$E2E_APP/morrowlin.log" | sed 's/^/  /' >&2 || e2e_fail "the log has no reading times"

# --- 12 px lines beside dark blocks ---------------------------------------------
# The sample as PAGE (block: under a dark toolbar as wide as the rectangle;
# black: in a white window amid black, most of the rectangle) read through
# the overlay's Ctrl+O and copied; the lines must be read exactly. The dark
# parts are ground: while the engine, which cuts the whole picture at one
# threshold, saw them as they are, it read two of the lines under the
# toolbar, in part, and amid black a few words.
readonly BLOCK_LINES=("会议记录 2026年12月14日" "The build runs on Linux and Windows" "请在周五之前提交测试报告。"
    "Version 2.4.1 released on 2026-12-01" "设置快捷键和保存目录" "Total: 1284 files, 3.2 GB")
read_beside_dark() {
    local page=$1
    hide_sample
    show_sample "$LEFT" "$TOP" "$page"
    must "$page: no overlay appeared" e2e_open_overlay ctrl+q
    must "$page: cannot drag over the sample" e2e_driver mouse-drag "$LEFT" "$TOP" "$RIGHT" "$BOTTOM"
    e2e_sync
    must "$page: cannot press Ctrl+O" e2e_driver hotkey ctrl+o
    must "$page: no 文字识别 window opened" e2e_driver wait-visible "$TITLE" "$CLASS" >/dev/null
    read_result >/dev/null || e2e_fail "$page: the window still says $READING"
    must "$page: cannot empty the clipboard" e2e_driver clipboard-clear
    must "$page: cannot click 复制" e2e_driver click-child "$TITLE" "$CLASS" 复制
    e2e_driver clipboard-text | tr -d '\r' >"$E2E_DIR/$page-clipboard.txt" || e2e_fail "$page: no text on the clipboard"
    must "$page: cannot take a screenshot" e2e_screenshot "$E2E_DIR/$page.ppm"
    must "$page: cannot keep the screenshot" e2e_check save-as "$E2E_DIR/$page.ppm" "$shots/text-$page.png"
    check_lines "$E2E_DIR/$page-clipboard.txt" "${BLOCK_LINES[@]}" || e2e_fail "$page: the lines were not read"
    must "$page: cannot press Esc" e2e_driver hotkey esc
    must "$page: Esc left the window open" e2e_driver wait-no-window "$TITLE" "$CLASS"
}
read_beside_dark block
read_beside_dark black

# --- without the DLL, then without a language's data -------------------------
expect_unavailable() {
    local expected=$1 what=$2 text
    must "$what: no overlay appeared" e2e_open_overlay ctrl+q
    must "$what: cannot drag" e2e_driver mouse-drag "$LEFT" "$TOP" "$RIGHT" "$BOTTOM"
    e2e_sync
    must "$what: cannot press Ctrl+O" e2e_driver hotkey ctrl+o
    must "$what: no 文字识别 window opened" e2e_driver wait-visible "$TITLE" "$CLASS" >/dev/null
    text=$(read_result) || e2e_fail "$what: the window still says $READING"
    [[ $text == "$expected" ]] || e2e_fail "$what: the window says '$text', expected '$expected'"
    e2e_log "$what: $text"
    must "$what: cannot take a screenshot" e2e_screenshot "$E2E_DIR/$3.ppm"
    must "$what: cannot keep the screenshot" e2e_check save-as "$E2E_DIR/$3.ppm" "$shots/text-$3.png"
    must "$what: cannot press Esc" e2e_driver hotkey esc
    must "$what: Esc left the window open" e2e_driver wait-no-window "$TITLE" "$CLASS"
    e2e_expect_running
}
# The program starts again without its DLL; the sample goes meanwhile, as the
# start waits for the bare pattern on the screen.
hide_sample
e2e_stop_program
rm "$E2E_APP/MorrowlinText.dll"
e2e_start_program
show_sample
expect_unavailable "文字识别不可用：缺少 MorrowlinText.dll" "without the DLL" missing-dll
cp "$E2E_TEXT_DLL" "$E2E_APP/MorrowlinText.dll"
rm "$E2E_APP/tessdata/chi_sim.traineddata"
expect_unavailable '文字识别不可用：缺少 tessdata\chi_sim.traineddata' "without the Chinese data" missing-data
hide_sample
e2e_log "every step held"
