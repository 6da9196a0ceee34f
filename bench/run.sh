#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Benchmarks Morrowlin as its users run it: resident under Wine on a private
# X display (1920x1080, then 3840x2160) with a known picture on the screen.
# Measures the direct capture from the hotkey to the finished file, the
# overlay from the hotkey to the frozen screen on display (also on two
# monitors), PNG direct captures, the program's memory over 300 captures and
# 100 overlays, and beside them the floor (the
# least a Win32 program under the same Wine, and a native X program, can do
# for the same region) and the usual X screenshot tools. Prints one table and
# writes it to BENCHMARKS.md.
#
# A benchmark, not a test: a slow machine gives slow figures, never a
# failure. A step that cannot be measured at all (the program does not
# react) is reported as such in the table.
#
# Environment: BENCH_SIZES (default "1920x1080 3840x2160"), BENCH_QUICK=1
# for a short trial run with few repetitions, BENCH_PNG_ONLY=1 for the bitmap
# and PNG direct captures alone (and the reading of the region in bands),
# BENCH_EDITING_ONLY=1 for the overlay's first dimmed frame and its repaint of
# a mouse move alone, BENCH_FLOOR_ONLY=1 for the two rows with a target
# against a floor alone: the PNG direct capture against the bitmap capture
# (each paired with its in-process floor) and the overlay's first dimmed frame
# against the in-process grab, on the test pattern and on the desktop-like
# screen, the overlay also on two monitors (none of them written to
# BENCHMARKS.md; the floor rows' table is in the results' table.md);
# BENCH_EXE for another build of the program than build/win32's.
set -uo pipefail
cd "$(dirname "$0")/.."
ROOT=$PWD
BENCH_BUILD=$ROOT/build/bench
SIZES=${BENCH_SIZES:-"1920x1080 3840x2160"}

# N_PAIR: pairs of (in-process floor, program) measured in alternation in one
# probe process; every ratio is the median of the per-pair ratios.
if [[ ${BENCH_QUICK:-} == 1 ]]; then
    N_PAIR=4 N_FLOOR=4 N_HOTKEY=5 N_PEER=3 N_LOOP=20 N_OVERLAY=4 N_LAYOUT=3 N_DIMMED=3 N_MOVES=20
else
    N_PAIR=21 N_FLOOR=25 N_HOTKEY=30 N_PEER=10 N_LOOP=300 N_OVERLAY=100 N_LAYOUT=21 N_DIMMED=21 N_MOVES=200
fi
# Two monitors as MONITORS.md arranges them: a 3200x1080 virtual screen.
LAYOUT_TWO="1920x1080@0,0 1280x1024@-1280,0"

