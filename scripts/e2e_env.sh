# Morrowlin end-to-end helpers: a private X display, a Wine prefix of its own,
# a known picture on the screen, an application folder, the program under
# Wine and the driver that plays the user. Sourced by tests/e2e/scenario_*.sh,
# tests/e2e/prepare_prefix.sh and scripts/demo.sh.
#
# Inputs (environment):
#   E2E_EXE        Morrowlin.exe to test
#   E2E_DRIVER     driver.exe (tests/e2e/driver.cpp)
#   E2E_RECORD_OPEN  record_open.exe, for scenarios that register it as the
#                  program that opens a file type (tests/e2e/record_open.cpp)
#   E2E_WORK_ROOT  folder for prefixes, app folders and logs
#   E2E_WINEARCH   win32 (default) or win64, the prefix's architecture
#   E2E_KEEP=1     keep the scenario's prefix copy after it ends
#
# Everything a helper starts is recorded by process id and stopped by
# e2e_cleanup, which e2e_begin installs as the EXIT trap.
#
# A scenario that cannot bring about its situation on this host calls
# e2e_skip; the exit code 77 is the e2e tests' SKIP_RETURN_CODE.

E2E_PREFIX_RECIPE=1  # bump when e2e_make_prefix changes, so templates are made anew
E2E_WAIT_SECONDS=${E2E_WAIT_SECONDS:-20}
E2E_CLEANUP_COMMANDS=()

e2e_log() { printf '[e2e %s] %s\n' "$(date +%H:%M:%S)" "$*" >&2; }

# Fails the scenario: says why, keeps a screenshot and the window list.
e2e_fail() {
    printf 'FAIL: %s\n' "$*" >&2
    if [[ -n ${DISPLAY:-} && -n ${E2E_DIR:-} ]]; then
        import -window root "$E2E_DIR/failure.png" 2>/dev/null && printf '  screen: %s\n' "$E2E_DIR/failure.png" >&2
        if [[ -n ${WINEPREFIX:-} && -f ${E2E_DRIVER:-} ]]; then
            printf '  top-level windows:\n' >&2
            e2e_driver --timeout 5 window-list 2>&1 | grep 'visible=1' | sed 's/^/    /' >&2
        fi
    fi
    exit 1
}

# Ends the scenario as skipped, saying why.
e2e_skip() {
    printf 'SKIPPED: %s\n' "$*" >&2
    exit 77
}

# ---- the host ---------------------------------------------------------------

# Generates the zh_CN.UTF-8 locale once; Wine takes code page 936 from it.
e2e_setup_host() {
    if locale -a 2>/dev/null | grep -qix 'zh_CN.utf8'; then
        return 0
    fi
    [[ $(id -u) == 0 ]] || e2e_fail "the zh_CN.UTF-8 locale is missing; as root: add 'zh_CN.UTF-8 UTF-8' to /etc/locale.gen and run locale-gen"
    if ! grep -qx 'zh_CN.UTF-8 UTF-8' /etc/locale.gen; then
        if grep -q '^# *zh_CN.UTF-8 UTF-8' /etc/locale.gen; then
            sed -i 's/^# *zh_CN.UTF-8 UTF-8/zh_CN.UTF-8 UTF-8/' /etc/locale.gen
        else
            echo 'zh_CN.UTF-8 UTF-8' >>/etc/locale.gen
        fi
    fi
    locale-gen >/dev/null || e2e_fail "locale-gen failed"
}

e2e_wine_env() {
    export LANG=zh_CN.UTF-8 LC_ALL=zh_CN.UTF-8
    export WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
    export WINEARCH=${E2E_WINEARCH:-win32}
}

# Polls `$@` until it succeeds; fails with WHAT after SECONDS.
#   e2e_wait_for SECONDS WHAT command args...
e2e_wait_for() {
    local seconds=$1 what=$2
    shift 2
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || e2e_fail "timed out after ${seconds} s waiting for $what"
        sleep 0.05
    done
}

# ---- the X display ----------------------------------------------------------

_e2e_display_answers() { DISPLAY=":$1" xdpyinfo >/dev/null 2>&1; }

