#!/usr/bin/env bash
# Makes the demo installation's facility files from the excerpt of the public airport data in
# data/ourairports (cut by tools/cut_ourairports_excerpt.py): `skyplot import` of the
# Pacific Northwest into a fresh installation with the demo's INIT.DAT, whose AIRPORT.DAT,
# SKYPLOT.DAT and four index files then replace the demo's. The test
# DemoDataTest.TheDemoIsAFreshImportOfItsExcerpt checks that the committed files are what this
# makes. The demo's saved routing (PDXSEA.FIL) holds SKYPLOT.DAT record numbers: after a new
# excerpt, check that it still names BTG and OLM.
#
# Usage: tools/make_demo.sh PATH-TO-SKYPLOT
set -euo pipefail
skyplot=$(realpath "${1:?usage: $0 PATH-TO-SKYPLOT}")
cd "$(dirname "$0")/.."
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp demo/INIT.DAT demo/PLANE.DAT demo/DISCLAIM.ASC "$work/"
: >"$work/AIRPORT.DAT"
: >"$work/SKYPLOT.DAT"
"$skyplot" import -C "$work" --state WA,OR,ID data/ourairports
for file in AIRPORT.DAT SKYPLOT.DAT INDEX1.IDX INDEX2.IDX INDEX1A.IDX INDEX2A.IDX; do
  cp "$work/$file" "demo/$file"
done
