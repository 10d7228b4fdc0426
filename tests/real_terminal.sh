#!/usr/bin/env bash
# The built program on a real terminal: SKYPLOT runs in tmux at 80 x 25 with the TERM tmux
# gives, on a copy of the demo installation. Proves that the curses layer starts, shows the
# welcome screen and the double-line frame of the main menu, that Enter, F10, the arrows and
# the other cursor keys arrive as single keys (none of them leaks a digit of its escape
# sequence into the menu), that a flight plan can be entered through the search's field
# editor (typing, Home, Backspace, Enter) and its log read on the screen, that a new waypoint
# typed through its form (digits, Backspace, an arrow back, F10) is stored and found again by
# name, that key 6 acts, that 8 ends the program with status 0, and that the terminal is
# usable afterwards with the last screen left standing; that the PC colours come out in
# curses' order on 16 and on 8 colours; and that Ctrl-C, Ctrl-\, SIGTERM and a hang-up give
# the terminal back exactly, at a menu, in a field, during a rebuild and in the middle of a
# new-entry loop.
#
# Usage: real_terminal.sh PATH-TO-SKYPLOT [DEMO-FOLDER]
# Builds nothing. Exits non-zero, printing the screen and what was expected, on failure.
set -euo pipefail

if [ $# -lt 1 ]; then
  echo "usage: $0 PATH-TO-SKYPLOT [DEMO-FOLDER]" >&2
  exit 2
fi
if [ ! -x "$1" ]; then
  echo "real_terminal: no program at $1 (build it first)" >&2
  exit 2
fi
skyplot=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
demo=${2:-}
command -v tmux >/dev/null || { echo "real_terminal: tmux is needed" >&2; exit 2; }

# A UTF-8 locale for the program and for tmux, so the box characters travel as themselves.
utf8_locale=$(locale -a 2>/dev/null | grep -i -m1 -E '^c\.utf-?8$' ||
              locale -a 2>/dev/null | grep -i -m1 -E 'utf-?8$' || true)
if [ -z "$utf8_locale" ]; then
  echo "real_terminal: no UTF-8 locale on this machine (locale -a); install one (C.UTF-8)" >&2
  exit 2
fi
export LC_ALL=$utf8_locale
unset TMUX  # our own server, even when run from inside tmux

work=$(mktemp -d "${TMPDIR:-/tmp}/skyplot-term.XXXXXX")
sock="$work/tmux.sock"
session=skyplot
# The panes run their commands with /bin/sh: a user whose login shell is nologin, and
# who has no SHELL set (a CI account), would otherwise get panes that close at once.
tm() { SHELL=/bin/sh tmux -u -f /dev/null -S "$sock" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
# The first session starts the tmux server. With every other stage of the check running
# beside it on two cores, tmux once lost the server it had just started ("server exited
# unexpectedly"); nothing has happened yet at that point, so that one start is tried again
# on a fresh socket, and each retry is said in the log.
start_server_with_session() {
  local attempt message
  for attempt in 1 2 3; do
    message=$(tm new-session "$@" 2>&1) && return 0
    echo "real_terminal: note: tmux did not keep its new server (try $attempt): $message" >&2
    tm kill-server >/dev/null 2>&1 || true
    sock="$work/tmux-$attempt.sock"
  done
  echo "real_terminal: FAILED: tmux would not start a server: $message" >&2
  exit 1
}

run="$work/installation"
mkdir "$run"
if [ -n "$demo" ] && [ -d "$demo" ]; then
  cp -R "$demo/." "$run/"
fi

pane() { tm capture-pane -p -t "$session" 2>/dev/null || true; }
pane_with_history() { tm capture-pane -p -S -100 -t "$session" 2>/dev/null || true; }

fail() {
  echo "real_terminal: FAILED: $1" >&2
  echo "---- screen (80 x 25) ----" >&2
  pane >&2
  echo "--------------------------" >&2
  exit 1
}

# Polls the screen until it shows `text` (fixed string), for at most `seconds`.
wait_for() {
  local text=$1 what=$2 seconds=${3:-20}
  local deadline=$((SECONDS + seconds))
  while ! pane | grep -qF -- "$text"; do
    ((SECONDS < deadline)) || fail "expected $what (\"$text\") within ${seconds}s"
    sleep 0.1
  done
}

# Polls until a file exists, for at most `seconds`.
wait_for_file() {
  local file=$1 what=$2 seconds=${3:-20}
  local deadline=$((SECONDS + seconds))
  while [ ! -s "$file" ]; do
    ((SECONDS < deadline)) || fail "expected $what within ${seconds}s"
    sleep 0.1
  done
}

# The speed unit on the main menu's status line ("mph" or "knots").
speed_unit() {
  pane | sed -n 's/.*TAS *-\{0,1\}[0-9][0-9]* *\(mph\|knots\).*/\1/p' | head -n1
}

# After the program: its exit status, the terminal modes it left, then a shell to type into.
start_server_with_session -d -s "$session" -x 80 -y 25 -c "$run" \
  "exec env LC_ALL=$utf8_locale sh -c '\"$skyplot\"; echo EXIT=\$? > \"$work/exit\"; stty -a > \"$work/stty\" 2>&1; exec sh'"

# Welcome screen, then Enter.
wait_for "WELCOME TO SKYPLOT" "the welcome screen"
wait_for "Press <ENTER> to continue" "the pause for ENTER"
tm send-keys -t "$session" Enter

# Main menu with its frame.
wait_for "SKYPLOT  MAIN  MENU" "the main menu after Enter"
wait_for "ENTER SELECTION" "the selection prompt of the main menu"
screen=$(pane)
for glyph in "╔" "═" "║" "╗" "╚" "╝"; do
  grep -qF -- "$glyph" <<<"$screen" || fail "expected the frame character $glyph on the main menu"
done
unit=$(speed_unit)
case "$unit" in
  mph) toggled=knots ;;
  knots) toggled=mph ;;
  *) fail "expected the status line to show the speed unit (mph or knots) after TAS" ;;
