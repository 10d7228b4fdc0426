#!/usr/bin/env bash
# Builds SKYPLOT and starts it on the demo installation. The first run copies demo/ to
# demo-run/ (skyplot init --demo), where the program keeps its files; delete demo-run/ to
# start afresh.
set -euo pipefail
cd "$(dirname "$0")"
source tools/packages.sh
skyplot_require "${skyplot_build_packages[@]}"
echo "Building SKYPLOT (the first build takes a minute) ..."
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc 2>/dev/null || echo 2)" --target skyplot
if [ ! -d demo-run ]; then
  build/skyplot init --demo demo-run >/dev/null
fi
exec build/skyplot -C demo-run
