#!/usr/bin/env bash
# Builds SKYPLOT with AddressSanitizer and UndefinedBehaviorSanitizer, runs every unit and
# whole-program test (the monkey among them), then the real-terminal test in tmux, the kill
# trials and a short run of every fuzz target. Exits non-zero on any failure.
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
# Saves and record writes cut short by SIGKILL at random moments leave every file whole: 40
# trials for each of the six (INIT.DAT, PLANE.DAT, the index pairs, a saved routing,
# SKYPLOT.DAT and AIRPORT.DAT records); the script takes a larger count for a longer run.
python3 tests/kill_trials.py "$PWD/build-check/skyplot" "$PWD/demo" 40
# Every fuzz target for a bounded time (8 s each); fuzz/run.sh runs them for hours.
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSKYPLOT_FUZZ=ON -DSKYPLOT_TESTS=OFF -DSKYPLOT_BENCH=OFF
cmake --build build-fuzz -j "$jobs"
bash fuzz/run.sh build-fuzz 8
echo "All tests passed."