esac

# The field editor of the waypoint search (main menu 3, file edit menu 2): Left, Right and
# Home move the cursor in the identifier field, Enter on the empty field goes on to the name,
# and F10 ends the search back in the file edit menu. A key split into its escape sequence
# would type its letters and digits into the field instead.
cursor() { tm display -p -t "$session" '#{cursor_x},#{cursor_y}'; }
wait_cursor() {
  local expected=$1 what=$2
  local deadline=$((SECONDS + 10))
  while [ "$(cursor)" != "$expected" ]; do
    ((SECONDS < deadline)) || fail "expected $what: cursor at $expected (column,row from 0), found $(cursor)"
    sleep 0.1
  done
}
tm send-keys -t "$session" 3
wait_for "FILE EDIT MENU" "the file edit menu after key 3"
wait_for "<9>......Return to main menu" "the file edit menu's return choice"
tm send-keys -t "$session" 2
deadline=$((SECONDS + 5))
until pane | grep -qF "PRESS <F10> TO END"; do
  if ((SECONDS >= deadline)); then
    echo "real_terminal: note: no waypoint search behind file edit menu 2 yet; the field-editor keys are not checked"
    search_missing=1
    break
  fi
  sleep 0.1
done
if [ -z "${search_missing:-}" ]; then
  wait_cursor "19,13" "the identifier field at row 14, column 20"
  tm send-keys -t "$session" A B
  wait_cursor "21,13" "the cursor after typing AB"
  tm send-keys -t "$session" Left Left
  wait_cursor "19,13" "Left twice to bring the cursor back to the first cell"
  tm send-keys -t "$session" Right
  wait_cursor "20,13" "Right to move one cell"
  tm send-keys -t "$session" Home
  wait_cursor "19,13" "Home to clear the field and go to its first cell"
  field=$(pane | sed -n 14p | cut -c20-23)
  [ "$field" = "____" ] || fail "expected Home to clear the identifier field to ____, found \"$field\""
  tm send-keys -t "$session" Enter
  wait_for "Enter at least the first 4 letters of the name" "Enter on the empty identifier to ask for the name"
  tm send-keys -t "$session" F10
  deadline=$((SECONDS + 10))
  while pane | grep -qF "PRESS <F10> TO END" || ! pane | grep -qF "ENTER SELECTION"; do
    ((SECONDS < deadline)) || fail "expected F10 in the name field to end the search"
    sleep 0.1
  done
  wait_for "FILE EDIT MENU" "the file edit menu again after F10"
