#!/usr/bin/env bash
# Runs every test: the unit tests natively and under AddressSanitizer and
# UndefinedBehaviorSanitizer, a bounded run of each fuzz target, then the
# Windows program end to end under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_deps.sh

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
