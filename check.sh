#!/usr/bin/env bash
# The one complete test command. Checks the include floors and the formatting; builds with
# clang, AddressSanitizer, UndefinedBehaviorSanitizer and libFuzzer's coverage, and runs on
# that build every unit and whole-program test (the monkey, the command line and the
# installed program among them), the real-terminal test in tmux, the kill trials and every
# fuzz target for a bounded time; builds the tests with GCC and runs them; builds the
# optimised program and the benchmarks, and from them the Debian package, which
# tests/package.sh checks. Independent stages run side by side; each writes its log to
# build-logs/, and a failing stage fails the whole with its log shown.
#
#   ./check.sh          everything
#   ./check.sh --fast   the edit loop: layers, format, the sanitizer build and its tests, and
#                       the optimised GCC build of the program
#
# SKYPLOT_JOBS sets how many cores the stages share (default: all of them).
set -uo pipefail
cd "$(dirname "$0")"
fast=0
case "${1:-}" in
  "") ;;
  --fast) fast=1 ;;
  *)
    echo "usage: $0 [--fast]" >&2
    exit 2
    ;;
esac

source tools/packages.sh
packages=("${skyplot_build_packages[@]}" "${skyplot_test_packages[@]}")
runtime=$(skyplot_clang_runtime || true)
[ -n "$runtime" ] && packages+=("$runtime")
skyplot_require "${packages[@]}"

cores=${SKYPLOT_JOBS:-$(nproc 2>/dev/null || echo 2)}
# The sanitizer build is on the longest path (its tests, the terminal test and the kill
# trials wait for it): it may use every core, and the other builds, a quarter each, take
# what it leaves (side_build).
half=$(((cores + 1) / 2))
quarter=$(((cores + 3) / 4))
logs=$PWD/build-logs
rm -rf "$logs"
mkdir -p "$logs"
start=$SECONDS

# run NAME COMMAND...: the command with its output in build-logs/NAME.log; one line says
# how it ended and how long it took, and a failure is noted for the summary.
run() {
  local name=$1
  shift
  local began=$SECONDS
  if "$@" >"$logs/$name.log" 2>&1; then
    echo "  $name: passed in $((SECONDS - began)) s"
  else
    echo "  $name: FAILED after $((SECONDS - began)) s"
    echo "$name" >>"$logs/failed"
    return 1
  fi
}

lint() {
  bash tools/check_layers.sh &&
    git ls-files --cached --others --exclude-standard -- '*.cpp' '*.h' |
    xargs clang-format --dry-run -Werror
}