fi
tm send-keys -t "$session" 9
wait_for "SKYPLOT  MAIN  MENU" "the main menu after file edit menu 9"
wait_for "ENTER SELECTION" "the selection prompt of the main menu"

# A new waypoint typed through the form (main menu 3, file edit menu 1): digits put right
# with Backspace, the Up arrow from the frequency back to the longitude, F10 at the review.
# Its 43-byte record reaches SKYPLOT.DAT and the search finds it again by name.
tm send-keys -t "$session" 3
wait_for "<9>......Return to main menu" "the file edit menu before a new waypoint"
tm send-keys -t "$session" 1
wait_for "type in the WAYPOINT name" "the name step of a new waypoint"
wait_cursor "19,10" "the name field at row 11, column 20"
tm send-keys -t "$session" "TMUX TEST" Enter
wait_for "Enter the two letter STATE for the WAYPOINT" "the state step after the name"
tm send-keys -t "$session" W A Enter
wait_for "identifier code for the WAYPOINT" "the identifier step after the state"
tm send-keys -t "$session" T M X Enter
wait_for "You must enter 5 numbers" "the latitude step after the identifier"
wait_cursor "19,16" "the latitude field at row 17, column 20"
tm send-keys -t "$session" 4 7 3 5 9 BSpace
wait_cursor "23,16" "Backspace to take back the fifth digit"
tm send-keys -t "$session" 5 Enter
wait_for "You must enter 6 numbers" "the longitude step after the latitude"
tm send-keys -t "$session" 1 2 2 1 8 8 Enter
wait_for "frequency if a radio aide" "the frequency step after the longitude"
[ "$(pane | sed -n 19p | cut -c20-27)" = "122-18.8" ] || fail "expected the longitude 122-18.8 at row 19"
tm send-keys -t "$session" Up
wait_for "You must enter 6 numbers" "the Up arrow back to the longitude"
wait_cursor "19,18" "the longitude field at row 19, column 20"
tm send-keys -t "$session" 1 2 2 1 9 9 Enter
wait_for "frequency if a radio aide" "the frequency step again"
tm send-keys -t "$session" V O R Enter
wait_for "<F10> if all correct" "the review step"
tm send-keys -t "$session" F10
wait_for "type in the WAYPOINT name" "the empty form after the waypoint was stored"
tm send-keys -t "$session" Enter
wait_for "SKYPLOT  MAIN  MENU" "the main menu after the entry loop"
wait_for "ENTER SELECTION" "the selection prompt of the main menu"
grep -qF "TMUX TEST       WATMX 47-35.5122-19.9VOR   " "$run/SKYPLOT.DAT" ||
  fail "expected the typed waypoint's record in SKYPLOT.DAT"
tm send-keys -t "$session" 3
wait_for "<9>......Return to main menu" "the file edit menu before the search"
tm send-keys -t "$session" 2
wait_for "PRESS <F10> TO END" "the waypoint search"
wait_cursor "19,13" "the identifier field of the search"
tm send-keys -t "$session" Enter
wait_for "Enter at least the first 4 letters of the name" "the name input of the search"
tm send-keys -t "$session" T M U X Enter
wait_for "Is this the correct WAYPOINT <Y/N>" "the new waypoint found by name"
pane | grep -qF "TMUX TEST      WA  TMX    N47-35.5   W122-19.9   VOR" ||
  fail "expected the search to offer the typed waypoint"
