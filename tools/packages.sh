# The Debian packages SKYPLOT's commands need, and the check that names the missing ones.
# Sourced by demo.sh, check.sh and .ci/run; README.md's package line is the same list.

# What building and running the planner needs (demo.sh).
skyplot_build_packages=(cmake g++ make libncurses-dev libcli11-dev libpugixml-dev libcsv-dev
  libsqlite3-dev nlohmann-json3-dev nettle-dev libtomlplusplus-dev libcairo2-dev libpango1.0-dev
  fonts-dejavu-core)
# What ./check.sh needs besides: the tests, the benchmarks, the clang and fuzz builds, the
# terminal test, the man page check, the cross-check of the magnetic model, the export
# tests' reader and the locales they run in, the Debian package's dependencies
# (dpkg-shlibdeps) and its check, the nav log PDF's reader.
skyplot_test_packages=(libgtest-dev libgmock-dev libbenchmark-dev clang clang-format tmux
  libgeographiclib-dev python3 man-db groff-base gpsbabel locales dpkg-dev file lintian
  poppler-utils)

# The libFuzzer runtime of the clang that is installed (of the one apt would install when
# none is): libclang-rt-NN-dev for clang NN.
skyplot_clang_runtime() {
  local major=""
  if command -v clang++ >/dev/null 2>&1; then
    major=$(clang++ -dumpversion 2>/dev/null | cut -d. -f1)
  elif command -v apt-cache >/dev/null 2>&1; then
    major=$(apt-cache depends clang 2>/dev/null | sed -n 's/.*Depends: clang-\([0-9][0-9]*\)$/\1/p' | head -n1)
  fi
  [ -n "$major" ] && echo "libclang-rt-$major-dev"
}

# The packages of the arguments that are not installed, one a line.
skyplot_missing_packages() {
  local pkg
  for pkg in "$@"; do
    dpkg-query -W -f='${db:Status-Status}' "$pkg" 2>/dev/null | grep -qx installed || echo "$pkg"
  done
}

# Exits with one line naming every missing package and the command that installs them, when
# any of the arguments is missing. Off Debian (no dpkg) there is nothing to look at, and the
# build says what it lacks.
skyplot_require() {
  command -v dpkg-query >/dev/null 2>&1 || return 0
  local missing
  missing=$(skyplot_missing_packages "$@" | tr '\n' ' ' | sed 's/ $//')
  [ -z "$missing" ] && return 0
  local sudo="sudo "
  [ "$(id -u)" = 0 ] && sudo=""
  echo "Missing packages: $missing; install them with: ${sudo}apt-get install -y $missing" >&2
  exit 1
}
