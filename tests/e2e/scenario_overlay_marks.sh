#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Marks drawn on the chosen rectangle travel with the picture: Enter copies
# the frozen region with them (a red rectangle's outline, an arrow brought
# back by Ctrl+Y, a Chinese text typed in a text box, two numbered steps, a
# mosaic in blocks) and with nothing else changed; a mark taken back by
# Ctrl+Z leaves the region exact; Ctrl+S saves the same pixels as Enter
# copies; the overlay shows each kind of mark as it is copied, also marks
# cut by each edge of the rectangle. The screen is
# flat but for a patch in which every pixel differs and a line of text, so
# that every mark shows and the mosaic has something to even out.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin overlay_marks
e2e_make_app_dir
# No balloon: one in the frozen screen would be part of the pictures compared.
printf '[system]\nnotify=0\n' | e2e_write_config

# The outline dragged from 100,100 to 501,401 holds 399x299 pixels at 101,101.
readonly LEFT=101 TOP=101 WIDTH=399 HEIGHT=299
readonly BACKGROUND='rgb(236,240,244)'
# The varied patch, inside the region (desktop coordinates, both included).
readonly PATCH_LEFT=330 PATCH_TOP=250 PATCH_RIGHT=489 PATCH_BOTTOM=389
e2e_make_pattern "$E2E_DIR/patch.png" $((PATCH_RIGHT - PATCH_LEFT + 1)) $((PATCH_BOTTOM - PATCH_TOP + 1))
# PPM: a PNG ImageMagick writes may hold a palette or grey, which not every
# check reads.
E2E_PICTURE=$E2E_DIR/picture.ppm
# The text, 180x17 pixels at 130,359, is what the mosaic of the picture for
# the user guide hides; only ImageMagick here lays out a font's letters.
must "cannot make the screen's picture" \
    convert -size 1024x768 "xc:$BACKGROUND" "$E2E_DIR/patch.png" -geometry "+$PATCH_LEFT+$PATCH_TOP" -composite \
    -font /usr/share/fonts/truetype/wqy/wqy-microhei.ttc -pointsize 15 -fill '#333333' \
    -annotate +130+372 '账号 liming@example.com' -depth 8 "$E2E_PICTURE"
e2e_start_program

must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/before.ppm"
frozen=$E2E_DIR/frozen.ppm
must "cannot cut the region from the screenshot" e2e_check crop "$E2E_DIR/before.ppm" "$LEFT" "$TOP" "$WIDTH" "$HEIGHT" "$frozen"
differing=$(e2e_check region-diff "$E2E_PICTURE" "$LEFT" "$TOP" "$frozen") ||
    e2e_fail "cannot compare the screen with the picture put there"
[[ $differing == 0 ]] ||
    e2e_fail "the screen under the region is not the picture put there: $differing pixels differ (screenshot: $E2E_DIR/before.ppm)"

open_overlay() { must "no overlay appeared" e2e_open_overlay ctrl+q; }
overlay_shown() { e2e_driver window-info '' MorrowlinOverlay | tr -d '\r' | grep -qx visible=1; }
closed() { must "$1: the overlay stayed" e2e_driver wait-hidden '' MorrowlinOverlay; }
# An overlay with the region chosen, the clipboard emptied so that only what
# it copies is found there.
open_with_region() {
    must "cannot empty the clipboard" e2e_driver clipboard-clear
    open_overlay
    must "cannot drag the region" e2e_driver mouse-drag 100 100 501 401
}
# Chooses the tool of KEY and draws with it from X1,Y1 to X2,Y2 (given as
# one argument "X1 Y1 X2 Y2").
draw() {
    local x1 y1 x2 y2
    read -r x1 y1 x2 y2 <<<"$2"
    must "cannot press $1" e2e_driver hotkey "$1"
    must "cannot draw with $1" e2e_driver mouse-drag "$x1" "$y1" "$x2" "$y2"
}
# Chooses the tool of KEY and clicks with it at each "X Y" given.
click_with() {
    local key=$1 point x y
    shift
    must "cannot press $key" e2e_driver hotkey "$key"
    for point in "$@"; do
        read -r x y <<<"$point"
        must "cannot click with $key at $point" e2e_driver mouse-click "$x" "$y"
    done
}
# The text tool clicked at "X Y", TEXT typed, Ctrl+Enter.
write_text() {
    click_with t "$1"
    must "cannot type $2" e2e_driver type-text "$2"
    must "cannot press Ctrl+Enter" e2e_driver hotkey ctrl+enter
}
# Enter, then the clipboard's bitmap saved as FILE.
copy_to() {
    local file=$1 what=$2 summary
    must "$what: cannot press Enter" e2e_driver hotkey enter
    closed "$what: Enter"
    summary=$(e2e_driver clipboard-dib "$file" | tr -d '\r' | tr '\n' ' ') ||
        e2e_fail "$what: no bitmap on the clipboard"
    [[ $summary == "width=$WIDTH height=$HEIGHT bits=24 " ]] ||
        e2e_fail "$what: the clipboard bitmap is $summary, expected ${WIDTH}x$HEIGHT"
}