tm send-keys -t "$session" N
wait_for "No matching WAYPOINT found." "the no-match screen after N"
tm send-keys -t "$session" X
wait_for "SKYPLOT  MAIN  MENU" "the main menu after X"
wait_for "ENTER SELECTION" "the selection prompt of the main menu"

# A flight plan on the real terminal (main menu 1): the departure search's identifier field
# typed, emptied by Home, put right with Backspace and accepted with Enter; then Portland,
# no alternate, the Olympia VORTAC as the one waypoint, a no-wind plan, and the flight log on
# the screen, leg by leg with its pauses, back to the flight plan menu and the main menu.
field_text() { pane | sed -n 14p | cut -c20-23; }
tm send-keys -t "$session" 1
wait_for "FIND AIRPORT FUNCTION" "the airport search after main menu 1"
wait_cursor "19,13" "the identifier field at row 14, column 20"
tm send-keys -t "$session" X Y
wait_cursor "21,13" "the cursor after typing XY"
tm send-keys -t "$session" Home
wait_cursor "19,13" "Home to empty the identifier field"
[ "$(field_text)" = "____" ] || fail "expected Home to empty the identifier field, found \"$(field_text)\""
tm send-keys -t "$session" S E X
wait_cursor "22,13" "the cursor after typing SEX"
tm send-keys -t "$session" BSpace
wait_cursor "21,13" "Backspace to take back the X"
[ "$(field_text)" = "SE__" ] || fail "expected Backspace to leave SE in the field, found \"$(field_text)\""
tm send-keys -t "$session" A Enter
wait_for "Is this the correct AIRPORT <Y/N>" "the confirmation of the departure"
pane | grep -qF "SEATTLE-TACOMWA SEA" || fail "expected SEA to find Seattle-Tacoma"
tm send-keys -t "$session" Y
wait_for "FIND AIRPORT FUNCTION" "the destination search"
tm send-keys -t "$session" P D X Enter
wait_for "Is this the correct AIRPORT <Y/N>" "the confirmation of the destination"
tm send-keys -t "$session" Y
wait_for "FIND AIRPORT FUNCTION" "the alternate search"
tm send-keys -t "$session" F10
wait_for "FIND WAYPOINT FUNCTION" "the waypoint search after F10 for no alternate"
tm send-keys -t "$session" O L M Enter
wait_for "Is this the correct WAYPOINT <Y/N>" "the confirmation of the VORTAC"
tm send-keys -t "$session" Y
wait_for "FIND WAYPOINT FUNCTION" "the search for the next waypoint"
tm send-keys -t "$session" F10
wait_for "PRESS <ENTER> FOR A NO WIND FLIGHT PLAN" "the wind of the first leg"
tm send-keys -t "$session" Enter
wait_for "<C>.......Calculate Flight Plan" "the flight plan menu"
tm send-keys -t "$session" C
wait_for "Print on <S>creen or <P>rinter" "the screen-or-printer question"
tm send-keys -t "$session" S
wait_for "HIT <ENTER> TO CONTINUE?" "the pause after the first leg"
for text in "Departure Airport SEATTLE-TACOMA " "OLYMPIA VORTAC   OLM  113.4" "000t/000kts"; do
  pane | grep -qF -- "$text" || fail "expected the first leg of the log to show \"$text\""
done
tm send-keys -t "$session" Enter
wait_for "**** DESTINATION AIRPORT ****" "the leg to the destination after Enter"
pane | grep -qF "PORTLAND INTL    PDX" || fail "expected the destination's leg lines"
# That page scrolled the log. What the terminal shows after the scroll must be what a full
# repaint of the same screen shows: a resize makes the program send every cell again.
scrolled=$(tm capture-pane -e -p -t "$session")
[ "$(pane | sed -n 1p)" != "" ] || fail "expected the destination's page to scroll the log up"
tm resize-window -t "$session" -x 81 -y 25
sleep 0.5
tm resize-window -t "$session" -x 80 -y 25
sleep 0.5
repainted=$(tm capture-pane -e -p -t "$session")
[ "$scrolled" = "$repainted" ] ||
  fail "expected the scrolled log to look as its full repaint: $(diff <(echo "$scrolled") <(echo "$repainted"))"
