#!/usr/bin/env bash
# Counts the instructions (callgrind's Ir) of what the pilot waits for, on the real curses
# terminal in tmux at 80 x 25, on an installation of 32,000 airports and 32,000 waypoints:
#   start-up to the main menu with the index files there, and without them (rebuilt);
#   one key the main menu ignores (and the bytes it sends to the terminal);
#   the waypoint form opened from the file edit menu;
#   each page of a 100-leg flight log on the screen, before and after the log scrolls.
# Each figure is one callgrind dump taken while the program waits for a key.
#
#   bench/callgrind.sh [BUILD_DIR]      (default build; a Release build of skyplot)
# CG_KEEP=1 keeps the dumps (for callgrind_annotate); CG_STOP_AFTER_LOG=1 skips the last start.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
program=$(realpath "$build/skyplot")
work=$(mktemp -d /tmp/skyplot-callgrind.XXXXXX)
session=skyplot-cg-$$
trap 'tmux kill-session -t "$session" 2>/dev/null || true; [ -n "${CG_KEEP:-}" ] || rm -rf "$work"' EXIT

python3 bench/make_installation.py demo "$work/inst"

pid=

# Starts the program under callgrind in a fresh tmux session.
start() {
  tmux kill-session -t "$session" 2>/dev/null || true
  rm -f "$work"/cg.* "$work/bytes"
  tmux new-session -d -s "$session" -x 80 -y 25 \
    "cd '$work/inst' && exec valgrind --tool=callgrind --callgrind-out-file='$work/cg.%p' \
       --log-file='$work/valgrind.log' '$program'"
  tmux pipe-pane -t "$session" -o "cat >> '$work/bytes'"
  for _ in $(seq 100); do
    pid=$(pgrep -n -f "callgrind-out-file=$work/cg" || true)
    [ -n "$pid" ] && break
    sleep 0.1
  done
}

# Waits until the screen shows $1 and the program has stopped working (its CPU time stands).
wait_for() {
  local screen
  for _ in $(seq 600); do
    screen=$(tmux capture-pane -p -t "$session")
    [[ $screen == *"$1"* ]] && break
    sleep 0.1
  done
  [[ $screen == *"$1"* ]] || {
    echo "never saw: $1" >&2
    echo "$screen" >&2
    exit 1
  }
  idle
}

idle() {
  local before now
  before=$(cpu)
  for _ in $(seq 600); do
    sleep 0.25
    now=$(cpu)
    [ "$now" = "$before" ] && return
    before=$now
  done
}

cpu() { awk '{print $14 + $15}' "/proc/$pid/stat"; }

# The instructions since the previous dump.
dump() {
  # Numbered by callgrind from 1; this runs in a subshell, so the count is the files'.
  local file="$work/cg.$pid.$(($(find "$work" -name "cg.$pid.*" | wc -l) + 1))"
  callgrind_control -d "$pid" >/dev/null 2>&1
  for _ in $(seq 300); do
    [ -s "$file" ] && grep -q '^totals:' "$file" && break
    sleep 0.1
  done
  # A key sent while the dump still holds the program can be lost: give it back its read.
  sleep 0.5
  awk '/^totals:/ {print $2}' "$file"
}

keys() { tmux send-keys -t "$session" "$@"; }

bytes() { if [ -f "$work/bytes" ]; then stat -c %s "$work/bytes"; else echo 0; fi; }

median() { sort -n | awk '{a[NR] = $1} END {print a[int((NR + 1) / 2)]}'; }

report() { printf '%-58s %12s\n' "$1" "$2"; }

# Starts the program and reports what the welcome screen and then the main menu cost.
measure_start() {
  local welcome menu
  start
  wait_for "Press <ENTER> to continue"
  welcome=$(dump)
  keys Enter
  wait_for "ENTER SELECTION"
  menu=$(dump)
  report "start-up $1 (to the welcome screen)" "$welcome"
  report "start-up $1 (to the main menu)" "$((welcome + menu))"
}

finish() {
  keys 8
  for _ in $(seq 100); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.1
  done
}

# 1. Start-up with the index files (the first start builds them and is not counted).
start
wait_for "Press <ENTER> to continue"
keys Enter
wait_for "ENTER SELECTION"
finish

measure_start "with indexes"

# 2. Keys the main menu ignores.
costs=()
sent_before=$(bytes)
for _ in $(seq 15); do
  keys Z
  idle
  costs+=("$(dump)")
done
sleep 0.5
sent=$(($(bytes) - sent_before))
report "an ignored key at the main menu (median of 15)" "$(printf '%s\n' "${costs[@]}" | median)"
report "bytes sent to the terminal for the 15 keys" "$sent"

# 3. The waypoint form, opened from the file edit menu (and left at once), five times.
forms=()
for _ in $(seq 5); do
  keys 3
  wait_for "FILE EDIT MENU"
  dump >/dev/null
  keys 1
  wait_for "WAYPOINT NAME"
  forms+=("$(dump)")
  keys Enter  # an empty name leaves the form for the main menu
  wait_for "MAIN  MENU"
done
report "the waypoint form opened (median of 5)" "$(printf '%s\n' "${forms[@]}" | median)"

# 4. A 100-leg flight log on the screen, a pause after every leg.
keys 1
wait_for "ENTER DEPARTURE AIRPORT"
keys DEP1 Enter
wait_for "Is this the correct"
keys Y
wait_for "ENTER DESTINATION AIRPORT"
keys DST1 Enter
wait_for "Is this the correct"
keys Y
wait_for "ALTERNATE"
keys ALT1 Enter
wait_for "Is this the correct"
keys Y
wait_for "PRE STORED ROUTING"
keys Y
wait_for "ENTER WIND DIRECTION"
keys Enter
wait_for "Calculate Flight Plan"
keys C
wait_for "<S>creen"
dump >/dev/null
keys S
wait_for "HIT <ENTER> TO CONTINUE"
pages=("$(dump)")
for _ in $(seq 99); do
  keys Enter
  idle
  pages+=("$(dump)")
done
report "log page 1 (the screen not yet scrolled)" "${pages[0]}"
report "log page 2" "${pages[1]}"
report "log pages 10 to 90 (scrolled; median)" "$(printf '%s\n' "${pages[@]:9:81}" | median)"
total=0
for p in "${pages[@]}"; do total=$((total + p)); done
report "the whole 100-leg log on the screen" "$total"
keys Enter
wait_for "Calculate Flight Plan"
keys M
wait_for "MAIN  MENU"
finish

[ -n "${CG_STOP_AFTER_LOG:-}" ] && exit 0
# 5. Start-up without index files: both are rebuilt from the records.
rm -f "$work"/inst/*.IDX
measure_start "without indexes"
finish
