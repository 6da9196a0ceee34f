#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Checks the house style: every C++ file as .clang-format lays it out, and
# clang-tidy with the checks of .clang-tidy over the portable sources and the
# simulated desktop (the Windows layer needs the Windows headers and is
# checked by the compilers' warnings instead). Fails on any finding.
set -euo pipefail
cd "$(dirname "$0")/.."

unformatted=()
while IFS= read -r file; do
  clang-format --dry-run -Werror "$file" >/dev/null 2>&1 || unformatted+=("$file")
done < <(git ls-files 'src/*.cpp' 'src/*.h' 'tests/*.cpp' 'tests/*.h' 'bench/*.cpp' 'bench/*.h')
if [ ${#unformatted[@]} -gt 0 ]; then
  printf 'not as .clang-format lays it out (run clang-format -i): %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "clang-format: every file in the house style"

[ -f build/native/compile_commands.json ] || cmake --preset native >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
output=$(run-clang-tidy -p build/native -j "$jobs" -quiet "$PWD/src/" 2>/dev/null) || {
  printf '%s\n' "$output" | grep -E 'warning:|error:' -A3 || printf '%s\n' "$output"
  echo "clang-tidy: findings above" >&2
  exit 1
}
echo "clang-tidy: no findings"