tm send-keys -t "$session" Enter
wait_for "<M>.......Return to MAIN MENU" "the flight plan menu after the log"
tm send-keys -t "$session" M
wait_for "SKYPLOT  MAIN  MENU" "the main menu after M"
wait_for "ENTER SELECTION" "the selection prompt of the main menu"

# Keys the main menu does not take: each must arrive as one key, be refused and leave the
# menu exactly as it was. A key split into its escape sequence would leak a digit (F10 is
# ESC [ 2 1 ~, Home ESC [ 1 ~, PgDn ESC [ 6 ~ ...) and change the screen.
baseline=$(pane)
settle() { sleep 0.3; }  # lets the program read and refuse the key; the screen is then compared
for key in F10 Up Down Left Right Home End PPage NPage IC DC F1 F5 Escape; do
  tm send-keys -t "$session" "$key"
  settle
  now=$(pane)
  if [ "$now" != "$baseline" ]; then
    fail "expected key $key to be refused with the main menu unchanged"
  fi
done

# Key 6 toggles the speed unit on the status line. Should the last refused key have been read
# only after 6 arrived, the menu threw 6 away with the other waiting keys: send it once more.
tm send-keys -t "$session" 6
deadline=$((SECONDS + 5))
while [ "$(speed_unit)" != "$toggled" ]; do
  if ((SECONDS >= deadline)); then
    [ -n "${resent:-}" ] && fail "expected key 6 to change the speed unit from $unit to $toggled"
    resent=1
    tm send-keys -t "$session" 6
    deadline=$((SECONDS + 10))
  fi
  sleep 0.1
done

# 8 ends the program with status 0 and the last screen left on the terminal.
tm send-keys -t "$session" 8
wait_for_file "$work/exit" "the program to end after key 8"
status=$(cat "$work/exit")
[ "$status" = "EXIT=0" ] || fail "expected exit status 0 after key 8, got ${status#EXIT=}"
pane_with_history | grep -qF "<8>......  Exit SKYPLOT program" ||
  fail "expected the main menu to stay on the terminal after the end"

# The terminal is given back: line editing and echo are on again, and a shell can be used.
wait_for_file "$work/stty" "the terminal modes after the end"
if ! grep -qE '(^|[ ;])icanon' "$work/stty" || grep -qE '(^|[ ;])-icanon' "$work/stty"; then
  fail "expected canonical input (icanon) restored; stty -a said: $(cat "$work/stty")"
fi
grep -qE '(^|[ ;])echo( |$)' "$work/stty" ||
  fail "expected echo restored; stty -a said: $(cat "$work/stty")"
# The shell works the sum out, so only its answer shows TERMINAL-42, not the typed command.
# shellcheck disable=SC2016
tm send-keys -t "$session" 'echo TERMINAL-$((40+2))' Enter
wait_for "TERMINAL-42" "the shell to run a command on the terminal afterwards" 10

