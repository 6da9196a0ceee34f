# SPDX-License-Identifier: MIT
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
# The screen a scenario runs on, its layout, is the second argument of
# e2e_begin (or of e2e_change_layout, to go on with another one):
#   (none)                  a private Xvfb of 1024x768, as most scenarios use
#   2560x1440 or 2560x1440x24    one monitor of that size on a private Xvfb
#   "1920x1080@0,0 1280x1024@-1280,0"    several monitors, each WxH@X,Y in
#                           desktop coordinates, on Xorg's dummy driver; the
#                           one at 0,0 is the primary
# Wine maps the X root window onto the desktop with the primary monitor's
# top-left at 0,0, so monitors left of or above it have negative desktop
# coordinates. Every helper and every driver command takes desktop
# coordinates; pictures of the whole screen (E2E_PATTERN, screenshots) are of
# the root, whose pixel 0,0 is desktop point E2E_ROOT_LEFT,E2E_ROOT_TOP.
# e2e_desktop_to_root and e2e_root_to_desktop convert; e2e_pattern_crop cuts
# a region of the known picture by desktop coordinates; e2e_black_off_monitors
# blacks out what lies on no monitor; e2e_layout_monitors prints what
# `e2e_driver monitors` must report for the layout.
#
# A scenario that cannot bring about its situation on this host calls
# e2e_skip; the exit code 77 is the e2e tests' SKIP_RETURN_CODE.

E2E_CHECK=${E2E_CHECK:-$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)/tests/e2e/e2e_check.py}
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

# Runs COMMAND...; fails the scenario with WHAT if it fails.
#   must "the overlay did not open" e2e_open_overlay Ctrl+Q
must() {
    local what=$1
    shift
    "$@" || e2e_fail "$what"
}

# Checks a file or a picture with one of tests/e2e/e2e_check.py's
# subcommands (see its help).
e2e_check() { python3 -S "$E2E_CHECK" "$@"; }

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

# Like e2e_wait_for, but only says whether the condition came true within
# SECONDS, for a scenario that tries again.
e2e_wait_for_quietly() {
    local seconds=$1
    shift
    local deadline=$((SECONDS + seconds))
    until "$@"; do
        ((SECONDS < deadline)) || return 1
        sleep 0.05
    done
}

# ---- the X display ----------------------------------------------------------

_e2e_display_answers() { DISPLAY=":$1" xdpyinfo >/dev/null 2>&1; }

# Finds the first free display from :90, has LAUNCH :N ARGS... start an X
# server there in the background, waits until it answers and exports DISPLAY;
# the server's process id goes to E2E_X_PID. LOG names the server's log in
# failure messages.
_e2e_start_x_server() {
    local log=$1 launch=$2 n
    shift 2
    for ((n = 90; n < 200; n++)); do
        [[ -e /tmp/.X11-unix/X$n || -e /tmp/.X$n-lock ]] && continue
        "$launch" ":$n" "$@"
        E2E_X_PID=$!
        local deadline=$((SECONDS + E2E_WAIT_SECONDS))
        while kill -0 "$E2E_X_PID" 2>/dev/null && ((SECONDS < deadline)); do
            # Ours only if the lock names our server: another may have won the race for :n.
            if _e2e_display_answers "$n" && [[ $(tr -d ' \n' </tmp/.X$n-lock 2>/dev/null) == "$E2E_X_PID" ]]; then
                export DISPLAY=":$n"
                return 0
            fi
            sleep 0.05
        done
        local ours=$E2E_X_PID holder
        holder=$(tr -d ' \n' 2>/dev/null </tmp/.X$n-lock)
        _e2e_stop_x_server
        # Only a display another server took meanwhile is worth another try.
        [[ -n $holder && $holder != "$ours" ]] ||
            e2e_fail "the X server did not start on :$n; the end of $log:
$(tail -n 8 "$log" 2>/dev/null)"
    done
    e2e_fail "no free X display between :90 and :199"
}

_e2e_stop_x_server() {
    [[ -n ${E2E_X_PID:-} ]] || return 0
    kill "$E2E_X_PID" 2>/dev/null
    wait "$E2E_X_PID" 2>/dev/null
    E2E_X_PID=
}

