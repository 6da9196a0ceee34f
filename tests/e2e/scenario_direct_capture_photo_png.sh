#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# format=png on a 1920x1080 screen showing a photo (smooth colour and fine
# grain, the hardest kind of picture for a PNG writer's speed): the direct
# capture of a large region is a PNG of exactly the screen's pixels.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"
e2e_begin direct_capture_photo_png 1920x1080
e2e_make_app_dir
cap=$E2E_APP/cap
# A photo-like picture: a seeded fractal plasma, slightly blurred, with grain.
E2E_PICTURE=$E2E_DIR/photo.png
convert -size 1920x1080 -seed 19 plasma:fractal -blur 0x2 -attenuate 0.4 +noise Uniform \
    -alpha off "PNG24:$E2E_PICTURE" || e2e_fail "cannot make the photo-like picture"
# The pixels inside the frame: x=161 y=91, 1599x899 (rows of an odd length).
e2e_write_config <<'INI'
[system]
format=png
l=2400
t=1350
w=24015
h=13515
INI
e2e_start_program
e2e_pattern_crop "$E2E_DIR/expected.png" 161 91 1599 899

e2e_driver hotkey ctrl+w || e2e_fail "cannot press CTRL+W"
e2e_wait_count "$cap" '*.png' 1
e2e_sync
name=$(e2e_list "$cap")
e2e_is_png "$cap/$name" || e2e_fail "$name is no PNG: it starts with $(e2e_first_bytes "$cap/$name")"
differing=$(e2e_image_difference "$cap/$name" "$E2E_DIR/expected.png")
[[ $differing == 0 ]] || e2e_fail "$name differs from the screen in $differing pixels"
e2e_expect_running