# Arguments "L T R B" below are boxes in desktop coordinates, both corners
# included; the pictures compared are of the region. The box as the checks
# take a rectangle: in the region, its right column and bottom row left out.
_in_region() {
    local l t r b
    read -r l t r b <<<"$1"
    echo "$((l - LEFT)) $((t - TOP)) $((r - LEFT + 1)) $((b - TOP + 1))"
}
# Pixels of PICTURE that differ from the frozen region inside the box.
changed_in() {
    local -a box
    read -r -a box <<<"$(_in_region "$2")"
    e2e_check difference-in "$1" "$frozen" "${box[@]}" 2>/dev/null || echo unreadable
}
# Pixels of PICTURE that differ from the frozen region outside every box.
changed_outside() {
    local picture=$1 box left_out=()
    shift
    for box in "$@"; do
        read -r -a box <<<"$(_in_region "$box")"
        left_out+=("${box[@]}")
    done
    e2e_image_difference "$picture" "$frozen" "${left_out[@]}"
}
# expect_red PICTURE "X Y" WHAT [REACH]: PICTURE has a strongly red pixel
# (the marks' red, anti-aliased against the light background) within REACH
# pixels of desktop point "X Y".
expect_red() {
    local x y reach=${4:-2} box
    read -r x y <<<"$2"
    read -r -a box <<<"$(_in_region "$((x - reach)) $((y - reach)) $((x + reach)) $((y + reach))")"
    must "$3: no red near $2 (picture: $1)" e2e_check has-red "$1" "${box[@]}"
}
expect_unchanged_outside() {
    local picture=$1 what=$2 differing
    shift 2
    differing=$(changed_outside "$picture" "$@")
    [[ $differing == 0 ]] || e2e_fail "$what: $differing pixels changed outside the marks (picture: $picture)"
}
# cut_box PICTURE BOX OUT writes the box of PICTURE as OUT.
cut_box() {
    local l t r b
    read -r l t r b <<<"$(_in_region "$2")"
    must "cannot cut $2 from $1" e2e_check crop "$1" "$l" "$t" $((r - l)) $((b - t)) "$3"
}
colours_in() {
    local -a box
    read -r -a box <<<"$(_in_region "$2")"
    e2e_check colours "$1" "${box[@]}"
}

# A rectangle, one that goes on out of the region, and an arrow taken back
# and done again.
readonly RECT_BOX='150 150 300 250' CLIPPED_BOX='440 360 600 460' ARROW='330 140 470 230'
# The outline, 2 px wide, may spread a pixel either side of its corners'
# rows and columns; the arrow's head reaches 12 px (3 widths and 6) round
# its tip.
readonly RECT_BAND='147 147 303 253' RECT_INSIDE='154 154 296 246' ARROW_BOUNDS='318 128 482 242'
readonly CLIPPED_TOP='437 357 499 363' CLIPPED_LEFT='437 357 443 399'
draw_rectangles_and_arrow() {
    draw r "$RECT_BOX"
    draw r "$CLIPPED_BOX"
    draw a "$ARROW"
}
open_with_region
draw_rectangles_and_arrow
must "cannot press Ctrl+Z, Ctrl+Y" e2e_driver hotkey ctrl+z ctrl+y
copy_to "$E2E_DIR/marked.bmp" "a rectangle and an arrow"
for point in '225 150' '150 200' '300 200' '225 250'; do
    expect_red "$E2E_DIR/marked.bmp" "$point" "the rectangle's outline"
done
[[ $(changed_in "$E2E_DIR/marked.bmp" "$RECT_INSIDE") == 0 ]] ||
    e2e_fail "the rectangle changed the picture inside its outline (picture: $E2E_DIR/marked.bmp)"
for point in '470 360' '498 360' '440 380' '440 398'; do
    expect_red "$E2E_DIR/marked.bmp" "$point" "the rectangle going on out of the region"
done
for point in '365 162' '400 185' '435 207' '466 227'; do
    expect_red "$E2E_DIR/marked.bmp" "$point" "the arrow brought back by Ctrl+Y"