# Starts a private Xvfb with one screen WxHxD (by default 1024x768x24) and
# exports DISPLAY; the screen is one monitor at 0,0. It must not reset the
# root window when its last client leaves, or the known picture would go with it.
e2e_start_xvfb() {
    local screen=${1:-1024x768x24} log=${E2E_DIR:-/tmp}/xvfb.log
    [[ $screen =~ ^([0-9]+)x([0-9]+)x[0-9]+$ ]] || e2e_fail "Xvfb screen '$screen' is not WxHxD"
    E2E_MONITORS=("${BASH_REMATCH[1]} ${BASH_REMATCH[2]} 0 0")
    E2E_ROOT_LEFT=0 E2E_ROOT_TOP=0 E2E_ROOT_WIDTH=${BASH_REMATCH[1]} E2E_ROOT_HEIGHT=${BASH_REMATCH[2]}
    _e2e_start_x_server "$log" _e2e_launch_xvfb "$screen" "$log"
    E2E_XVFB_PID=$E2E_X_PID
}
_e2e_launch_xvfb() { Xvfb "$1" -screen 0 "$2" -nolisten tcp -noreset >"$3" 2>&1 & }

e2e_screen_size() { xdpyinfo | sed -nE 's/^ *dimensions: *([0-9]+x[0-9]+) .*$/\1/p' | head -n 1; }

