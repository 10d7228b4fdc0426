#!/usr/bin/env bash
# The Debian package installed by apt as a user installs it, run from the system, and
# removed again leaving nothing of its own behind. Run as root, by CI on a machine of its
# own (it changes the system's packages).
#
# Usage: package_install.sh PATH-TO-skyplot_VERSION_ARCH.deb
set -euo pipefail
deb=$(realpath "${1:?usage: $0 PATH-TO-DEB}")
fail() {
  echo "package install: FAILED: $*" >&2
  exit 1
}
[ "$(id -u)" = 0 ] || fail "must run as root"
version=$(dpkg-deb --field "$deb" Version)
export DEBIAN_FRONTEND=noninteractive

apt-get install -y "$deb" || fail "apt-get install $deb"
[ "$(command -v skyplot)" = /usr/bin/skyplot ] || fail "skyplot is not /usr/bin/skyplot"
[ "$(env -i PATH=/usr/bin:/bin skyplot --version)" = "SKYPLOT (version $version)" ] ||
  fail "skyplot --version"
page=$(man -w skyplot) || {
  # A slimmed image may tell dpkg to leave man pages out.
  grep -rs path-exclude /etc/dpkg/dpkg.cfg.d/ >&2 || true
  fail "man -w skyplot finds no page"
}
[ "$page" = /usr/share/man/man1/skyplot.1.gz ] || fail "man -w skyplot gives $page"
files=$(dpkg -L skyplot)
grep -qx /usr/bin/skyplot <<<"$files" || fail "dpkg -L skyplot lists no /usr/bin/skyplot"

apt-get remove -y skyplot || fail "apt-get remove skyplot"
status=$(dpkg-query -W -f='${db:Status-Status}' skyplot 2>/dev/null || true)
[ "$status" != installed ] || fail "skyplot is still installed"
# What stays is only a folder other packages own too (/usr/share/man/man1).
while read -r path; do
  [ -e "$path" ] || [ -L "$path" ] || continue
  [ -d "$path" ] && [ ! -L "$path" ] && dpkg -S "$path" >/dev/null 2>&1 ||
    fail "$path is left behind"
done <<<"$files"
echo "package install: $(basename "$deb") installed, run and removed"