say() { printf '[bench %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

# ---- what it needs ---------------------------------------------------------------

install_packages() {
    bash scripts/install_deps.sh || return 1
    local wanted=(scrot maim x11-apps hyperfine libx11-dev libxext-dev g++ python3 file) missing=() p
    for p in "${wanted[@]}"; do
        dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
    done
    ((${#missing[@]} == 0)) && return 0
    say "installing ${missing[*]}"
    local sudo=""
    [[ $(id -u) == 0 ]] || sudo=sudo
    $sudo apt-get update -q >/dev/null &&
        DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -q --no-install-recommends "${missing[@]}" >/dev/null
}

build() {
    cmake --preset win32 >/dev/null &&
        cmake --build --preset win32 --target Morrowlin morrowlin_e2e_driver morrowlin_bench_probe morrowlin_bench_floor \
            morrowlin_bench_overlay_move morrowlin_bench_band_read \
            >"$BENCH_BUILD/build.log" 2>&1 || { cat "$BENCH_BUILD/build.log" >&2; return 1; }
    local tool
    for tool in xshm_floor screen_watch; do
        g++ -O2 -std=c++20 -Wall -Wextra -Werror "bench/$tool.cpp" -o "$BENCH_BUILD/$tool" -lX11 -lXext || return 1
    done
}

mkdir -p "$BENCH_BUILD"
install_packages || { say "cannot install the packages needed"; exit 1; }
build || { say "the build failed"; exit 1; }

# BENCH_EXE: another build of the program to measure (an earlier one, for a
# before-and-after comparison under the same conditions).
export E2E_EXE=${BENCH_EXE:-$ROOT/build/win32/Morrowlin.exe}
export E2E_DRIVER=$ROOT/build/win32/tests/e2e/driver.exe
export E2E_WORK_ROOT=$BENCH_BUILD/work
export E2E_WINEARCH=win32
PROBE=$ROOT/build/win32/bench/probe.exe
FLOOR=$ROOT/build/win32/bench/floor.exe
BAND_READ=$ROOT/build/win32/bench/band_read.exe
MOVES=$ROOT/build/win32/bench/overlay_move.exe
XSHM=$BENCH_BUILD/xshm_floor
WATCH=$BENCH_BUILD/screen_watch
RESULTS=$BENCH_BUILD/results${BENCH_QUICK:+-quick}${BENCH_PNG_ONLY:+-png}${BENCH_EDITING_ONLY:+-editing}${BENCH_FLOOR_ONLY:+-floor}
source scripts/e2e_env.sh

bash tests/e2e/prepare_prefix.sh || { say "cannot make the Wine prefix"; exit 1; }
rm -rf "$RESULTS"
mkdir -p "$RESULTS"

# ---- one screen size -----------------------------------------------------------

# The capture region (x y w h in pixels) for a screen size. The program keeps
# its region in 16-bit twips, so no side can pass 2182 pixels.
region_for() {
    case $1 in
        1920x1080) echo "160 90 1600 900" ;;
        3840x2160) echo "832 180 2176 1800" ;;
        *)
            local sw=${1%x*} sh=${1#*x} w h
            w=$((sw * 5 / 6 > 2176 ? 2176 : sw * 5 / 6 / 4 * 4))
            h=$((sh * 5 / 6 > 1800 ? 1800 : sh * 5 / 6))
            echo "$(((sw - w) / 2)) $(((sh - h) / 2)) $w $h"
            ;;
    esac
}

# A user's desktop of W x H in OUT: a wallpaper, a task bar, a file list and
# an editor with lines of Chinese and English text, a photo in a viewer.
make_desktop_screen() {
    local out=$1 w=$2 h=$3 font
    # The font's file: ImageMagick finds no font by name in the benchmark's
    # environment.
    font=$(fc-list ':lang=zh' file | sort | head -n 1)
    font=${font%%:*}
    local pt=$((h / 70)) line=$((h / 45)) args=() i y
    local lx=$((w / 20)) lw=$((w * 2 / 5)) ty=$((h / 12)) th=$((h * 3 / 4))
    local ex=$((w / 2)) ew=$((w * 9 / 20)) ph=$((h * 2 / 5))
    # The window frames and panels.
    args+=(-fill '#202830' -draw "rectangle 0,$((h - h / 27)) $w,$h")
    args+=(-fill '#f3f3f3' -draw "rectangle $lx,$ty $((lx + lw)),$((ty + th))")
    args+=(-fill '#2b579a' -draw "rectangle $lx,$ty $((lx + lw)),$((ty + line + 6))")
    args+=(-fill '#e1e1e1' -draw "rectangle $lx,$((ty + line + 6)) $((lx + lw / 4)),$((ty + th))")
    args+=(-fill '#ffffff' -draw "rectangle $ex,$ty $((ex + ew)),$((ty + th - ph - 10))")
    args+=(-fill '#3c3c3c' -draw "rectangle $ex,$ty $((ex + ew)),$((ty + line + 6))")
    args+=(-font "$font" -pointsize "$pt")
    args+=(-fill white -annotate "+$((lx + 10))+$((ty + line))" '资源管理器 — 截图 (D:\\Captures)')
    args+=(-fill white -annotate "+$((ex + 10))+$((ty + line))" 'notes.txt — 记事本')
    local names=('2026-12-13 09-15-02.png' '会议记录 第三季度.docx' 'budget_2027.xlsx' '旅行照片 西湖.jpg'
        'README.md' '报告草稿（终稿）.pdf' 'screenshot (2).bmp' '项目计划.pptx')
    local words=('The quick brown fox jumps over the lazy dog.' '今天下午三点在二号会议室开会，请准时参加。'
        'Build 1.0.0 released: faster PNG captures.' '截图已保存到桌面上的文件夹中。'
        'Remember to back up the capture folder.' '数据、图表和说明都在附件里。')
    for ((i = 0, y = ty + 2 * line + 8; y < ty + th - line; i++, y += line)); do
        args+=(-fill '#202020' -annotate "+$((lx + lw / 4 + 12))+$y" "${names[i % ${#names[@]}]}")
        args+=(-fill '#606060' -annotate "+$((lx + 12))+$y" "文件夹 $((i + 1))")
    done
    for ((i = 0, y = ty + 2 * line + 8; y < ty + th - ph - 10 - line / 2; i++, y += line)); do
        args+=(-fill '#101010' -annotate "+$((ex + 12))+$y" "$((i + 1)). ${words[i % ${#words[@]}]}")
    done
    convert -size "${w}x$h" gradient:'#1d4e7a-#6a9cc4' "${args[@]}" \
        \( -size "${ew}x$ph" -seed 5 plasma:fractal -blur 0x2 -attenuate 0.3 +noise Uniform \) \
        -geometry "+$ex+$((ty + th - ph))" -composite -alpha off "PNG24:$out"
}

# The desktop-like screen of W x H on the display, made once a size.
show_desktop_screen() {
    local desktop=$E2E_WORK_ROOT/desktop-$1x$2.png
    [[ -f $desktop ]] || make_desktop_screen "$desktop" "$1" "$2"
    E2E_PICTURE=$desktop e2e_show_pattern
}

BENCH_PIDS=()

bench_cleanup() {
    local status=$? pid
    for pid in "${BENCH_PIDS[@]}"; do
        kill "$pid" 2>/dev/null
        wait "$pid" 2>/dev/null
    done
    BENCH_PIDS=()
    e2e_cleanup
    return "$status"
}

# Runs a Wine program of the benchmark with a time-out; its stdout goes to OUT.
wine_tool() {
    local seconds=$1 out=$2
    shift 2
    timeout "$seconds" wine "$@" >>"$out" 2>>"$E2E_DIR/tools.log"
}

# The program's memory as Linux and as Wine see it, one line.
record_memory() {
    local label=$1 out=$RES/memory.txt pid=$E2E_PROGRAM_PID win linux
    win=$(timeout 60 wine "$PROBE" memory 2>>"$E2E_DIR/tools.log" | tr -d '\r')
    linux=$(awk '/^(VmRSS|RssAnon|VmSize):/ { printf "%s=%.0f ", tolower($1), $2 * 1024 }' "/proc/$pid/status" 2>/dev/null |
        tr -d ':')
    linux+=$(awk '/^Private_(Clean|Dirty):/ { sum += $2 } END { printf "private_linux=%.0f", sum * 1024 }' \
        "/proc/$pid/smaps_rollup" 2>/dev/null)
    echo "$label ${win#memory } $linux" >>"$out"
}

# config.ini with the default hotkeys and the remembered region whose inside
# is the W x H pixels at X,Y, in twips: pixel x = l/15 + 1, width = w/15 - 2.
write_region_config() {
    local x=$1 y=$2 w=$3 h=$4
    e2e_write_config <<INI
[system]
key1=CTRL+Q
key2=CTRL+W
l=$(((x - 1) * 15))
t=$(((y - 1) * 15))
w=$(((w + 2) * 15))
h=$(((h + 2) * 15))
INI
}

bench_size() {
    local size=$1 x y w h
    read -r x y w h <<<"$(region_for "$size")"
    local sw=${size%x*} sh=${size#*x}
    RES=$RESULTS/$size
    mkdir -p "$RES"
    E2E_DIR=$E2E_WORK_ROOT/$size
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR"
    trap bench_cleanup EXIT
    trap 'exit 130' INT TERM
    e2e_wine_env
    e2e_start_xvfb "${size}x24"
    e2e_copy_prefix "$E2E_WORK_ROOT/prefix-template"
    e2e_make_app_dir
    write_region_config "$x" "$y" "$w" "$h"
    say "$size: display $DISPLAY, region ${w}x$h+$x+$y"
    e2e_start_program
    local cap=$E2E_APP/cap
    e2e_wait_for 20 "the capture folder" test -d "$cap"
    local stride=$(((w * 3 + 3) / 4 * 4))
    local bytes=$((54 + stride * h))
    printf 'size=%s region=%s,%s,%s,%s bytes=%s load=%s process=%s\n' "$size" "$x" "$y" "$w" "$h" "$bytes" \
        "$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' /)" "$(tr -d ' ' <"/proc/$E2E_PROGRAM_PID/comm")" >"$RES/setup.txt"
    record_memory start
    local watched="$((sw - 60)),60:$((sw - 60)),$((sh - 60)):60,$((sh - 60))"
    if [[ -n ${BENCH_EDITING_ONLY:-} ]]; then
        bench_dimmed "$watched" "$x" "$y" "$w" "$h"
        bench_moves
        return 0
    fi

    if [[ -z ${BENCH_PNG_ONLY:-}${BENCH_FLOOR_ONLY:-} ]]; then
        # The system's own share of a hotkey: SendInput to WM_HOTKEY.
        say "$size: hotkey delivery"
        wine_tool 120 "$RES/hotkey.txt" "$PROBE" hotkey --key alt+shift+9 --count "$N_HOTKEY"
    fi

    # Each direct capture right after an in-process floor capture of the same
    # region, in one process: a machine whose load drifts (other work on it)
    # moves both sides of a pair alike.
    mkdir -p "$E2E_DIR/floor"
    local floor_out
    floor_out=$(e2e_winpath "$E2E_DIR/floor/floor.bmp")
    say "$size: $N_PAIR pairs of Win32 floor and direct capture"
    wine_tool 600 "$RES/pairs.txt" "$PROBE" direct --key ctrl+w --dir "$(e2e_winpath "$cap")" \
        --size "$bytes" --count "$N_PAIR" --gap-ms 150 --floor "$x,$y,$w,$h" --floor-out "$floor_out"

    if [[ -n ${BENCH_FLOOR_ONLY:-} ]]; then
        bench_dimmed "$watched" "$x" "$y" "$w" "$h"
    elif [[ -z ${BENCH_PNG_ONLY:-} ]]; then
        say "$size: native XShm floor"
        timeout 300 "$XSHM" --x "$x" --y "$y" --w "$w" --h "$h" --out "$E2E_DIR/floor/xshm.bmp" \
            --count "$N_FLOOR" >"$RES/xshm.txt" 2>>"$E2E_DIR/tools.log"

        bench_peers "$x" "$y" "$w" "$h"

        # Memory: the program's private bytes after a tenth of each run and
        # after all of it, so that a one-time cost and a growth can be told apart.
        local captures=$((N_PAIR + 1)) first=$((N_LOOP / 10))
        say "$size: $N_LOOP direct captures in a row"
        wine_tool 1200 "$RES/direct_loop1.txt" "$PROBE" direct --key ctrl+w --dir "$(e2e_winpath "$cap")" \
            --size "$bytes" --count "$first" --gap-ms 20 --warmup 0
        captures=$((captures + first))
        record_memory "after_${captures}_captures"
        wine_tool 1200 "$RES/direct_loop2.txt" "$PROBE" direct --key ctrl+w --dir "$(e2e_winpath "$cap")" \
            --size "$bytes" --count "$((N_LOOP - first))" --gap-ms 20 --warmup 0
        captures=$((captures + N_LOOP - first))
        record_memory "after_${captures}_captures"

        say "$size: $N_OVERLAY overlay openings"
        local points=$watched
        local click="$((x + w / 2)),$((y + h / 2))"
        first=$((N_OVERLAY / 10 > 0 ? N_OVERLAY / 10 : 1))
        bench_overlays "$RES/overlay1.txt" "$first" 1 "$points" "$click"
        record_memory "after_$((first + 1))_overlays"
        bench_overlays "$RES/overlay2.txt" "$((N_OVERLAY - first))" 0 "$points" "$click"
        record_memory "after_$((N_OVERLAY + 1))_overlays"
        # The last region copied stays on the clipboard, in the program's memory,
        # until another program takes the clipboard.
        e2e_driver clipboard-set-text "bench" >/dev/null 2>&1 && e2e_driver clipboard-formats >/dev/null 2>&1
        record_memory "after_clipboard_taken"
        bench_dimmed "$watched" "$x" "$y" "$w" "$h"
        bench_moves
    fi

    # PNG: the same pairs with format=png, the program started anew to read it.
    e2e_stop_program_releasing ctrl+q ctrl+w
    e2e_write_config <<INI
[system]
key1=CTRL+Q
key2=CTRL+W
format=png
l=$(((x - 1) * 15))
t=$(((y - 1) * 15))
w=$(((w + 2) * 15))
h=$(((h + 2) * 15))
INI
    e2e_start_program
    bench_png "" "$x" "$y" "$w" "$h" "$bytes" "$cap" "$floor_out"
    # A user's desktop, what people share, beside the test pattern in which
    # every pixel differs from its neighbours.
    show_desktop_screen "$sw" "$sh"
    bench_png _desktop "$x" "$y" "$w" "$h" "$bytes" "$cap" "$floor_out"
    [[ -z ${BENCH_PNG_ONLY:-} ]] && bench_dimmed "$watched" "$x" "$y" "$w" "$h" _desktop
    [[ -n ${BENCH_FLOOR_ONLY:-} ]] && return 0
    # What reading the region in bands costs beside one read: the PNG
    # capture reads it in bands to deflate them while the next is read.
    say "$size: reading the region in bands"
    wine_tool 600 "$RES/band_read.txt" "$BAND_READ" --x "$x" --y "$y" --w "$w" --h "$h" --rounds "$N_PAIR" \
        --bands "0 256 128 64 32 16"
}

# Direct captures to PNG of what the screen shows, each right after an
# in-process bitmap capture of the region; one PNG's size; scrot writing the
# same region as PNG. LABEL tells the screens' files apart.
bench_png() {
    local label=$1 x=$2 y=$3 w=$4 h=$5 bytes=$6 cap=$7 floor_out=$8
    say "$(basename "$RES"): $N_PAIR pairs of Win32 floor and direct capture to PNG${label:+ ($label)}"
    wine_tool 600 "$RES/png${label}_pairs.txt" "$PROBE" direct --key ctrl+w --dir "$(e2e_winpath "$cap")" \
        --ext png --size 0 --count "$N_PAIR" --gap-ms 150 --floor "$x,$y,$w,$h" --floor-out "$floor_out"
    rm -f "$cap"/*.png
    e2e_driver hotkey ctrl+w >/dev/null 2>&1
    e2e_wait_for 20 "a PNG capture" compgen -G "$cap/*.png"
    sleep 1
    local png
    png=$(compgen -G "$cap/*.png" | head -1)
    echo "png_bytes=$(stat -c %s "$png" 2>/dev/null || echo 0) bmp_bytes=$bytes" >"$RES/png${label}_size.txt"
    rm -f "$cap"/*.png
    bench_peer "scrot_png$label" "scrot -o -a $x,$y,$w,$h $E2E_DIR/peers/scrot$label.png"
}

# The overlay on two monitors, on Xorg's dummy driver: openings paired with
# the in-process grab of the whole virtual screen.
bench_layout() {
    local name=$1 layout=$2
    RES=$RESULTS/$name
    mkdir -p "$RES"
    E2E_DIR=$E2E_WORK_ROOT/$name
    rm -rf "$E2E_DIR"
    mkdir -p "$E2E_DIR"
    trap bench_cleanup EXIT
    trap 'exit 130' INT TERM
    e2e_wine_env
    e2e_start_xorg "$layout"
    e2e_copy_prefix "$E2E_WORK_ROOT/prefix-template"
    e2e_make_app_dir
    local x=160 y=90 w=1600 h=900
    write_region_config "$x" "$y" "$w" "$h"
    say "$name: display $DISPLAY, layout $layout"
    e2e_start_program
    printf 'size=%s region=%s,%s,%s,%s layout=%s load=%s\n' "$name" "$x" "$y" "$w" "$h" "${layout// /+}" \
        "$(cut -d' ' -f1-3 /proc/loadavg | tr ' ' /)" >"$RES/setup.txt"
    # Watched points in root coordinates, on both monitors: the root is
    # 3200x1080, the left monitor 1280x1024 at its left edge.
    local rw=$E2E_ROOT_WIDTH rh=$E2E_ROOT_HEIGHT
    local points="$((rw - 60)),60:$((rw - 60)),$((rh - 60)):60,$((1024 - 60))"
    local click="$((x + w / 2)),$((y + h / 2))"
    if [[ -z ${BENCH_EDITING_ONLY:-}${BENCH_FLOOR_ONLY:-} ]]; then
        say "$name: $N_LAYOUT overlay openings"
        bench_overlays "$RES/overlay1.txt" "$N_LAYOUT" 1 "$points" "$click"
    fi
    bench_dimmed "$points" "$x" "$y" "$w" "$h"
    show_desktop_screen "$rw" "$rh"
    bench_dimmed "$points" "$x" "$y" "$w" "$h" _desktop
}

# The overlay's first dimmed frame: openings with a window of the probe under
# the pointer, which the overlay takes as its candidate and leaves undimmed,
# so that the watched points (outside it) show the frozen picture dimmed.
# Paired with the in-process grab of the whole virtual screen. LABEL tells
# the screens' files apart.
bench_dimmed() {
    local points=$1 x=$2 y=$3 w=$4 h=$5 label=${6:-}
    say "$(basename "$RES"): $N_DIMMED overlay openings to the first dimmed frame${label:+ ($label)}"
    DIMMED=1 bench_overlays "$RES/dimmed_overlay$label.txt" "$N_DIMMED" 1 "$points" "$((x + w / 2)),$((y + h / 2))"
}

# One mouse move of the overlay, in process (bench/overlay_move.cpp): the
# session's answer, the invalidation and the repaint, over the whole screen.
bench_moves() {
    say "$(basename "$RES"): mouse moves of the overlay, in process"
    wine_tool 600 "$RES/overlay_move.txt" "$MOVES" --moves "$N_MOVES"
    return 0
}

# Opens the overlay COUNT times (after WARMUP unrecorded openings) with
# screen_watch watching POINTS; closes it each time by double-clicking CLICK.
bench_overlays() {
    local out=$1 count=$2 warmup=$3 points=$4 click=$5 fifo=$E2E_DIR/watch.fifo watcher
    ((count > 0)) || return 0
    rm -f "$fifo"
    mkfifo "$fifo"
    "$WATCH" --points "$points" --period-us 1000 --max-seconds 1200 >"$fifo" 2>>"$E2E_DIR/tools.log" &
    watcher=$!
    BENCH_PIDS+=("$watcher")
    timeout 1200 wine "$PROBE" overlay --key ctrl+q --click "$click" --count "$count" --warmup "$warmup" --floor 1 \
        --dimmed "${DIMMED:-0}" \
        <"$fifo" >>"$out" 2>>"$E2E_DIR/tools.log"
    kill "$watcher" 2>/dev/null
    wait "$watcher" 2>/dev/null
    return 0
}

# The X screenshot tools, whole processes, each writing the region (xwd: the
# whole screen, it takes no region) beside the captures.
bench_peers() {
    local x=$1 y=$2 w=$3 h=$4 dir=$E2E_DIR/peers
    bench_peer scrot "scrot -o -a $x,$y,$w,$h $dir/scrot.bmp"
    bench_peer maim "maim -f bmp -g ${w}x$h+$x+$y $dir/maim.bmp"
    bench_peer import "import -window root -crop ${w}x$h+$x+$y +repage BMP3:$dir/import.bmp"
    bench_peer xwd "xwd -root -silent -out $dir/xwd.xwd"
}

# One peer: NAME, then its command line, whose last word is the file it writes.
bench_peer() {
    local tool=$1 command=$2 file
    mkdir -p "$E2E_DIR/peers"
    file=${command##* }
    file=${file#BMP3:}
    # What the tool really writes, from one run first.
    rm -f "$file"
    if ! timeout 60 $command 2>>"$E2E_DIR/tools.log" || [[ ! -s $file ]]; then
        echo "format=failed" >"$RES/peer_$tool.format"
        return
    fi
    echo "format=$(file -b "$file" | cut -d, -f1-2)" >"$RES/peer_$tool.format"
    say "$(basename "$RES"): $tool x$N_PEER"
    timeout 600 hyperfine -N --runs "$N_PEER" --warmup 1 --style none --prepare "rm -f $file" \
        --export-json "$RES/peer_$tool.json" "$command" >>"$E2E_DIR/tools.log" 2>&1
}

STARTED=$SECONDS
for size in $SIZES; do
    (bench_size "$size") || say "$size: stopped early (see $E2E_WORK_ROOT/$size)"
done
if [[ -z ${BENCH_NO_LAYOUT:-}${BENCH_PNG_ONLY:-} ]]; then  # BENCH_NO_LAYOUT=1 leaves it out
    (bench_layout 3200x1080 "$LAYOUT_TWO") || say "3200x1080: stopped early (see $E2E_WORK_ROOT/3200x1080)"
fi
say "measured in $((SECONDS - STARTED)) s"

# ---- the table -------------------------------------------------------------------

{
    echo "date=$(date '+%Y-%m-%d %H:%M %Z')"
    echo "nproc=$(nproc)"
    echo "cpu=$(awk -F': ' '/^model name/ { print $2; exit }' /proc/cpuinfo)"
    echo "wine=$(wine --version 2>/dev/null)"
    echo "kernel=$(uname -r)"
    echo "commit=$(git rev-parse --short HEAD 2>/dev/null)$(git diff --quiet HEAD -- src CMakeLists.txt 2>/dev/null || echo ' with local changes to src')"
    echo "quick=${BENCH_QUICK:-0}"
    echo "floor_only=${BENCH_FLOOR_ONLY:-0}"
    [[ -n ${BENCH_EXE:-} ]] && echo "exe=$BENCH_EXE"
    echo "seconds=$((SECONDS - STARTED))"
} >"$RESULTS/machine.txt"

python3 bench/report.py "$RESULTS" >"$RESULTS/table.md" || { say "cannot make the table"; exit 1; }
cat "$RESULTS/table.md"
if [[ ${BENCH_QUICK:-} == 1 || -n ${BENCH_PNG_ONLY:-}${BENCH_EDITING_ONLY:-}${BENCH_FLOOR_ONLY:-} ]]; then
    say "quick, PNG-only, editing-only or floor-only run: BENCHMARKS.md left as it is"
else
    # Hand-written notes at the end of BENCHMARKS.md stay.
    notes=$(sed -n '/^## Notes/,$p' BENCHMARKS.md 2>/dev/null)
    { cat "$RESULTS/table.md"; [[ -n $notes ]] && printf '\n%s\n' "$notes"; } >BENCHMARKS.md
    say "written to BENCHMARKS.md"
fi
