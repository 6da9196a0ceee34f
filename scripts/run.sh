#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the 32-bit Windows program and starts it under Wine, on this X
# display or on a private virtual one, and shows it working.
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/install_deps.sh
cmake --preset win32 >/dev/null
cmake --build --preset win32
exec bash scripts/demo.sh