# Starts a private Xvfb on the first free display from :90 and exports DISPLAY.
e2e_start_xvfb() {
    local screen=${1:-1024x768x24} n
    for ((n = 90; n < 200; n++)); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        Xvfb ":$n" -screen 0 "$screen" -nolisten tcp >"${E2E_DIR:-/tmp}/xvfb.log" 2>&1 &
        E2E_XVFB_PID=$!
        local deadline=$((SECONDS + E2E_WAIT_SECONDS))
        while kill -0 "$E2E_XVFB_PID" 2>/dev/null && ((SECONDS < deadline)); do
            # Ours only if the lock names our server: another may have won the race for :n.
            if _e2e_display_answers "$n" && [[ $(tr -d ' \n' </tmp/.X$n-lock 2>/dev/null) == "$E2E_XVFB_PID" ]]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.05
        done
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
        E2E_XVFB_PID=
    done
    e2e_fail "no free X display between :90 and :199 (see ${E2E_DIR:-/tmp}/xvfb.log)"
}

e2e_screen_size() { xdpyinfo | awk '/dimensions:/ { print $2; exit }'; }

# ---- the known picture ------------------------------------------------------

# A picture in which every pixel differs from every other one (red = x mod 256,
# green = y mod 256, blue from the 256-pixel tile and a small diagonal), so a
# capture one pixel off compares unequal everywhere.
e2e_make_pattern() {
    local out=$1 width=$2 height=$3
    awk -v w="$width" -v h="$height" 'BEGIN {
        print "P3"; print w " " h; print 255
        for (y = 0; y < h; y++)
            for (x = 0; x < w; x++)
                printf "%d %d %d\n", x % 256, y % 256, (int(x / 256) * 4 + int(y / 256) * 16 + (x + y) % 4) % 256
    }' | convert ppm:- "$out.$$.png" && mv "$out.$$.png" "$out"
}