done
expect_unchanged_outside "$E2E_DIR/marked.bmp" "a rectangle and an arrow" "$RECT_BAND" "$ARROW_BOUNDS" \
    "$CLIPPED_TOP" "$CLIPPED_LEFT"

# Ctrl+S with the same marks saves what Enter copied.
open_with_region
draw_rectangles_and_arrow
must "cannot press Ctrl+S" e2e_driver hotkey ctrl+s
mkdir -p "$E2E_DIR/out"
result=$(e2e_driver save-dialog "$(e2e_winpath "$E2E_DIR/out/marked.png")") || e2e_fail "Ctrl+S showed no save dialog"
[[ $result == closed ]] || e2e_fail "saving marked.png: the dialog asked $result"
closed "Ctrl+S"
e2e_wait_for "$E2E_WAIT_SECONDS" "marked.png" test -s "$E2E_DIR/out/marked.png"
e2e_is_png "$E2E_DIR/out/marked.png" || e2e_fail "marked.png is no PNG: it starts with $(e2e_first_bytes "$E2E_DIR/out/marked.png")"
differing=$(e2e_image_difference "$E2E_DIR/out/marked.png" "$E2E_DIR/marked.bmp")
[[ $differing == 0 ]] || e2e_fail "marked.png differs from the copied picture with the same marks in $differing pixels"

# A mark taken back: the region as it was frozen.
open_with_region
draw r "$RECT_BOX"
must "cannot press Ctrl+Z" e2e_driver hotkey ctrl+z
copy_to "$E2E_DIR/undone.bmp" "a rectangle taken back"
differing=$(e2e_image_difference "$E2E_DIR/undone.bmp" "$frozen")
[[ $differing == 0 ]] || e2e_fail "with its only mark taken back the picture differs from the frozen region in $differing pixels"

# A text typed in Chinese and Latin letters, two steps and a mosaic.
# The text's letters are 18 px high; the two Chinese ones about as wide.
readonly TEXT_AT='150 150' TEXT_BOX='150 150 300 195' CHINESE_BOX='150 150 186 195' LATIN_BOX='187 150 300 195'
readonly STEP1='200 330' STEP2='260 330'
readonly MOSAIC='340 260 459 355'
step_box() { local x y; read -r x y <<<"$1"; echo "$((x - 12)) $((y - 12)) $((x + 12)) $((y + 12))"; }
open_with_region
write_text "$TEXT_AT" 你好ABC
click_with n "$STEP1" "$STEP2"
draw x "$MOSAIC"
copy_to "$E2E_DIR/text.bmp" "a text, two steps and a mosaic"
chinese=$(changed_in "$E2E_DIR/text.bmp" "$CHINESE_BOX")
latin=$(changed_in "$E2E_DIR/text.bmp" "$LATIN_BOX")
((chinese > 50 && latin > 50)) ||
    e2e_fail "the text 你好ABC changed $chinese pixels where 你好 goes and $latin where ABC goes, right of and below $TEXT_AT (picture: $E2E_DIR/text.bmp)"
# Letters 18 px high in red: some pixels of each stroke are the full colour.
expect_red "$E2E_DIR/text.bmp" "175 165" "the text" 15
for step in "$STEP1" "$STEP2"; do
    changed=$(changed_in "$E2E_DIR/text.bmp" "$(step_box "$step")")
    ((changed > 200)) || e2e_fail "the step at $step changed only $changed pixels (picture: $E2E_DIR/text.bmp)"
    expect_red "$E2E_DIR/text.bmp" "$step" "the step" 9
done
cut_box "$E2E_DIR/text.bmp" "$(step_box "$STEP1")" "$E2E_DIR/step1.ppm"
cut_box "$E2E_DIR/text.bmp" "$(step_box "$STEP2")" "$E2E_DIR/step2.ppm"
[[ $(e2e_image_difference "$E2E_DIR/step1.ppm" "$E2E_DIR/step2.ppm") != 0 ]] ||
    e2e_fail "the two steps look alike: they are not numbered 1 and 2"
before_colours=$(colours_in "$frozen" "$MOSAIC")
after_colours=$(colours_in "$E2E_DIR/text.bmp" "$MOSAIC")
# 120x96 pixels in 8-pixel blocks: 15x12 colours.
((after_colours <= 15 * 12 && after_colours * 20 < before_colours)) ||
    e2e_fail "the mosaic left $after_colours colours of $before_colours in its area (picture: $E2E_DIR/text.bmp)"
