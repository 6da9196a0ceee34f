#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Makes the template Wine prefix the scenarios copy, unless the one in
# E2E_WORK_ROOT was made by this Wine with the current recipe.
set -u
source "$(dirname "$0")/../../scripts/e2e_env.sh"

for tool in wine wineboot wineserver Xvfb xdpyinfo import convert display iconv; do
    command -v "$tool" >/dev/null || e2e_fail "$tool is not installed (see the README's install step)"
done
e2e_setup_host

template=$E2E_WORK_ROOT/prefix-template
if e2e_template_current "$template"; then
    e2e_log "template prefix is current: $template"
    exit 0
fi

E2E_DIR=$E2E_WORK_ROOT/prepare
rm -rf "$E2E_DIR"
mkdir -p "$E2E_DIR"
trap e2e_cleanup EXIT
e2e_start_xvfb
e2e_log "making the template prefix ($E2E_WINEARCH) on $DISPLAY"
e2e_make_prefix "$E2E_DIR/prefix"
rm -rf "$template"
mv "$E2E_DIR/prefix" "$template"
e2e_log "template prefix ready: $template"