build() {  # build FOLDER JOBS CMAKE-OPTIONS...
  local folder=$1 jobs=$2
  shift 2
  local configure=("$@")
  # CMake cannot switch an existing folder to another compiler: such a folder starts afresh.
  local option compiler="" cached
  for option in "${configure[@]}"; do
    [[ $option == -DCMAKE_CXX_COMPILER=* ]] && compiler=${option#*=}
  done
  if [ -n "$compiler" ] && [ -f "$folder/CMakeCache.txt" ]; then
    cached=$(sed -n 's/^CMAKE_CXX_COMPILER:[A-Z]*=//p' "$folder/CMakeCache.txt")
    [ "$(basename "$cached")" = "$(basename "$compiler")" ] || rm -rf "$folder"
  fi
  cmake -S . -B "$folder" "${configure[@]}" && cmake --build "$folder" -j "$jobs"
}

# The builds off the longest path yield the cores to the sanitizer build, whose tests, terminal
# test and kill trials wait for it; on a machine of few cores that is minutes.
# (A subshell of its own lowers its priority, so the tests run after it keep theirs.)
side_build() {
  (
    renice -n 10 -p "$BASHPID" >/dev/null 2>&1 || true
    build "$@"
  )
}

# The sanitizer build: clang with ASan, UBSan and libFuzzer's coverage, so that one build
# gives the tests, the program the terminal test and the kill trials run, and the fuzz
# targets.
sanitizer() {
  run sanitizer-build build build-check "$cores" -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_BUILD_TYPE=Debug -DSKYPLOT_FUZZ=ON -DSKYPLOT_BENCH=OFF -DSKYPLOT_UNITY_TESTS=ON ||
    return 1
  # The tests share the cores with the terminal test, the kill trials and the fuzzing, or
  # have them all in the edit loop.
  local status=0 jobs=$half
  ((fast)) && jobs=$cores
  run tests ctest --test-dir build-check --output-on-failure --no-tests=error -j "$jobs" &
  local tests=$!
  if ((fast == 0)); then
    run real-terminal bash tests/real_terminal.sh "$PWD/build-check/skyplot" "$PWD/demo" &
    local terminal=$!
    # Saves and record writes cut short by SIGKILL at random moments leave every file
    # whole: 40 trials for each of the six (INIT.DAT, PLANE.DAT, the index pairs, a saved
    # routing, SKYPLOT.DAT and AIRPORT.DAT records), in eight runs of 5 side by side, each
    # with a seed of its own. The trials mostly wait for the program's screens, so the runs
    # cost little of the cores.
    local seed=$((RANDOM * 32768 + RANDOM)) part kills=()
    for part in 0 1 2 3 4 5 6 7; do
      run "kill-trials-$part" python3 tests/kill_trials.py "$PWD/build-check/skyplot" \
        "$PWD/demo" 5 $((seed + part)) &
      kills+=($!)
    done
    fuzz || status=1
    wait "$terminal" || status=1
    for part in "${kills[@]}"; do wait "$part" || status=1; done
  fi
  wait "$tests" || status=1
  return $status
}

# Every fuzz target of the sanitizer build for a bounded time, as many at once as half the
# cores; fuzz/run.sh runs them for hours on an optimised build. Unoptimised, the targets
# that drive the whole program or write index files manage a few runs a second: they get 16
# seconds, the others 6.
fuzz() {
  local source target seconds status=0 running=()
  for source in fuzz/*Fuzz.cpp; do
    target=$(basename "$source" .cpp)
    case $target in
      ProgramFuzz | SavedRoutingFuzz | IndexFilesFuzz) seconds=16 ;;
      *) seconds=6 ;;
    esac
    run "fuzz-$target" bash fuzz/run.sh build-check "$seconds" "$target" &
    running+=($!)
    if ((${#running[@]} >= half)); then
      wait "${running[0]}" || status=1
      running=("${running[@]:1}")
    fi
  done
  for target in "${running[@]}"; do wait "$target" || status=1; done
  return $status
}

# The tests built with GCC as well, without the sanitizers or debug information (which
# triple GCC's time), and run.
gcc_tests() {
  run gcc-build side_build build-gcc "$quarter" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE= \
    -DSKYPLOT_BENCH=OFF -DSKYPLOT_UNITY_TESTS=ON || return 1
  run gcc-tests ctest --test-dir build-gcc --output-on-failure --no-tests=error -j "$quarter"
}

# The optimised build, then the Debian package made from it and checked (tests/package.sh).
release() {
  run release-build side_build build "$quarter" -DCMAKE_BUILD_TYPE=Release -DSKYPLOT_TESTS=OFF ||
    return 1
  run package bash tests/package.sh build
}

echo "Checking SKYPLOT on $cores cores$( ((fast)) && echo ' (--fast)') ..."
run lint lint &
stages=($!)
sanitizer &
stages+=($!)
if ((fast == 0)); then
  # The optimised build the demo command uses must build cleanly too: the program and the
  # benchmarks (the tests are built and run by the sanitizer and GCC builds).
  release &
  stages+=($!)
  gcc_tests &
  stages+=($!)
else
  # GCC's optimiser warns where clang does not (string ranges, maybe-uninitialised values):
  # the edit loop builds the optimised program too, so such a warning never reaches main.
  run release-build side_build build "$quarter" -DCMAKE_BUILD_TYPE=Release -DSKYPLOT_TESTS=OFF &
  stages+=($!)
fi
for stage in "${stages[@]}"; do wait "$stage"; done

if [ -s "$logs/failed" ]; then
  while read -r name; do
    echo
    echo "==== $name: the last 200 lines of build-logs/$name.log ===="
    tail -n 200 "$logs/$name.log"
  done <"$logs/failed"
  echo
  echo "FAILED: $(tr '\n' ' ' <"$logs/failed")after $((SECONDS - start)) s"
  exit 1
fi
# What ctest skipped (a test that cannot run here says why in build-logs/tests.log).
sed -n '/^The following tests did not run:/,/^$/p' "$logs/tests.log"
tests_line=$(grep -h -E '^[0-9]+% tests passed' "$logs/tests.log" || true)
echo "${tests_line:-tests: no summary}"
echo "All checks passed in $((SECONDS - start)) s."