# The data-drive question is a selection prompt whose letters the arrows and function keys
# stand for: Right arrow is "M" and F10 is "D". An installation whose INIT.DAT names drive
# Q: and whose airport file sits on the one drive the key stands for starts only when that
# key arrives whole; split into its escape sequence it would pick "C" (Right is ESC [ C) or
# nothing at all (F10 is ESC [ 2 1 ~), and the question would stay.
drive_key() {
  local key=$1 letter=$2 probe_session="drive-$1"
  local dir="$work/drive-$letter"
  mkdir -p "$dir/$letter"
  cp -R "$run/." "$dir/" 2>/dev/null || true
  rm -f "$dir"/*.IDX "$dir/exit"
  [ -f "$dir/AIRPORT.DAT" ] || : > "$dir/AIRPORT.DAT"
  mv "$dir/AIRPORT.DAT" "$dir/$letter/"
  [ -f "$dir/SKYPLOT.DAT" ] && mv "$dir/SKYPLOT.DAT" "$dir/$letter/"
  if [ -f "$dir/INIT.DAT" ]; then
    awk 'NR == 2 { printf "Q:\r\n"; next } { print }' "$dir/INIT.DAT" > "$dir/INIT.new"
    mv "$dir/INIT.new" "$dir/INIT.DAT"
  else
    fail "expected an INIT.DAT in the demo folder for the drive-question check"
  fi
  tm new-session -d -s "$probe_session" -x 80 -y 25 -c "$dir" \
    "exec env LC_ALL=$utf8_locale sh -c '\"$skyplot\"; echo EXIT=\$? > \"$dir/exit\"; exec sh'"
  session=$probe_session
  wait_for "Which drive are your data files on?" "the data-drive question for drive Q:"
  wait_for "ENTER SELECTION" "the selection prompt of the drive question"
  if [ "$key" = F10 ]; then
    tm send-keys -t "$session" F10
  else
    # F10 first: "D" holds nothing here, so the question comes again; then Right for "M".
    tm send-keys -t "$session" F10
    sleep 0.3
    tm send-keys -t "$session" "$key"
  fi
  wait_for "WELCOME TO SKYPLOT" "key $key to answer the drive question with $letter:" 10
  tm send-keys -t "$session" Enter
  wait_for "SKYPLOT  MAIN  MENU" "the main menu after the drive question"
  wait_for "ENTER SELECTION" "the selection prompt of the main menu"
  tm send-keys -t "$session" 8
  wait_for_file "$dir/exit" "the program to end after key 8"
  [ "$(cat "$dir/exit")" = "EXIT=0" ] || fail "expected exit status 0 after key 8"
  [ -s "$dir/$letter/INDEX1A.IDX" ] || fail "expected the airport index built on drive $letter:"
}
drive_key F10 D
drive_key Right M

# The PC colours on the terminal: an installation whose INIT.DAT asks for bright yellow (14) on
# blue (1) must show the main menu in curses' yellow on blue, never red (the PC counts blue
# first, curses red). With 16 colours bright yellow is colour 93; a terminal of 8 colours
# (TERM=screen) shows it as bold yellow (1 and 33).
colour_check() {
  local term=$1 fg_pattern=$2 what=$3
  local dir="$work/colours-$term"
  mkdir -p "$dir"
  cp -R "$run/." "$dir/"
  rm -f "$dir/exit"
  awk '{ line[NR] = $0 } END { for (i = 1; i < NR; ++i) print line[i]; printf " 14             1 \r\n" }' \
    "$dir/INIT.DAT" > "$dir/INIT.new" && mv "$dir/INIT.new" "$dir/INIT.DAT"
  tm new-session -d -s "colours-$term" -x 80 -y 25 -c "$dir" \
    "exec env TERM=$term LC_ALL=$utf8_locale sh -c '\"$skyplot\"; echo EXIT=\$? > \"$dir/exit\"; exec sh'"
  session="colours-$term"
  wait_for "Press <ENTER> to continue" "the pause for ENTER with TERM=$term"
  tm send-keys -t "$session" Enter
  wait_for "ENTER SELECTION" "the main menu with TERM=$term"
  local title
  title=$(tm capture-pane -p -e -t "$session" | sed -n 1p | cat -v)
  grep -qE "\^\[\[([0-9;]*;)?$fg_pattern(;[0-9;]*)?m" <<<"$title" ||
    fail "expected the title in $what with TERM=$term; the row was: $title"
  grep -qE '\^\[\[([0-9;]*;)?44(;[0-9;]*)?m' <<<"$title" ||
    fail "expected the title on blue (44) with TERM=$term; the row was: $title"
  tm send-keys -t "$session" 8
  wait_for_file "$dir/exit" "the program to end after key 8 with TERM=$term"
}
colour_check xterm-256color 93 "bright yellow (93)"
colour_check screen 33 "yellow (33, bold for bright)"

# Ctrl-C, Ctrl-\, SIGTERM and a hang-up end the program at once, at a menu, in a typed field,
# during a rebuild and in a new-entry loop, and the terminal is given back all the same:
# `stty -g` after the program is what it was before, and the shell's own screen is back in
# front of the program's. A rebuild cut short leaves both index files of their full length;
# an entry loop cut short leaves every record it stored whole.
big="$work/big"
mkdir -p "$big"
cp -R "$run/." "$big/"
if [ -f "$run/SKYPLOT.DAT" ] && [ -f "$run/INIT.DAT" ]; then
  # As many records as the limit allows, so that the rebuild lasts as long as it can.
  copies=$((32000 / ($(wc -c <"$run/SKYPLOT.DAT") / 43)))
  for _ in $(seq "$copies"); do cat "$run/SKYPLOT.DAT"; done >"$big/SKYPLOT.DAT"
  { printf ' 32000 \r\n'; tail -n +2 "$run/INIT.DAT"; } >"$big/INIT.DAT"
  rm -f "$big"/INDEX*.IDX
fi
# Even so a rebuild lasts milliseconds: on a loaded machine two looks at the screen often
# missed it altogether. This watcher reads the pane's output as it arrives (tmux pipe-pane)
# and sends the signal itself the moment the rebuild shows, then notes that it did.
# Usage: rebuild_watcher.py PID-FILE SIGNAL-NUMBER NOTE-FILE
watcher="$work/rebuild_watcher.py"
cat >"$watcher" <<'PYTHON'
import os, sys
pid_file, number, note = sys.argv[1], int(sys.argv[2]), sys.argv[3]
marks = (b"REBUILDING", b"Checking Record", b"SAVING")
seen = b""
while True:
    chunk = os.read(0, 65536)
    if not chunk:
        sys.exit(0)
    seen = seen[-32:] + chunk
    if any(mark in seen for mark in marks):
        with open(pid_file) as f:
            os.kill(int(f.read()), number)
        with open(note, "w") as f:
            f.write("signal %d sent during the rebuild\n" % number)
        break
while os.read(0, 65536):  # the rest, so that tmux never waits on the pipe
    pass
PYTHON
signal_trials=0
restored=0
stop_check() {
  local how=$1 place=$2 expected=$3
  local dir="$work/stop-$how-$place"
  mkdir -p "$dir"
  if [ "$place" = rebuild ]; then cp -R "$big/." "$dir/"; else cp -R "$run/." "$dir/"; fi
  local records_before
  records_before=$(wc -c <"$dir/SKYPLOT.DAT")
  rm -f "$dir/exit" "$dir/stty" "$dir/pid" "$dir/before" "$dir/after" "$dir/watched"
  # The shell traps the signals for itself only, so that it lives on to report; the program
  # gets them in their ordinary form.
  tm new-session -d -s "stop-$how-$place" -x 80 -y 25 -c "$dir" \
    "exec env LC_ALL=$utf8_locale sh -c 'trap true INT TERM HUP QUIT; stty -g > \"$dir/before\"; sh -c \"echo \\\$\\\$ > \\\"$dir/pid\\\"; exec \\\"$skyplot\\\"\"; echo EXIT=\$? > \"$dir/exit\"; stty -g > \"$dir/after\"; stty -a > \"$dir/stty\" 2>&1; exec sh'"
  session="stop-$how-$place"
  wait_for "Press <ENTER> to continue" "the welcome screen before $how" 60
  tm send-keys -t "$session" Enter
  wait_for "SKYPLOT  MAIN  MENU" "the main menu before $how"
  case $place in
    menu) ;;
    form)
      tm send-keys -t "$session" 5
      wait_for "AIRCRAFT" "the aircraft list and its number field before $how"
      ;;
    rebuild)
      # The watcher sends the signal the moment the rebuild shows: Ctrl-C and Ctrl-\ as the
      # SIGINT and SIGQUIT the terminal makes of them (the keys themselves are sent at the
      # other places).
      local number
      case $how in
        ctrl-c) number=$(kill -l INT) ;;
        ctrl-backslash) number=$(kill -l QUIT) ;;
        sigterm) number=$(kill -l TERM) ;;
        sighup) number=$(kill -l HUP) ;;
      esac
      tm send-keys -t "$session" 3
      wait_for "FILE EDIT MENU" "the file edit menu before $how"
      tm pipe-pane -t "$session" -o "exec python3 '$watcher' '$dir/pid' $number '$dir/watched'"
      tm send-keys -t "$session" 4
      wait_for_file "$dir/watched" "the rebuild to show on the terminal, for $how to be sent"
      ;;
    entry)
      # One waypoint stored by the entry loop, the next one's name half typed.
      tm send-keys -t "$session" 3
      wait_for "<9>......Return to main menu" "the file edit menu before $how"
      tm send-keys -t "$session" 1
      wait_for "type in the WAYPOINT name" "the name step before $how"
      tm send-keys -t "$session" "SIGNAL TEST" Enter
      wait_for "Enter the two letter STATE for the WAYPOINT" "the state step before $how"
      tm send-keys -t "$session" F10
      wait_for "<F10> if all correct" "the review before $how"
      tm send-keys -t "$session" F10
      wait_for "type in the WAYPOINT name" "the next empty form before $how"
      tm send-keys -t "$session" H A L F
      wait_cursor "23,10" "the next name half typed before $how"
      ;;
  esac
  if [ "$place" != rebuild ]; then
    case $how in
      ctrl-c) tm send-keys -t "$session" C-c ;;
      ctrl-backslash) tm send-keys -t "$session" 'C-\' ;;
      sigterm) kill -TERM "$(cat "$dir/pid")" ;;
      sighup) kill -HUP "$(cat "$dir/pid")" ;;
    esac
  fi
  wait_for_file "$dir/stty" "the program to end after $how $place"
  signal_trials=$((signal_trials + 1))
  [ "$(cat "$dir/exit")" = "EXIT=$expected" ] ||
    fail "expected exit status $expected after $how $place, got $(cat "$dir/exit")"
  [ "$(cat "$dir/after")" = "$(cat "$dir/before")" ] ||
    fail "expected the terminal modes given back after $how $place: stty -g was $(cat "$dir/before"), is $(cat "$dir/after")"
  ! pane | grep -qF "SKYPLOT" ||
    fail "expected the program's screen gone after $how $place (the terminal's own screen back)"
  if [ "$place" = entry ]; then
    # The stored record whole at the end of the file; the index files as long as before (the
    # entry loop saves them only at its end, so they may miss the new key, never be cut).
    [ "$(wc -c <"$dir/SKYPLOT.DAT")" -eq $((records_before + 43)) ] ||
      fail "expected SKYPLOT.DAT one record longer after $how in the entry loop"
    [ "$(tail -c 43 "$dir/SKYPLOT.DAT")" = "SIGNAL TEST$(printf '%32s' '')" ] ||
      fail "expected the stored waypoint whole at the end of SKYPLOT.DAT after $how"
    for index in INDEX1.IDX INDEX2.IDX; do
      [ "$(wc -c <"$dir/$index")" -eq "$(wc -c <"$run/$index")" ] ||
        fail "expected $index whole after $how in the entry loop"
    done
  fi
  if [ "$place" = rebuild ]; then
    for index in INDEX1.IDX INDEX2.IDX; do
      [ "$(wc -c <"$dir/$index")" -eq 64007 ] ||
        fail "expected $index whole (64007 bytes) after $how during the rebuild"
    done
  fi
  restored=$((restored + 1))
  tm kill-session -t "$session" >/dev/null 2>&1 || true
}
for place in menu form rebuild entry; do
  stop_check ctrl-c "$place" 130
  stop_check ctrl-backslash "$place" 131
  stop_check sigterm "$place" 143
  stop_check sighup "$place" 129
done
echo "real_terminal: signal trials $signal_trials, terminals restored $restored"

echo "real_terminal: passed (TERM inside tmux: $(tm show-options -gv default-terminal 2>/dev/null || echo '?'))"
