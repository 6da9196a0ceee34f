#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every test: the unit tests natively and under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded run of each fuzz target, the Windows
# program end to end under Wine, the same program built by clang (warnings as
# errors) with its image check and a smoke test under Wine, and the 64-bit
# program with its archive, run under 64-bit Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_deps.sh
# A full run needs several gigabytes (six builds, three Wine prefixes); a
# failure for want of room is then plain from the log.
df -h . | tail -n 1 | awk '{print "Free space before the builds: " $4 " of " $2}'

# Each Windows build's template prefix is made again by its first scenario;
# once that build's scenarios have run it is only taking room.
drop_template() {
  rm -rf "build/$1/tests/e2e/work/prefix-template"
}

for preset in native asan fuzz; do
  cmake --preset "$preset" >/dev/null
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done

# Lint: the checks in .clang-tidy over the portable sources, with the
# native build's compile commands.
bash scripts/lint.sh

cmake --preset win32 >/dev/null
cmake --build --preset win32
ctest --preset win32
drop_template win32

cmake --preset win32-clang >/dev/null
cmake --build --preset win32-clang
ctest --preset win32-clang -R '^(release_image|e2e_defaults|e2e_planted_dlls)$'
drop_template win32-clang

cmake --preset win64 >/dev/null
cmake --build --preset win64
# The overlay's drag scenario is not run under 64-bit Wine: once the overlay
# is active again after its question, 64-bit Wine's X11 driver confines the
# pointer to that full-screen window (it does so for a window covering the
# only monitor), and the test driver's moves are then refused ("refusing to
# warp pointer ... without exclusive grab" under WINEDEBUG=warn+cursor), so
# the pointer falls back to where the X server last had it. Windows has no
# such grab; the 32-bit program, the product, runs the scenario.
ctest --preset win64 -R '^(release_archive|e2e_archive|e2e_defaults|e2e_direct_capture|e2e_text_engine|release_text_dll)$'
drop_template win64
