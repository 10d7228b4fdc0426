#!/usr/bin/env bash
# Builds SKYPLOT with AddressSanitizer and UndefinedBehaviorSanitizer, runs every unit and
# whole-program test, then the real-terminal test in tmux. Exits non-zero on any failure.
set -euo pipefail
cd "$(dirname "$0")"
jobs=$(nproc 2>/dev/null || echo 2)
# Includes run down the folders' floors only.
bash tools/check_layers.sh
# Every source as .clang-format lays it out.
git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
  xargs clang-format --dry-run -Werror
cmake -S . -B build-check -DCMAKE_BUILD_TYPE=Debug -DSKYPLOT_SANITIZE=ON
cmake --build build-check -j "$jobs"
ctest --test-dir build-check --output-on-failure --no-tests=error -j "$jobs"
# The optimised build the demo command uses must build cleanly too.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release
cmake --build build -j "$jobs"
bash tests/real_terminal.sh "$PWD/build-check/skyplot" "$PWD/demo"
echo "All tests passed."
