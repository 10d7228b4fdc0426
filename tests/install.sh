#!/usr/bin/env bash
# `cmake --install` into a temporary prefix, then the installed program run from there with
# no path into the source tree: its help and version, a usage error, `init --demo` copying
# the installed demo (also after the whole prefix has moved), the planner started with -C in
# tmux on what init made, and the man page rendered by man without a warning.
#
# Usage: install.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD-FOLDER}")
work=$(mktemp -d "${TMPDIR:-/tmp}/skyplot-install.XXXXXX")
sock="$work/tmux.sock"
# The panes run their commands with /bin/sh: a user whose login shell is nologin, and
# who has no SHELL set (a CI account), would otherwise get panes that close at once.
tm() { SHELL=/bin/sh tmux -u -f /dev/null -S "$sock" "$@"; }
cleanup() {
  tm kill-server >/dev/null 2>&1 || true
  rm -rf "$work"
}
trap cleanup EXIT
fail() {
  echo "install: FAILED: $*" >&2
  exit 1
}

cmake --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
  { cat "$work/install.log" >&2; fail "cmake --install"; }
for file in bin/skyplot share/man/man1/skyplot.1.gz share/skyplot/demo/INIT.DAT \
  share/skyplot/demo/AIRPORT.DAT share/skyplot/demo/PDXSEA.FIL share/doc/skyplot/README.md \
  share/doc/skyplot/changelog.gz share/doc/skyplot/copyright; do
  [ -f "$work/prefix/$file" ] || fail "$file is not installed"
done
[ -x "$work/prefix/bin/skyplot" ] || fail "bin/skyplot is not executable"
[ ! -e "$work/prefix/share/skyplot/demo/.gitattributes" ] || fail "the demo's .gitattributes is installed"

# The installed demo is told apart from the sources' by one more line of its disclaimer.
printf 'INSTALLED COPY\r\n' >>"$work/prefix/share/skyplot/demo/DISCLAIM.ASC"
# Moved as a whole, the prefix still finds its demo.
mv "$work/prefix" "$work/moved"
prefix=$work/moved
mkdir "$work/home"
cd "$work/home"
# Nothing of the build or the sources on the way: a plain PATH and environment.
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" "$prefix/bin/skyplot" "$@"; }

# Into a file: grep -q stops at the first match, and under pipefail the help cut short by
# the closed pipe would fail the run.
run --help >"$work/help" || fail "--help"
grep -q 'Usage: skyplot' "$work/help" || fail "--help"
[ "$(run --version)" = "SKYPLOT (version 1.1)" ] || fail "--version"
set +e
run --no-such-option >/dev/null 2>"$work/err"
status=$?
set -e
[ "$status" = 2 ] || fail "an unknown option gave status $status, not 2"
grep -q "Run 'skyplot --help' for more" "$work/err" || fail "an unknown option gave no hint on stderr"

run init --demo pilot >/dev/null || fail "init --demo"
diff -r "$prefix/share/skyplot/demo" pilot >/dev/null ||
  fail "init --demo did not copy the installed demo: $(diff -rq "$prefix/share/skyplot/demo" pilot)"
run init --records 500 empty >/dev/null || fail "init"
# The nav log's PDF from the installed module, wherever the prefix is.
if [ -n "$(find "$prefix" -name skyplot-pdf.so)" ]; then
  run -C pilot navlog --from PDX --to SEA --date 2027-01-03 --format pdf -o "$work/nav.pdf" ||
    fail "navlog --format pdf"
  head -c 5 "$work/nav.pdf" | grep -q '%PDF-' || fail "navlog --format pdf wrote no PDF"
fi
[ "$(head -n 1 empty/INIT.DAT)" = $' 500 \r' ] || fail "init --records 500"

# The installed page renders without a warning.
man_err=$(MANWIDTH=80 man --warnings -l "$prefix/share/man/man1/skyplot.1.gz" 2>&1 >"$work/page")
[ -z "$man_err" ] || fail "man -l warns: $man_err"
for word in 'skyplot init' 'skyplot import' 'skyplot export' 'skyplot variation' \
  'EXIT STATUS' INIT.DAT INDEX1A.IDX; do
  grep -q -- "$word" "$work/page" || fail "the man page has no \"$word\""
done

# The planner on a terminal, in the installation -C names, from another folder.
utf8_locale=$(locale -a 2>/dev/null | grep -i -m1 -E '^c\.utf-?8$' || true)
unset TMUX
tm new-session -d -s install -x 80 -y 25 \
  "env -i PATH=/usr/bin:/bin TERM=xterm-256color LC_ALL=${utf8_locale:-C} \
   '$prefix/bin/skyplot' -C '$work/home/pilot'; echo \"exit status \$?\"; sleep 30"
wait_for() {
  local deadline=$((SECONDS + 20))
  until tm capture-pane -p -t install | grep -qF -- "$1"; do
    ((SECONDS < deadline)) || { tm capture-pane -p -t install >&2; fail "no \"$1\" on the screen"; }
    sleep 0.1
  done
}
wait_for "INSTALLED COPY"
tm send-keys -t install Enter
wait_for "SKYPLOT  MAIN  MENU"
tm send-keys -t install 8
wait_for "exit status 0"
echo "install: the installed program runs from $prefix"
