#!/usr/bin/env bash
# The Debian package built by cpack from a Release build folder, and checked: its control
# fields, its contents, lintian (no error, no warning but the accepted ones the README
# names), the machine-readable copyright against the sources and LICENSE, and the unpacked
# program run from the unpacked tree: --version, `init --demo` from the unpacked demo, and
# the man page rendered without a warning. Leaves skyplot_VERSION_ARCH.deb in the folder.
#
# Usage: package.sh BUILD-FOLDER
set -euo pipefail
build=$(realpath "${1:?usage: $0 BUILD-FOLDER}")
sources=$(realpath "$(dirname "$0")/..")
work=$(mktemp -d "${TMPDIR:-/tmp}/skyplot-package.XXXXXX")
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package: FAILED: $*" >&2
  exit 1
}

# lintian's warnings accepted on the package (none at present); the README names the same.
accepted_warnings=()

# What the package must say, read from the sources rather than from what cpack made.
version=$(sed -n 's/^project(skyplot VERSION \([0-9.]*\) .*/\1/p' "$sources/CMakeLists.txt")
[ -n "$version" ] || fail "no project(skyplot VERSION ...) in CMakeLists.txt"
arch=$(dpkg --print-architecture)
deb=$build/skyplot_${version}_${arch}.deb

rm -f "$build"/skyplot_*.deb
(cd "$build" && cpack -G DEB) >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log" >&2; fail "cpack"; }
[ -f "$deb" ] || fail "cpack made no $(basename "$deb"): $(ls "$build"/*.deb 2>/dev/null)"

field() { dpkg-deb --field "$deb" "$1"; }
[ "$(field Package)" = skyplot ] || fail "Package: $(field Package)"
[ "$(field Version)" = "$version" ] || fail "Version: $(field Version), not $version"
[ "$(field Architecture)" = "$arch" ] || fail "Architecture: $(field Architecture)"
[ "$(field Section)" = misc ] || fail "Section: $(field Section)"
[[ $(field Maintainer) == "The SKYPLOT developers <"*">" ]] || fail "Maintainer: $(field Maintainer)"
# dpkg-shlibdeps ran: the C library and curses come from what the binary links.
depends=$(field Depends)
for library in libc6 libncursesw6; do
  [[ ", $depends," == *", $library "* ]] || fail "Depends: $depends has no $library"
done
# A synopsis, then an extended description of several lines.
description=$(field Description)
[ "$(wc -l <<<"$description")" -ge 3 ] || fail "Description: $description"

dpkg-deb --contents "$deb" >"$work/contents"
for file in usr/bin/skyplot usr/share/man/man1/skyplot.1.gz usr/share/skyplot/demo/INIT.DAT \
  usr/share/skyplot/demo/AIRPORT.DAT usr/share/doc/skyplot/README.md \
  usr/share/doc/skyplot/changelog.gz usr/share/doc/skyplot/copyright; do
  grep -q " \./$file\$" "$work/contents" || fail "the package has no /$file"
done
awk '$2 != "root/root" || $6 !~ /^\.\/usr\// { print; bad = 1 } END { exit bad }' \
  "$work/contents" >&2 || fail "entries not owned by root or outside /usr"

lintian --fail-on none "$deb" >"$work/lintian" 2>&1 || { cat "$work/lintian" >&2; fail "lintian did not run"; }
cat "$work/lintian"
while read -r level _ tag _; do
  case $level in
    E:) fail "lintian error $tag" ;;
    W:) [[ " ${accepted_warnings[*]} " == *" $tag "* ]] || fail "lintian warning $tag" ;;
  esac
done <"$work/lintian"

root=$work/root
dpkg-deb -x "$deb" "$root"

# The machine-readable copyright: its paragraphs well-formed, every Files pattern naming
# files of the sources, the Expat text LICENSE's own.
python3 - "$root/usr/share/doc/skyplot/copyright" "$sources" <<'EOF' || fail "copyright"
import glob, os, re, sys
text = open(sys.argv[1], encoding="utf-8").read()
sources = sys.argv[2]
paragraphs = []
for block in text.strip("\n").split("\n\n"):
    fields, name = {}, None
    for line in block.split("\n"):
        if line.startswith(" ") and name:
            fields[name] += "\n" + line[1:]
        else:
            m = re.fullmatch(r"([A-Za-z-]+):\s?(.*)", line)
            assert m, f"not a field: {line!r}"
            name = m.group(1)
            assert name not in fields, f"{name} twice in a paragraph"
            fields[name] = m.group(2)
    paragraphs.append(fields)
header, rest = paragraphs[0], paragraphs[1:]
assert header.get("Format") == "https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/", header
licences = {p["License"].split("\n")[0]: p for p in rest if "Files" not in p}
files = [p for p in rest if "Files" in p]
assert files and files[0]["Files"] == "*", "the first Files paragraph is not *"
assert "The SKYPLOT developers" in files[0]["Copyright"], files[0]
for p in files:
    assert "Copyright" in p and "License" in p, p
    short, *body = p["License"].split("\n")
    assert body or short in licences, f"licence {short} has no text"
    for pattern in p["Files"].split():
        if pattern != "*":
            assert glob.glob(os.path.join(sources, pattern)), f"{pattern} names no file"
def words(s):
    return " ".join(w for w in s.split() if w != ".")
licence = open(os.path.join(sources, "LICENSE"), encoding="utf-8").read()
expat = "\n".join(licences["Expat"]["License"].split("\n")[1:])
assert words(expat) == words(licence[licence.index("Permission"):]), "the Expat text is not LICENSE's"
EOF

# The unpacked program, with nothing of the build or the sources on the way. The unpacked
# demo is told apart from the sources' by one more line of its disclaimer.
printf 'UNPACKED COPY\r\n' >>"$root/usr/share/skyplot/demo/DISCLAIM.ASC"
mkdir "$work/home"
cd "$work/home"
run() { env -i PATH=/usr/bin:/bin HOME="$work/home" "$root/usr/bin/skyplot" "$@"; }
[ "$(run --version)" = "SKYPLOT (version $version)" ] || fail "--version: $(run --version)"
run init --demo pilot >/dev/null || fail "init --demo"
diff -r "$root/usr/share/skyplot/demo" pilot >/dev/null ||
  fail "init --demo did not copy the unpacked demo: $(diff -rq "$root/usr/share/skyplot/demo" pilot)"

man_err=$(MANWIDTH=80 man --warnings -l "$root/usr/share/man/man1/skyplot.1.gz" 2>&1 >"$work/page")
[ -z "$man_err" ] || fail "man -l warns: $man_err"
grep -q 'skyplot init' "$work/page" || fail "the man page does not render"
grep -q "SKYPLOT $version" "$work/page" || fail "the man page's footer has no version $version"
echo "package: $(basename "$deb") ($(stat -c %s "$deb") bytes) checked"