# Shows the pattern as the root window's background and waits until the screen
# below the tray shows it. Starting Wine's desktop process paints the root
# black, so call this after the program (and with it the prefix) is running.
e2e_show_pattern() {
    local size
    size=$(e2e_screen_size)
    E2E_PATTERN=${E2E_WORK_ROOT:-$E2E_DIR}/pattern-$size.png
    [[ -f $E2E_PATTERN ]] || e2e_make_pattern "$E2E_PATTERN" "${size%x*}" "${size#*x}"
    display -window root "$E2E_PATTERN" 2>/dev/null  # exits 1 even when it worked
    local width=${size%x*} height=${size#*x}
    local band="${width}x$((height - 100))+0+100"
    convert "$E2E_PATTERN" -crop "$band" +repage "$E2E_DIR/pattern-band.png"
    e2e_wait_for "$E2E_WAIT_SECONDS" "the test pattern on the screen" _e2e_screen_band_is_pattern "$band"
}

_e2e_screen_band_is_pattern() {
    import -window root -crop "$1" +repage "$E2E_DIR/screen-band.png" 2>/dev/null &&
        [[ $(e2e_image_difference "$E2E_DIR/screen-band.png" "$E2E_DIR/pattern-band.png") == 0 ]]
}

# ---- images -----------------------------------------------------------------

# Number of pixels that differ (ImageMagick's AE metric) between two images of
# the same size; alpha is ignored.
e2e_image_difference() {
    local a b metric
    a=$(mktemp --suffix=.ppm) b=$(mktemp --suffix=.ppm)
    convert "$1" -alpha off "$a" && convert "$2" -alpha off "$b" && metric=$(compare -metric AE "$a" "$b" null: 2>&1)
    rm -f "$a" "$b"
    printf '%s\n' "${metric:-unreadable}" | head -n 1
}

# The screen's pixel rectangle X Y W H, cut from the known pattern.
e2e_pattern_crop() {
    local out=$1 x=$2 y=$3 w=$4 h=$5
    convert "$E2E_PATTERN" -crop "${w}x${h}+${x}+${y}" +repage "$out"
}

e2e_screenshot() { import -window root "$1"; }

# Wine's stand-alone tray window as "LEFT TOP RIGHT BOTTOM", empty when there
# is none. Screen comparisons leave it out: it shows above the program's
# windows, and in the frozen screen the overlay paints.
e2e_tray_rect() {
    e2e_driver window-list | sed -nE 's/^.* visible=1 rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+) class=__winex11_standalone_tray .*$/\1 \2 \3 \4/p' | head -n 1
}

# Copies image IN to OUT with the tray window's rectangle painted black.
_e2e_mask_tray() {
    [[ -v E2E_TRAY_RECT ]] || E2E_TRAY_RECT=$(e2e_tray_rect)
    local draw=()
    if [[ -n $E2E_TRAY_RECT ]]; then
        local l t r b
        read -r l t r b <<<"$E2E_TRAY_RECT"
        draw=(-fill black -draw "rectangle $l,$t $((r - 1)),$((b - 1))")
    fi
    convert "$1" -alpha off "${draw[@]}" "$2"
}

# Pixels in which the screen differs from EXPECTED (a picture of the whole
# screen), leaving out the tray window. Keeps the screenshot as
# $E2E_DIR/screen.png and the masked pair as screen-masked.png, expected-masked.png.
e2e_screen_difference() {
    import -window root "$E2E_DIR/screen.png" 2>/dev/null &&
        _e2e_mask_tray "$E2E_DIR/screen.png" "$E2E_DIR/screen-masked.png" &&
        _e2e_mask_tray "$1" "$E2E_DIR/expected-masked.png" &&
        e2e_image_difference "$E2E_DIR/screen-masked.png" "$E2E_DIR/expected-masked.png" ||
        echo unreadable
}

# Waits until the screen (but for the tray window) shows EXPECTED; WHAT says
# what that picture is.
e2e_wait_screen() {
    local expected=$1 what=$2
    e2e_wait_for "$E2E_WAIT_SECONDS" "the screen to show $what (expected: $expected, last screenshot: $E2E_DIR/screen.png)" \
        _e2e_screen_is "$expected"
}
_e2e_screen_is() { [[ $(e2e_screen_difference "$1") == 0 ]]; }

# Checks at once that the screen (but for the tray window) shows EXPECTED.
e2e_expect_screen() {
    local expected=$1 what=$2 differing
    differing=$(e2e_screen_difference "$expected")
    [[ $differing == 0 ]] ||
        e2e_fail "the screen differs from $what in $differing pixels (expected: $expected, screenshot: $E2E_DIR/screen.png)"
}

# Writes OUT: image IN with a one-pixel red (255,0,0) rectangle outline whose
# corners are the pixels LEFT,TOP and RIGHT,BOTTOM (both included).
e2e_draw_outline() {
    local in=$1 out=$2 l=$3 t=$4 r=$5 b=$6
    convert "$in" -alpha off +antialias -fill 'rgb(255,0,0)' \
        -draw "rectangle $l,$t $r,$t" -draw "rectangle $l,$b $r,$b" \
        -draw "rectangle $l,$t $l,$b" -draw "rectangle $r,$t $r,$b" "$out"
}

# The fields of a .bmp file's headers that a capture is judged by, as
# "magic file_size pixel_offset width height bits compression".
e2e_bmp_header() {
    local f=$1
    printf '%s %s %s %s %s %s %s\n' "$(head -c 2 "$f")" "$(_e2e_field "$f" 2 4 u4)" "$(_e2e_field "$f" 10 4 u4)" \
        "$(_e2e_field "$f" 18 4 d4)" "$(_e2e_field "$f" 22 4 d4)" "$(_e2e_field "$f" 28 2 u2)" "$(_e2e_field "$f" 30 4 u4)"
}
# A little-endian number in FILE at OFFSET, BYTES long, of od type TYPE.
_e2e_field() { od -An -v -j"$2" -N"$3" -t"$4" "$1" | tr -d ' '; }

# Whether FILE starts with the PNG signature.
e2e_is_png() { [[ $(od -An -v -N8 -tx1 "$1" 2>/dev/null | tr -d ' \n') == 89504e470d0a1a0a ]]; }

# ---- files ------------------------------------------------------------------

e2e_file_size() { stat -c %s "$1" 2>/dev/null || echo -1; }

# Waits until PATH exists with exactly SIZE bytes.
e2e_wait_file_size() {
    local path=$1 size=$2
    e2e_wait_for "$E2E_WAIT_SECONDS" "$path to have $size bytes" _e2e_file_has_size "$path" "$size"
}
_e2e_file_has_size() { [[ $(e2e_file_size "$1") == "$2" ]]; }

# Prints the files matching GLOB in DIR, one a line, sorted.
e2e_list() {
    local dir=$1 glob=${2:-*}
    (shopt -s nullglob; IFS=; cd "$dir" 2>/dev/null && for f in $glob; do printf '%s\n' "$f"; done) | LC_ALL=C sort
}

e2e_count() { e2e_list "$@" | grep -c . ; }

# Waits until DIR holds one capture and nothing else, then checks it: a 24-bit
# bottom-up bitmap of the W x H screen pixels at X,Y of the test pattern.
# WHAT names the capture in failure messages.
e2e_expect_capture() {
    local dir=$1 x=$2 y=$3 w=$4 h=$5 what=$6 name file header differing
    local size=$((54 + (w * 3 + 3) / 4 * 4 * h))
    e2e_wait_for "$E2E_WAIT_SECONDS" "$what: a capture in $dir" _e2e_has_count "$dir" '*.bmp' 1
    [[ $(e2e_count "$dir") == 1 ]] || e2e_fail "$what: $dir holds more than the capture: $(e2e_list "$dir" | tr '\n' ' ')"
    name=$(e2e_list "$dir" '*.bmp')
    file=$dir/$name
    header=$(e2e_bmp_header "$file")
    [[ $header == "BM $size 54 $w $h 24 0" && $(e2e_file_size "$file") == "$size" ]] ||
        e2e_fail "$what: $name has $(e2e_file_size "$file") bytes and the header '$header', expected 'BM $size 54 $w $h 24 0' (magic size offset width height bits compression)"
    e2e_pattern_crop "$E2E_DIR/expected-capture.png" "$x" "$y" "$w" "$h"
    differing=$(e2e_image_difference "$file" "$E2E_DIR/expected-capture.png")
    [[ $differing == 0 ]] || e2e_fail "$what: $name differs from the screen at $x,$y in $differing pixels"
}

# Waits until DIR holds exactly COUNT files matching GLOB.
e2e_wait_count() {
    local dir=$1 glob=$2 count=$3
    e2e_wait_for "$E2E_WAIT_SECONDS" "$count file(s) $glob in $dir" _e2e_has_count "$dir" "$glob" "$count"
}
_e2e_has_count() { [[ $(e2e_count "$1" "$2") == "$3" ]]; }

# ---- the Wine prefix --------------------------------------------------------

# Makes a fresh prefix at DIR with the settings every scenario relies on:
# unmanaged windows (no 2 s wait when a window hides without a window manager)
# and the CJK font linked behind the dialog fonts.
e2e_make_prefix() {
    local dir=$1
    e2e_wine_env
    rm -rf "$dir"
    export WINEPREFIX=$dir
    E2E_OWN_PREFIX=$dir  # until it is complete, e2e_cleanup stops its server and removes it
    timeout 300 wineboot -i >/dev/null 2>&1 || e2e_fail "wineboot -i failed for $dir"
    timeout 60 wine reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /t REG_SZ /d N /f >/dev/null 2>&1 ||
        e2e_fail "cannot set Managed=N"
    local face
    for face in "Tahoma" "MS Shell Dlg" "MS Shell Dlg 2"; do
        timeout 60 wine reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\FontLink\SystemLink' \
            /v "$face" /t REG_MULTI_SZ /d 'wqy-microhei.ttc,WenQuanYi Micro Hei' /f >/dev/null 2>&1 ||
            e2e_fail "cannot link the CJK font for $face"
    done
    timeout 60 wineserver -w
    _e2e_forget_server_dir "$dir"
    printf '%s recipe=%s arch=%s\n' "$(wine --version)" "$E2E_PREFIX_RECIPE" "$WINEARCH" >"$dir/.e2e-template"
    unset WINEPREFIX
    E2E_OWN_PREFIX=
}

e2e_template_current() {
    local dir=$1
    e2e_wine_env
    [[ -f $dir/.e2e-template && $(<"$dir/.e2e-template") == "$(wine --version) recipe=$E2E_PREFIX_RECIPE arch=$WINEARCH" ]]
}

# Debian's Wine keeps the name of the prefix's server folder (/tmp/wine-XXXXXX)
# in $WINEPREFIX/wineserver and makes a new one when the file is missing; two
# Wine processes starting at once in a prefix without it each make one, and
# the loser cannot reach the server. So each copy gets its folder up front,
# and e2e_cleanup removes it.
_e2e_own_server_dir() {
    local dir=$1 folder
    folder=$(mktemp -d /tmp/wine-XXXXXX) || e2e_fail "cannot make a Wine server folder"
    rm -f "$dir/wineserver"
    printf '%s' "${folder#/tmp/}" >"$dir/wineserver"
    chmod 400 "$dir/wineserver"
}

_e2e_forget_server_dir() {
    local dir=$1
    if [[ -f $dir/wineserver ]]; then
        local name
        name=$(<"$dir/wineserver")
        rm -f "$dir/wineserver"
        [[ $name == wine-* && -d /tmp/$name ]] && rm -rf "/tmp/${name:?}"
    fi
}

# Copies the template prefix into the scenario's folder and exports WINEPREFIX.
e2e_copy_prefix() {
    local template=$1
    e2e_template_current "$template" || e2e_fail "no prepared Wine prefix at $template (run the e2e_prefix fixture)"
    cp -a "$template" "$E2E_DIR/prefix" || e2e_fail "cannot copy the prefix"
    _e2e_own_server_dir "$E2E_DIR/prefix"
    export WINEPREFIX=$E2E_DIR/prefix
    E2E_OWN_PREFIX=$WINEPREFIX
}

# ---- the driver -------------------------------------------------------------

# Runs one driver command in the scenario's prefix; its own time-out is
# E2E_WAIT_SECONDS, and `timeout` guards against Wine itself hanging.
e2e_driver() {
    local args=("$@")
    [[ ${args[0]} == --timeout ]] || args=(--timeout "$E2E_WAIT_SECONDS" "${args[@]}")
    timeout $((E2E_WAIT_SECONDS + 40)) wine "$E2E_DRIVER" "${args[@]}"
}

# Runs a driver command that may take up to SECONDS in all (a loop); each of
# its waits still times out after E2E_WAIT_SECONDS.
e2e_driver_for() {
    local seconds=$1
    shift
    timeout "$seconds" wine "$E2E_DRIVER" --timeout "$E2E_WAIT_SECONDS" "$@"
}

# Prints "taken" or "free" for each combination given, space-separated.
e2e_hotkey_states() {
    local combination out=()
    for combination in "$@"; do
        out+=("$(e2e_driver hotkey-state "$combination" | tr -d '\r')")
    done
    printf '%s\n' "${out[*]}"
}

# ---- the application folder and the program ---------------------------------

# Makes the application folder E2E_APP (DIR, by default $E2E_DIR/app) holding
# nothing but the program.
e2e_make_app_dir() {
    E2E_APP=${1:-$E2E_DIR/app}
    rm -rf "$E2E_APP"
    mkdir -p "$E2E_APP"
    cp "$E2E_EXE" "$E2E_APP/Morrowlin.exe"
}

# Prints "KEY=VALUE" for each KEY in config.ini (as UTF-8, space-separated;
# "KEY=<none>" for a key it lacks), e.g. `e2e_config_values l t w h`.
e2e_config_values() {
    local text key value out=()
    text=$(iconv -f GBK -t UTF-8 "$E2E_APP/config.ini" 2>/dev/null | tr -d '\r')
    for key in "$@"; do
        value=$(sed -n "s/^$key=//p" <<<"$text" | head -n 1)
        grep -q "^$key=" <<<"$text" || value="<none>"
        out+=("$key=$value")
    done
    printf '%s\n' "${out[*]}"
}

# Waits until `e2e_config_values KEY...` prints EXPECTED.
e2e_wait_config() {
    local expected=$1
    shift
    local deadline=$((SECONDS + E2E_WAIT_SECONDS))
    until [[ $(e2e_config_values "$@") == "$expected" ]]; do
        ((SECONDS < deadline)) || e2e_fail "config.ini holds '$(e2e_config_values "$@")', expected '$expected'"
        sleep 0.05
    done
}

# Writes config.ini beside the program from UTF-8 text on stdin, in the system
# code page (GBK) with CRLF line ends, as Windows tools write it.
e2e_write_config() {
    sed 's/$/\r/' | iconv -f UTF-8 -t GBK >"$E2E_APP/config.ini" || e2e_fail "config.ini text is not GBK-encodable"
}

# The Windows path of a host path inside the prefix's Z: drive.
e2e_winpath() { printf 'Z:%s\n' "${1//\//\\}"; }

# Starts the program from its folder, waits until its main window exists and
# then puts the test pattern on the screen.
e2e_start_program() {
    (cd "$E2E_APP" && exec wine Morrowlin.exe) >"$E2E_DIR/program.log" 2>&1 &
    E2E_PROGRAM_PID=$!
    e2e_driver wait-window Morrowlin MorrowlinMain >/dev/null ||
        e2e_fail "the program's main window did not appear (program log: $E2E_DIR/program.log)"
    e2e_expect_running
    e2e_show_pattern
}

e2e_expect_running() {
    kill -0 "$E2E_PROGRAM_PID" 2>/dev/null || e2e_fail "the program is no longer running"
}

_e2e_pid_gone() { ! kill -0 "$1" 2>/dev/null; }

# Waits until process PID has ended; WHAT names it.
e2e_wait_gone() {
    e2e_wait_for "$E2E_WAIT_SECONDS" "$2 (pid $1) to end" _e2e_pid_gone "$1"
}

# Returns once the program has handled every message queued for its main
# window before this call, e.g. the hotkey just pressed.
e2e_sync() {
    e2e_driver sync Morrowlin MorrowlinMain || e2e_fail "the program's main window does not answer"
}

e2e_stop_program() {
    [[ -n ${E2E_PROGRAM_PID:-} ]] || return 0
    kill "$E2E_PROGRAM_PID" 2>/dev/null
    wait "$E2E_PROGRAM_PID" 2>/dev/null
    E2E_PROGRAM_PID=
}

# Stops the program and waits until the system has let go of its hotkeys
# COMBINATION..., so that the next program started can have them.
e2e_stop_program_releasing() {
    e2e_stop_program
    local free
    free=$(printf 'free %.0s' "$@")
    e2e_wait_for "$E2E_WAIT_SECONDS" "the ended program's hotkeys $* to be free" _e2e_hotkeys_are "${free% }" "$@"
}
_e2e_hotkeys_are() {
    local expected=$1
    shift
    [[ $(e2e_hotkey_states "$@") == "$expected" ]]
}

# ---- a scenario's life ------------------------------------------------------

# Starts a scenario NAME: a fresh folder under E2E_WORK_ROOT, the cleanup trap,
# a private display and a copy of the template prefix.
e2e_begin() {
    local name=$1
    local missing
    for missing in E2E_EXE E2E_DRIVER E2E_WORK_ROOT; do
        [[ -n ${!missing:-} ]] || e2e_fail "$missing is not set"
    done
    [[ -f $E2E_EXE ]] || e2e_fail "no program at $E2E_EXE"
    [[ -f $E2E_DRIVER ]] || e2e_fail "no driver at $E2E_DRIVER"
    E2E_DIR=$E2E_WORK_ROOT/$name
    # A run that was killed may have left a folder made immutable behind.
    rm -rf "$E2E_DIR" 2>/dev/null || { chattr -R -i "$E2E_DIR" 2>/dev/null; rm -rf "$E2E_DIR"; }
    mkdir -p "$E2E_DIR"
    trap e2e_cleanup EXIT
    trap 'exit 130' INT TERM
    e2e_wine_env
    e2e_start_xvfb
    e2e_copy_prefix "$E2E_WORK_ROOT/prefix-template"
    e2e_log "$name: display $DISPLAY, prefix $WINEPREFIX"
}

# Runs COMMAND... when the scenario ends, before the prefix is removed.
e2e_on_cleanup() {
    E2E_CLEANUP_COMMANDS+=("$(printf '%q ' "$@")")
}

e2e_cleanup() {
    local status=$? command
    for command in "${E2E_CLEANUP_COMMANDS[@]}"; do
        eval "$command"
    done
    E2E_CLEANUP_COMMANDS=()
    e2e_stop_program
    if [[ -n ${E2E_OWN_PREFIX:-} ]]; then
        WINEPREFIX=$E2E_OWN_PREFIX timeout 30 wineserver -k 2>/dev/null
        WINEPREFIX=$E2E_OWN_PREFIX timeout 30 wineserver -w 2>/dev/null
        _e2e_forget_server_dir "$E2E_OWN_PREFIX"
        [[ ${E2E_KEEP:-} == 1 ]] || rm -rf "$E2E_OWN_PREFIX"
        E2E_OWN_PREFIX=
    fi
    if [[ -n ${E2E_XVFB_PID:-} ]]; then
        kill "$E2E_XVFB_PID" 2>/dev/null
        wait "$E2E_XVFB_PID" 2>/dev/null
        E2E_XVFB_PID=
    fi
    ((status == 0)) && e2e_log "${E2E_DIR##*/}: passed"
    return "$status"
}