# Sets E2E_MONITORS ("W H X Y" for each monitor, the primary first),
# E2E_ROOT_LEFT/TOP and E2E_ROOT_WIDTH/HEIGHT (the root window, in desktop
# coordinates) from a multi-monitor LAYOUT "WxH@X,Y ...".
_e2e_parse_monitors() {
    local entry primary=() others=()
    for entry in $1; do
        [[ $entry =~ ^([0-9]+)x([0-9]+)@(-?[0-9]+),(-?[0-9]+)$ ]] ||
            e2e_fail "monitor '$entry' of layout '$1' is not WxH@X,Y"
        local monitor="${BASH_REMATCH[1]} ${BASH_REMATCH[2]} ${BASH_REMATCH[3]} ${BASH_REMATCH[4]}"
        if [[ ${BASH_REMATCH[3]} == 0 && ${BASH_REMATCH[4]} == 0 ]]; then
            primary+=("$monitor")
        else
            others+=("$monitor")
        fi
    done
    ((${#primary[@]} == 1)) || e2e_fail "layout '$1' needs exactly one monitor at 0,0, the primary"
    E2E_MONITORS=("${primary[@]}" "${others[@]}")
    local w h x y left=0 top=0 right=0 bottom=0
    for entry in "${E2E_MONITORS[@]}"; do
        read -r w h x y <<<"$entry"
        ((x < left)) && left=$x
        ((y < top)) && top=$y
        ((x + w > right)) && right=$((x + w))
        ((y + h > bottom)) && bottom=$((y + h))
    done
    E2E_ROOT_LEFT=$left E2E_ROOT_TOP=$top E2E_ROOT_WIDTH=$((right - left)) E2E_ROOT_HEIGHT=$((bottom - top))
}

# Writes the configuration of an Xorg with the dummy video driver and no input
# devices, with video memory for the whole root window.
_e2e_write_xorg_config() {
    local out=$1 video_ram=$((E2E_ROOT_WIDTH * E2E_ROOT_HEIGHT * 4 / 1024 + 1))
    ((video_ram < 131072)) && video_ram=131072  # KiB
    cat >"$out" <<CONF
Section "ServerFlags"
    Option "AutoAddDevices" "false"
    Option "AutoAddGPU"     "false"
    Option "DontVTSwitch"   "true"
EndSection
Section "Device"
    Identifier "dummy"
    Driver     "dummy"
    VideoRam   $video_ram
EndSection
Section "Monitor"
    Identifier  "mon"
    HorizSync   5.0-1000.0
    VertRefresh 5.0-200.0
    Modeline "1920x1080" 148.50 1920 2008 2052 2200 1080 1084 1089 1125 +hsync +vsync
EndSection
Section "Screen"
    Identifier "screen"
    Device "dummy"
    Monitor "mon"
    DefaultDepth 24
    SubSection "Display"
        Depth 24
        Modes "1920x1080"
    EndSubSection
EndSection
CONF
}

# Gives output OUTPUT the mode WxH, first making it from GTF timings when the
# server has no mode of that name.
_e2e_add_mode() {
    local output=$1 w=$2 h=$3 timings
    xrandr --addmode "$output" "${w}x$h" 2>/dev/null && return 0
    timings=$(gtf "$w" "$h" 60 | sed -nE 's/^ *Modeline "[^"]*" +//p')
    [[ -n $timings ]] || e2e_fail "gtf made no mode for ${w}x$h"
    # shellcheck disable=SC2086  # the timings are separate words
    xrandr --newmode "${w}x$h" $timings && xrandr --addmode "$output" "${w}x$h" ||
        e2e_fail "cannot add the mode ${w}x$h to $output"
}

# Starts Xorg with the dummy video driver showing the monitors of LAYOUT
# ("WxH@X,Y ...", desktop coordinates, the primary at 0,0), one X screen
# whose outputs DUMMY0 (the primary), DUMMY1... are placed with xrandr, and
# exports DISPLAY. Call it before any Wine process of the prefix starts: Wine
# may keep a layout it has seen.
e2e_start_xorg() {
    local layout=$1 log=${E2E_DIR:-/tmp}/xorg.log config=${E2E_DIR:-/tmp}/xorg.conf
    _e2e_parse_monitors "$layout"
    ((${#E2E_MONITORS[@]} <= 16)) || e2e_fail "the dummy driver has 16 outputs; layout '$layout' has more monitors"
    command -v Xorg >/dev/null || e2e_fail "no Xorg (scripts/install_deps.sh installs it)"
    _e2e_write_xorg_config "$config"
    # -noreset: the root window, with the known picture on it, must outlive
    # the last client.
    _e2e_start_x_server "$log" _e2e_launch_xorg "$config" "$log"
    local i w h x y arrange=()
    for i in "${!E2E_MONITORS[@]}"; do
        read -r w h x y <<<"${E2E_MONITORS[i]}"
        _e2e_add_mode "DUMMY$i" "$w" "$h"
        arrange+=(--output "DUMMY$i" --mode "${w}x$h" --pos "$((x - E2E_ROOT_LEFT))x$((y - E2E_ROOT_TOP))")
        ((i == 0)) && arrange+=(--primary)
    done
    xrandr "${arrange[@]}" || e2e_fail "xrandr cannot arrange the layout '$layout'"
    # A full probe after the change: without it Wine may read the outputs as
    # they were before and see one monitor.
    local probe
    probe=$(xrandr -q) || e2e_fail "xrandr -q failed"
    printf '%s\n' "$probe" >"${E2E_DIR:-/tmp}/xrandr.txt"
    for i in "${!E2E_MONITORS[@]}"; do
        read -r w h x y <<<"${E2E_MONITORS[i]}"
        grep -qE "^DUMMY$i connected $( ((i == 0)) && echo 'primary ')${w}x$h\+$((x - E2E_ROOT_LEFT))\+$((y - E2E_ROOT_TOP)) " <<<"$probe" ||
            e2e_fail "xrandr does not show monitor $i as ${w}x$h at root $((x - E2E_ROOT_LEFT)),$((y - E2E_ROOT_TOP)) (see ${E2E_DIR:-/tmp}/xrandr.txt)"
    done
    [[ $(e2e_screen_size) == "${E2E_ROOT_WIDTH}x$E2E_ROOT_HEIGHT" ]] ||
        e2e_fail "the X screen is $(e2e_screen_size), expected ${E2E_ROOT_WIDTH}x$E2E_ROOT_HEIGHT for '$layout'"
}

_e2e_launch_xorg() {
    Xorg "$1" -config "$2" -noreset -nolisten tcp -logfile "$3" -novtswitch -sharevts >"$3.out" 2>&1 &
}

# Starts the display LAYOUT asks for (see the top of this file; empty for
# the default) and sets E2E_LAYOUT, E2E_MONITORS and the root's place.
e2e_start_display() {
    E2E_LAYOUT=${1:-1024x768x24}
    unset E2E_TRAY_RECT
    if [[ $E2E_LAYOUT == *@* ]]; then
        e2e_start_xorg "$E2E_LAYOUT"
        return
    fi
    [[ $E2E_LAYOUT =~ ^([0-9]+)x([0-9]+)(x[0-9]+)?$ ]] || e2e_fail "layout '$E2E_LAYOUT' is neither WxH[xD] nor WxH@X,Y ..."
    e2e_start_xvfb "${BASH_REMATCH[1]}x${BASH_REMATCH[2]}${BASH_REMATCH[3]:-x24}"
}

# The root window's pixel X,Y for desktop point X Y, as "X Y".
e2e_desktop_to_root() { printf '%s %s\n' "$(($1 - ${E2E_ROOT_LEFT:-0}))" "$(($2 - ${E2E_ROOT_TOP:-0}))"; }
# The desktop point of the root window's pixel X Y, as "X Y".
e2e_root_to_desktop() { printf '%s %s\n' "$(($1 + ${E2E_ROOT_LEFT:-0}))" "$(($2 + ${E2E_ROOT_TOP:-0}))"; }

# What `e2e_driver monitors` must print for the layout shown.
e2e_layout_monitors() {
    local entry w h x y
    printf 'monitors=%s\n' "${#E2E_MONITORS[@]}"
    printf 'virtual left=%s top=%s width=%s height=%s\n' "$E2E_ROOT_LEFT" "$E2E_ROOT_TOP" "$E2E_ROOT_WIDTH" "$E2E_ROOT_HEIGHT"
    for entry in "${E2E_MONITORS[@]}"; do
        read -r w h x y <<<"$entry"
        printf '%s %s monitor left=%s top=%s width=%s height=%s primary=%s\n' "$x" "$y" "$x" "$y" "$w" "$h" \
            "$([[ $x == 0 && $y == 0 ]] && echo 1 || echo 0)"
    done | sort -k1,1n -k2,2n | cut -d' ' -f3-
}

# ---- the known picture ------------------------------------------------------

# A picture in which every pixel differs from every other one near it (see
# e2e_check.py pattern), so a capture one pixel off compares unequal
# everywhere.
e2e_make_pattern() { e2e_check pattern "$2" "$3" "$1"; }

# Shows the pattern as the root window's background and waits until the screen
# below the tray shows it. Starting Wine's desktop process paints the root
# black, so call this after the program (and with it the prefix) is running.
# A scenario that sets E2E_PICTURE (an image of the screen's size) shows that
# picture instead.
e2e_show_pattern() {
    local size
    size=$(e2e_screen_size)
    E2E_PATTERN=${E2E_PICTURE:-${E2E_WORK_ROOT:-$E2E_DIR}/pattern-$size.png}
    [[ -f $E2E_PATTERN ]] || e2e_make_pattern "$E2E_PATTERN" "${size%x*}" "${size#*x}"
    display -window root "$E2E_PATTERN" 2>/dev/null  # exits 1 even when it worked
    e2e_wait_for "$E2E_WAIT_SECONDS" "the test pattern on the screen" _e2e_screen_below_tray_is_pattern
}

# The tray window stands in the top 100 rows.
_e2e_screen_below_tray_is_pattern() {
    e2e_screenshot "$E2E_DIR/screen.ppm" 2>/dev/null &&
        [[ $(e2e_image_difference "$E2E_DIR/screen.ppm" "$E2E_PATTERN" 0 0 100000 100) == 0 ]]
}

# ---- images -----------------------------------------------------------------

# Number of pixels that differ between two pictures of the same size
# (alpha is ignored), leaving out the rectangles "L T R B" that follow (in
# the pictures' own pixels); "unreadable" when either cannot be read.
#   e2e_image_difference A B [L T R B]...
e2e_image_difference() { e2e_check difference "$@" 2>/dev/null || echo unreadable; }

# The screen's pixel rectangle X Y W H (desktop coordinates), cut from the
# known pattern.
e2e_pattern_crop() {
    local out=$1 w=$4 h=$5 x y
    read -r x y <<<"$(e2e_desktop_to_root "$2" "$3")"
    ((x >= 0 && y >= 0 && x + w <= E2E_ROOT_WIDTH && y + h <= E2E_ROOT_HEIGHT)) ||
        e2e_fail "the region ${w}x$h at desktop $2,$3 is not inside the screen"
    e2e_check crop "$E2E_PATTERN" "$x" "$y" "$w" "$h" "$out"
}

# The whole screen as a picture file (8 bits a channel: PPM, which the
# checks read fastest, or PNG, by the name's extension).
e2e_screenshot() { import -window root -depth 8 "$1"; }

# Wine's stand-alone tray window as "LEFT TOP RIGHT BOTTOM", empty when there
# is none. Screen comparisons leave it out: it shows above the program's
# windows, and in the frozen screen the overlay paints.
e2e_tray_rect() {
    e2e_driver window-list | sed -nE 's/^.* visible=1 rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+) class=__winex11_standalone_tray .*$/\1 \2 \3 \4/p' | head -n 1
}

# The rectangles a screen comparison leaves out, in the root window's pixels,
# four numbers each: the tray window's, and every rectangle "LEFT TOP RIGHT
# BOTTOM" (desktop coordinates, right and bottom excluded) in the array
# E2E_SCREEN_MASK: a scenario leaves out there what it does not judge pixel
# by pixel (the overlay's size label, whose glyphs are the font's).
_e2e_left_out() {
    [[ -v E2E_TRAY_RECT ]] || E2E_TRAY_RECT=$(e2e_tray_rect)
    local rect l t r b
    for rect in "$E2E_TRAY_RECT" "${E2E_SCREEN_MASK[@]+"${E2E_SCREEN_MASK[@]}"}"; do
        [[ -n $rect ]] || continue
        read -r l t r b <<<"$rect"
        read -r l t <<<"$(e2e_desktop_to_root "$l" "$t")"
        read -r r b <<<"$(e2e_desktop_to_root "$r" "$b")"
        printf '%s %s %s %s\n' "$l" "$t" "$r" "$b"
    done
}

# The tray's balloon notices shown now (top-level tooltip windows), one
# "LEFT TOP RIGHT BOTTOM" a line.
_e2e_balloon_rects() {
    e2e_driver window-list | tr -d '\r' |
        sed -nE 's/^.* visible=1 rect=(-?[0-9]+),(-?[0-9]+),(-?[0-9]+),(-?[0-9]+) class=tooltips_class32 .*$/\1 \2 \3 \4/p'
}

_e2e_no_balloon() { [[ -z $(_e2e_balloon_rects) ]]; }

# Pixels in which the screen differs from EXPECTED (a picture of the whole
# screen), leaving out the tray window and any balloon notice (they come and
# go by themselves; a balloon that appears while the screenshot is taken is
# seen by the second look). Keeps the screenshot as $E2E_DIR/screen.ppm.
e2e_screen_difference() {
    local saved=("${E2E_SCREEN_MASK[@]+"${E2E_SCREEN_MASK[@]}"}") rect
    local -a balloons=() left_out=()
    mapfile -t balloons < <(_e2e_balloon_rects)
    e2e_screenshot "$E2E_DIR/screen.ppm" 2>/dev/null || { echo unreadable; return; }
    mapfile -t -O "${#balloons[@]}" balloons < <(_e2e_balloon_rects)
    for rect in "${balloons[@]}"; do [[ -n $rect ]] && E2E_SCREEN_MASK+=("$rect"); done
    read -r -a left_out <<<"$(_e2e_left_out | tr '\n' ' ')"
    E2E_SCREEN_MASK=("${saved[@]+"${saved[@]}"}")
    e2e_image_difference "$E2E_DIR/screen.ppm" "$1" "${left_out[@]+"${left_out[@]}"}"
}

# Waits until the screen (but for the tray window) shows EXPECTED; WHAT says
# what that picture is.
e2e_wait_screen() {
    local expected=$1 what=$2
    e2e_wait_for "$E2E_WAIT_SECONDS" "the screen to show $what (expected: $expected, last screenshot: $E2E_DIR/screen.ppm)" \
        _e2e_screen_is "$expected"
}
_e2e_screen_is() { [[ $(e2e_screen_difference "$1") == 0 ]]; }

# Checks at once that the screen (but for the tray window) shows EXPECTED.
e2e_expect_screen() {
    local expected=$1 what=$2 differing
    differing=$(e2e_screen_difference "$expected")
    [[ $differing == 0 ]] ||
        e2e_fail "the screen differs from $what in $differing pixels (expected: $expected, screenshot: $E2E_DIR/screen.ppm)"
}

# Writes OUT: IN, a picture of the whole screen, black wherever no monitor
# shows it (the parts of the root window outside every monitor of the layout).
e2e_black_off_monitors() {
    local in=$1 out=$2 entry w h x y shown=()
    for entry in "${E2E_MONITORS[@]}"; do
        read -r w h x y <<<"$entry"
        read -r x y <<<"$(e2e_desktop_to_root "$x" "$y")"
        shown+=("$x" "$y" "$((x + w))" "$((y + h))")
    done
    e2e_check keep-only "$in" "$out" "${shown[@]}"
}

# Waits until the overlay, just opened, shows EXPECTED (the frozen screen)
# as it shows it with the pointer at X,Y over no window: that monitor exact,
# the others lightly dimmed (by 51/255), the monitor outlined, and the
# magnifier beside the pointer left out of the comparison.
e2e_wait_overlay_open() {
    local expected=$1 what=$2 px=$3 py=$4 entry w h x y saved outline=() undimmed=()
    e2e_driver mouse-move "$px" "$py" || e2e_fail "cannot move the mouse"
    for entry in "${E2E_MONITORS[@]:-$E2E_ROOT_WIDTH $E2E_ROOT_HEIGHT 0 0}"; do
        read -r w h x y <<<"$entry"
        if ((px >= x && px < x + w && py >= y && py < y + h)); then
            outline=("$((x - 1))" "$((y - 1))" "$((x + w))" "$((y + h))")
            read -r x y <<<"$(e2e_desktop_to_root "$x" "$y")"
            undimmed+=("$x" "$y" "$((x + w))" "$((y + h))")
        fi
    done
    # Dimmed off the pointer's monitor.
    e2e_check dim "$expected" "$E2E_DIR/overlay-open.ppm" 204 "${undimmed[@]}" ||
        e2e_fail "cannot draw what the overlay shows"
    # The monitor is the candidate: outlined one pixel outside it, which
    # shows where another monitor is there.
    e2e_draw_outline "$E2E_DIR/overlay-open.ppm" "$E2E_DIR/overlay-open.ppm" "${outline[@]}"
    saved=("${E2E_SCREEN_MASK[@]+"${E2E_SCREEN_MASK[@]}"}")
    E2E_SCREEN_MASK+=("$((px - 240)) $((py - 240)) $((px + 240)) $((py + 240))")
    e2e_wait_screen "$E2E_DIR/overlay-open.ppm" "$what"
    E2E_SCREEN_MASK=("${saved[@]+"${saved[@]}"}")
}

# Writes OUT: IN (the frozen screen) as the overlay shows a chosen rectangle
# whose red outline has the corners LEFT,TOP and RIGHT,BOTTOM (desktop
# coordinates): dimmed by 102/255 outside the picture inside the outline,
# exact inside it, with the outline. Sets E2E_SCREEN_MASK to leave out the
# handles, the size label above it and the toolbar below or above it.
e2e_draw_overlay_selection() {
    local in=$1 out=$2 l=$3 t=$4 r=$5 b=$6 rl rt rr rb x y
    read -r rl rt <<<"$(e2e_desktop_to_root "$l" "$t")"
    read -r rr rb <<<"$(e2e_desktop_to_root "$r" "$b")"
    e2e_check dim "$in" "$E2E_DIR/overlay-dimmed.ppm" 153 $((rl + 1)) $((rt + 1)) "$rr" "$rb" ||
        e2e_fail "cannot draw what the overlay shows"
    e2e_draw_outline "$E2E_DIR/overlay-dimmed.ppm" "$out" "$l" "$t" "$r" "$b"
    E2E_SCREEN_MASK=("$l $((t - 40)) $((l + 200)) $t" "0 $((b + 1)) 100000 $((b + 50))"
        "0 $((t - 50)) 100000 $t")
    for x in "$l" $(((l + r) / 2)) "$r"; do
        for y in "$t" $(((t + b) / 2)) "$b"; do
            E2E_SCREEN_MASK+=("$((x - 6)) $((y - 6)) $((x + 7)) $((y + 7))")
        done
    done
}

# Writes OUT: IN, a picture of the whole screen, with a one-pixel red
# (255,0,0) rectangle outline whose corners are the pixels LEFT,TOP and
# RIGHT,BOTTOM (both included, desktop coordinates).
e2e_draw_outline() {
    local in=$1 out=$2 l t r b
    read -r l t <<<"$(e2e_desktop_to_root "$3" "$4")"
    read -r r b <<<"$(e2e_desktop_to_root "$5" "$6")"
    e2e_check outline "$in" "$out" "$l" "$t" "$r" "$b" ff0000
}

# The fields of a .bmp file's headers that a capture is judged by, as
# "magic file_size pixel_offset width height bits compression".
e2e_bmp_header() { e2e_check bmp-header "$1"; }

# Whether FILE starts with the PNG signature.
e2e_is_png() { e2e_check is-png "$1"; }

# FILE's first eight bytes in hex, to say what a file that should be a
# picture starts with instead.
e2e_first_bytes() { e2e_check first-bytes 8 "$1"; }

# The FIELDs (left, top, width, height, topmost, ...) of the window TITLE of
# CLASS as `e2e_driver window-info` tells them, on one line in the order
# asked; a field it did not tell is empty.
#   e2e_window_fields 贴图 MorrowlinPin left top width height
e2e_window_fields() {
    local title=$1 class=$2 key value field fields=()
    local -A told=()
    shift 2
    while IFS='=' read -r key value; do
        told[$key]=$value
    done < <(e2e_driver window-info "$title" "$class" | tr -d '\r')
    for field; do fields+=("${told[$field]-}"); done
    echo "${fields[*]}"
}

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
    # A kept prefix of an earlier layout stays beside the new one.
    local dir=$E2E_DIR/prefix n=1
    while [[ -e $dir ]]; do dir=$E2E_DIR/prefix-$((++n)); done
    # The two system folders are almost all of a prefix (half a gigabyte
    # each) and nothing writes into them while a scenario runs: their files
    # are hard links to the template's, so that a scenario costs neither the
    # disk nor the time of a full copy. Everything else is copied.
    local windows=drive_c/windows
    mkdir -p "$dir" || e2e_fail "cannot make $dir"
    tar -C "$template" --exclude="./$windows/system32" --exclude="./$windows/syswow64" -cf - . |
        tar -C "$dir" -xf - || e2e_fail "cannot copy the prefix"
    local system
    for system in system32 syswow64; do
        [[ -d $template/$windows/$system ]] || continue
        cp -a --link "$template/$windows/$system" "$dir/$windows/" || e2e_fail "cannot link the prefix's $system"
    done
    _e2e_own_server_dir "$dir"
    export WINEPREFIX=$dir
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

# Lets the shell open what the scenario names with record_open.exe, which
# appends each path it is asked to open to $E2E_OPENED. Each argument is a
# file extension (.bmp), or "folders" for the folders the program opens
# (Wine's own folder association also asks the file manager by DDE; without
# that the command alone runs).
e2e_open_with_recorder() {
    [[ -f ${E2E_RECORD_OPEN:-} ]] || e2e_fail "E2E_RECORD_OPEN does not name record_open.exe"
    E2E_OPENED=$E2E_DIR/opened.log
    local text command_line kind
    text="\"$(e2e_winpath "$E2E_RECORD_OPEN")\" \"$(e2e_winpath "$E2E_OPENED")\" \"%1\""
    text=${text//\\/\\\\}
    command_line=${text//\"/\\\"}
    {
        printf 'REGEDIT4\n\n'
        for kind in "$@"; do
            if [[ $kind == folders ]]; then
                printf '[-HKEY_CLASSES_ROOT\\Folder\\shell\\open\\ddeexec]\n\n'
                printf '[-HKEY_CLASSES_ROOT\\Directory\\shell\\open\\ddeexec]\n\n'
                printf '[HKEY_CLASSES_ROOT\\Folder\\shell\\open\\command]\n@="%s"\n\n' "$command_line"
                printf '[HKEY_CLASSES_ROOT\\Directory\\shell\\open\\command]\n@="%s"\n\n' "$command_line"
            else
                printf '[HKEY_CLASSES_ROOT\\%s]\n@="MorrowlinE2E.Recorder"\n\n' "$kind"
            fi
        done
        printf '[HKEY_CLASSES_ROOT\\MorrowlinE2E.Recorder\\shell\\open\\command]\n@="%s"\n' "$command_line"
    } >"$E2E_DIR/associations.reg"
    timeout 60 wine regedit /S "$(e2e_winpath "$E2E_DIR/associations.reg")" ||
        e2e_fail "cannot register the test associations"
}

# Waits until no record_open.exe runs any more: under Wine a program that
# starts or ends takes the foreground in passing, which closes a menu opened
# meanwhile.
e2e_wait_opener_gone() {
    e2e_wait_for "$E2E_WAIT_SECONDS" "record_open.exe to end" bash -c '! pgrep -f "record_open\.exe" >/dev/null'
}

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
# Opens the overlay with the hotkey COMBO, draws the outline from X1,Y1 to
# X2,Y2, double-clicks inside it and answers 否: the region goes to the
# clipboard and is remembered. WHAT names the step in failures.
e2e_overlay_copy() {
    local combo=$1 x1=$2 y1=$3 x2=$4 y2=$5 what=${6:-the overlay}
    must "$what: $combo opened no overlay" e2e_open_overlay "$combo"
    must "$what: cannot drag" e2e_driver mouse-drag "$x1" "$y1" "$x2" "$y2"
    must "$what: cannot double-click" e2e_driver mouse-dblclick $(((x1 + x2) / 2)) $(((y1 + y2) / 2))
    must "$what: no question to answer 否" e2e_driver press-button 提示 no
    must "$what: the overlay stayed after 否" e2e_driver wait-hidden '' MorrowlinOverlay
}

# Presses COMBO and waits until the overlay shows and can take the mouse.
# Wine can drop the Ctrl of a synthetic press when one of its windows takes
# the focus at that moment (the driver's hotkey-open says how): such a press
# is made once more. The overlay takes input once the program runs its loop
# again. It takes its own balloon away, but one that a program stopped
# earlier asked for stays above every window until it times out, where it
# would take the press that starts a drag.
e2e_open_overlay() {
    e2e_driver hotkey-open "$1" MorrowlinOverlay MorrowlinMain >/dev/null || return 1
    e2e_sync
    e2e_wait_for 60 "the balloons of programs stopped earlier to go" _e2e_no_balloon
}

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
# a private display showing LAYOUT (see the top of this file; by default one
# 1024x768 screen) and a copy of the template prefix.
e2e_begin() {
    local name=$1 layout=${2:-}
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
    e2e_start_display "$layout"
    e2e_copy_prefix "$E2E_WORK_ROOT/prefix-template"
    e2e_log "$name: display $DISPLAY ($E2E_LAYOUT), prefix $WINEPREFIX"
}

# Goes on with the scenario on another LAYOUT: ends the program, the prefix's
# Wine processes and the display, then starts the new display and a fresh
# copy of the template prefix, so that no Wine process has seen the old
# layout. The application folder stays.
e2e_change_layout() {
    local layout=$1
    e2e_stop_program
    _e2e_end_prefix
    _e2e_stop_x_server
    E2E_XVFB_PID=
    e2e_start_display "$layout"
    e2e_copy_prefix "$E2E_WORK_ROOT/prefix-template"
    e2e_log "${E2E_DIR##*/}: display $DISPLAY ($E2E_LAYOUT), prefix $WINEPREFIX"
}

# Runs COMMAND... when the scenario ends, before the prefix is removed.
e2e_on_cleanup() {
    E2E_CLEANUP_COMMANDS+=("$(printf '%q ' "$@")")
}

# Ends the Wine processes of the prefix the scenario made and removes it
# (unless E2E_KEEP=1).
_e2e_end_prefix() {
    [[ -n ${E2E_OWN_PREFIX:-} ]] || return 0
    WINEPREFIX=$E2E_OWN_PREFIX timeout 30 wineserver -k 2>/dev/null
    WINEPREFIX=$E2E_OWN_PREFIX timeout 30 wineserver -w 2>/dev/null
    _e2e_forget_server_dir "$E2E_OWN_PREFIX"
    [[ ${E2E_KEEP:-} == 1 ]] || rm -rf "$E2E_OWN_PREFIX"
    E2E_OWN_PREFIX=
}

e2e_cleanup() {
    local status=$? command
    for command in "${E2E_CLEANUP_COMMANDS[@]}"; do
        eval "$command"
    done
    E2E_CLEANUP_COMMANDS=()
    e2e_stop_program
    _e2e_end_prefix
    _e2e_stop_x_server
    E2E_XVFB_PID=
    ((status == 0)) && e2e_log "${E2E_DIR##*/}: passed"
    return "$status"
}