expect_unchanged_outside "$E2E_DIR/text.bmp" "a text, two steps and a mosaic" \
    "$TEXT_BOX" "$(step_box "$STEP1")" "$(step_box "$STEP2")" "$MOSAIC"

# One mark of each kind, the mosaic over the text; the overlay shows them as
# Enter copies them (the outline's handles are hidden while a tool is
# chosen). Esc drops the tool and the overlay stays.
open_with_region
draw r '130 130 230 200'
draw e '250 130 350 200'
draw a '370 210 470 130'
draw l '130 230 230 260'
draw p '130 290 230 330'
draw m '250 235 310 235'
write_text '250 225' 你好
draw x '124 352 317 383'
click_with n '370 290' '410 290'
must "cannot move the pointer away" e2e_driver mouse-move 700 600
e2e_sync
sleep 1
mkdir -p "$E2E_DIR/shots"
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/shown-marks.ppm"
must "cannot keep the screenshot for the user guide" \
    e2e_check save-as "$E2E_DIR/shown-marks.ppm" "$E2E_DIR/shots/overlay-marks.png"
must "cannot press Esc" e2e_driver hotkey esc
e2e_sync
must "Esc with a tool chosen closed the overlay" overlay_shown
copy_to "$E2E_DIR/every.bmp" "one mark of each kind"
differing=$(e2e_check region-diff "$E2E_DIR/shown-marks.ppm" "$LEFT" "$TOP" "$E2E_DIR/every.bmp") ||
    e2e_fail "cannot compare the overlay with the copy"
[[ $differing == 0 ]] ||
    e2e_fail "the overlay showed the marks otherwise than it copied them: $differing pixels differ (shown: $E2E_DIR/shown-marks.ppm, copied: $E2E_DIR/every.bmp)"

# Marks cut by each of the rectangle's four edges: steps whose circles run
# past it, lines and arrows drawn out across it, pen dots on it. The copy
# holds what the overlay shows inside the rectangle, pixel for pixel, at the
# top and left edges too, where the picture draws them partly above or left
# of its first pixel.
RIGHT=$((LEFT + WIDTH - 1)) BOTTOM=$((TOP + HEIGHT - 1))
open_with_region
click_with n "$((LEFT + 5)) 180" "300 $((TOP + 5))" "$((RIGHT - 5)) 180" "300 $((BOTTOM - 5))"
draw l "$((LEFT + 20)) 230 $((LEFT - 30)) 250"
draw l "200 $((TOP + 20)) 230 $((TOP - 30))"
draw a "$((RIGHT - 20)) 230 $((RIGHT + 30)) 260"
draw a "200 $((BOTTOM - 20)) 180 $((BOTTOM + 30))"
draw e "$((LEFT + 6)) 300 $((LEFT + 40)) 340"
click_with p "$((LEFT + 5)) 370" "400 $((TOP + 5))"
must "cannot move the pointer away" e2e_driver mouse-move 700 600
e2e_sync
sleep 1
must "cannot take a screenshot" e2e_screenshot "$E2E_DIR/shown-cut.ppm"
copy_to "$E2E_DIR/cut.bmp" "marks cut by the edges"
differing=$(e2e_check region-diff "$E2E_DIR/shown-cut.ppm" "$LEFT" "$TOP" "$E2E_DIR/cut.bmp") ||
    e2e_fail "cannot compare the overlay with the copy"
[[ $differing == 0 ]] ||
    e2e_fail "the overlay showed marks cut by the edges otherwise than it copied them: $differing pixels differ (shown: $E2E_DIR/shown-cut.ppm, copied: $E2E_DIR/cut.bmp)"
for step in "$((LEFT + 5)) 180" "300 $((TOP + 5))"; do
    expect_red "$E2E_DIR/cut.bmp" "$step" "the step cut by an edge" 3
done

# A mark drawn, Esc lets the tool go, the next Esc leaves: nothing is
# copied.
open_with_region
draw r '130 130 230 200'
must "cannot press Esc" e2e_driver hotkey esc
e2e_sync
must "the first Esc with a tool chosen closed the overlay" overlay_shown
must "cannot press Esc again" e2e_driver hotkey esc
must "the second Esc did not leave the overlay" e2e_driver wait-hidden '' MorrowlinOverlay
# The clipboard was emptied as the overlay opened, and stays so.
formats=$(e2e_driver clipboard-formats | tr -d '\r')
[[ -z $formats ]] || e2e_fail "leaving with Esc put something on the clipboard: $(tr '\n' ',' <<<"$formats")"
e2e_expect_running
