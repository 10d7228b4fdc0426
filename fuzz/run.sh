#!/usr/bin/env bash
# Runs every fuzz target (or the ones named) for SECONDS each, from the seed corpus kept in
# fuzz/corpus/ and the corpus grown in BUILD/fuzz-work/, and prints what each did. Inputs
# that break a property are kept in BUILD/fuzz-work/findings/. Exits 1 on any finding.
#   fuzz/run.sh BUILD SECONDS [TARGET ...]
# The check runs them on its sanitizer build (build-check, unoptimised); for long runs an
# optimised build fuzzes several times faster:
#   cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
#         -DSKYPLOT_FUZZ=ON -DSKYPLOT_TESTS=OFF -DSKYPLOT_BENCH=OFF
#   cmake --build build-fuzz -j --target skyplot_fuzz_targets
set -uo pipefail
cd "$(dirname "$0")/.."
build=${1:?usage: fuzz/run.sh BUILD SECONDS [TARGET ...]}
seconds=${2:?usage: fuzz/run.sh BUILD SECONDS [TARGET ...]}
shift 2
targets=("$@")
if ((${#targets[@]} == 0)); then
  for source in fuzz/*Fuzz.cpp; do targets+=("$(basename "$source" .cpp)"); done
fi
work="$build/fuzz-work"
mkdir -p "$work/findings"
status=0
for target in "${targets[@]}"; do
  mkdir -p "$work/corpus/$target"
  log="$work/$target.log"
  "$build/fuzz/$target" "$work/corpus/$target" "fuzz/corpus/$target" \
    -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -max_len=8192 \
    -artifact_prefix="$work/findings/$target-" -print_final_stats=1 >"$log" 2>&1
  rc=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -1)
  took=$(sed -n 's/^Done [0-9]* runs in \([0-9]*\) second.*/\1/p' "$log" | tail -1)
  if ((rc != 0)); then
    status=1
    echo "fuzz $target: FINDING after ${runs:-?} runs (see $log and $work/findings/)"
    grep -m3 -E "^finding:|ERROR: |runtime error" "$log" | sed 's/^/  /'
  else
    echo "fuzz $target: ${runs:-?} runs in ${took:-$seconds} s, no finding"
  fi
done
exit $status
