#!/usr/bin/env bash
# The built program's command line, off a terminal: which arguments give which exit status,
# what goes to standard output and what to standard error, and that a command line it
# refuses writes nothing.
#
# Usage: command_line.sh PATH-TO-SKYPLOT
set -uo pipefail
skyplot=$(realpath "${1:?usage: $0 PATH-TO-SKYPLOT}")
# The sources' excerpt of the public airport data, for the import.
excerpt=$(realpath "$(dirname "$0")/../data/ourairports")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work" || exit 2
failures=0

# Whether FILE matches the extended regular expression (the file as one text, so "." spans
# lines); "" means the file must be empty.
matches() {
  if [ -z "$2" ]; then [ ! -s "$1" ]; else grep -Eqz -- "$2" "$1"; fi
}

# expect STATUS STDOUT-PATTERN STDERR-PATTERN ARGS...: the status exactly, each stream
# matching its pattern (see matches).
expect() {
  local status=$1 out_pattern=$2 err_pattern=$3
  shift 3
  "$skyplot" "$@" </dev/null >"$work/out" 2>"$work/err"
  local got=$?
  # A command line that cannot be read is told in one line.
  local one_line=1
  [ "$status" = 2 ] && [ "$(wc -l <"$work/err")" != 1 ] && one_line=0
  if [ "$got" != "$status" ] || ((one_line == 0)) ||
    ! matches "$work/out" "$out_pattern" ||
    ! matches "$work/err" "$err_pattern"; then
    echo "FAIL: skyplot $*: status $got (expected $status)"
    echo "  stdout (expected /$out_pattern/):"; sed 's/^/    /' "$work/out"
    echo "  stderr (expected /$err_pattern/):"; sed 's/^/    /' "$work/err"
    failures=$((failures + 1))
  fi
}

# Help and the version need no terminal and go to standard output.
expect 0 'Usage: skyplot .*-C DIR.*init' '' --help
expect 0 'Usage: skyplot' '' -h
# The version is the welcome screen's, one line.
expect 0 '^SKYPLOT \(version 1\.1\)' '' --version
[ "$(cat "$work/out")" = "SKYPLOT (version 1.1)" ] && [ "$(wc -l <"$work/out")" = 1 ] ||
  { echo "FAIL: --version printed more than its line"; failures=$((failures + 1)); }
expect 0 'Usage: init .*--demo.*--records N.*-C DIR' '' init --help

# What the parser cannot read: the reason and the usage on standard error, status 2.
expect 2 '' "^skyplot: .*--bogus\\. Run 'skyplot --help' for more" --bogus
expect 2 '' "^skyplot: .*extra-word\\. Run 'skyplot --help' for more" extra-word
expect 2 '' "^skyplot: .*-C.*Run 'skyplot --help'" -C
expect 2 '' "^skyplot init: .*--bogus\\. Run 'skyplot init --help' for more" init --bogus
expect 2 '' "^skyplot: .*: --bogus\\. Run 'skyplot --help' for more" --bogus init x
expect 2 '' 'name the new installation folder once' init
expect 2 '' 'name the new installation folder once' init -C a b
expect 2 '' "folder's name is empty\\. Run 'skyplot init --help'" init ""
expect 2 '' "^skyplot route import: .*: --bogus\\. Run 'skyplot route import --help' for more" route import --bogus
expect 2 '' "folder's name is empty" -C "" init
for records in 0 -1 32001 1.5 many; do
  expect 2 '' "--records.*Run 'skyplot init --help'" init --records "$records" "r$records"
done
[ -z "$(ls -A "$work" | grep -v -x -e out -e err)" ] ||
  { echo "FAIL: a refused command line left files: $(ls -A "$work")"; failures=$((failures + 1)); }

# The variation: the chart beside the model; the planner's choice of source is checked
# before anything else, from the option or from the environment.
expect 0 'Usage: variation .*LAT LON.*--date YYYY-MM-DD' '' variation --help
expect 0 'N 47-26\.9  W122-18\.7   chart  -20\.2   model  -14\.9 .*more than 2 degrees' '' \
  variation --date 2026-06-01 47269 122187
expect 2 '' 'pairs LAT LON' variation 47269
expect 1 '' 'covers 2025-01-01 to 2029-12-31, not 2030-01-01' variation --date 2030-01-01 47 122
expect 2 '' "--variation.*Run 'skyplot --help'" --variation magnetic
SKYPLOT_VARIATION=magnetic expect 2 '' "--variation: magnetic.*Run 'skyplot --help'" -C no-such-folder
SKYPLOT_VARIATION=wmm expect 1 '' 'no-such-folder is not a folder' -C no-such-folder

# Bad input: status 1 and a message naming it.
expect 1 '' 'no-such-folder is not a folder' -C no-such-folder
printf x >a-file
expect 1 '' 'a-file is a file, not a folder' init a-file

# init with DIR, with -C before or after the command's name, and the same folder twice.
expect 0 'A new installation in first' '' init first
expect 0 'A new installation in second' '' -C second init
expect 0 'A new installation in third' '' init -C third
expect 0 'A new installation in fourth' '' init -C fourth fourth
expect 0 'A copy of the demo installation in demo-copy' '' init --demo demo-copy
expect 1 '' 'first already holds an installation \(INIT\.DAT\)' init first
for dir in first second third fourth; do
  [ "$(head -c 6 "$dir/INIT.DAT")" = " 2000 " ] ||
    { echo "FAIL: $dir/INIT.DAT does not start with the default limit"; failures=$((failures + 1)); }
done
[ -s demo-copy/AIRPORT.DAT ] || { echo "FAIL: demo-copy has no airports"; failures=$((failures + 1)); }
expect 0 'A new installation in limited' '' init --records 32000 limited
expect 0 'A new installation in small' '' init --records 20 small
[ "$(head -c 7 limited/INIT.DAT)" = " 32000 " ] ||
  { echo "FAIL: --records 32000 is not the limit"; failures=$((failures + 1)); }

# export: its usage, what the parser refuses (2), bad input (1), and a route written whole.
if "$skyplot" --help | grep -q ' export'; then
  expect 0 'Usage: export .*--from DEP.*--to DEST.*--via ID,\.\.\..*--format gpx\|fpl\|nmea' '' export --help
  expect 2 '' "^skyplot export: --to is required\\. Run 'skyplot export --help' for more" export --from PDX
  expect 2 '' "kml not in.*Run 'skyplot export --help'" -C demo-copy export --from PDX --to SEA --format kml
  expect 1 '' '^skyplot: no airport XXX in AIRPORT\.DAT' -C demo-copy export --from XXX --to SEA
  expect 1 '' 'no-such-folder is not a folder' -C no-such-folder export --from PDX --to SEA
  expect 0 '' '' -C demo-copy export --from PDX --to SEA --format nmea -o route.nmea
  grep -q '^\$GPRTE,1,1,c,PDX-SEA,PDX,BTG,OLM,SEA\*' route.nmea ||
    { echo "FAIL: the demo's saved routing is not the exported route"; failures=$((failures + 1)); }
  # Empty names between the commas fly direct and take no following option as a waypoint.
  expect 0 '[$]GPRTE,1,1,c,PDX-SEA,PDX,SEA[*]' '' -C demo-copy export --from PDX --to SEA --via ,, --format nmea
  expect 2 '' '--via' -C demo-copy export --from PDX --to SEA --via BTG --via OLM
  expect 1 '' 'cannot be written' -C demo-copy export --from PDX --to SEA -o no-folder/route.gpx
  # The flight log as csv: a header and one line a leg; its options go with csv alone.
  expect 0 '^"Point","Latitude",.*"Drift","Leg minutes","Total minutes","Drift side"..'\
'"BATTLE GROUND BTG","45-44.9","122-35.5",[0-9]{3},[0-9]{3},[0-9]+,[0-9]+,"0:[0-9]{2}","0:[0-9]{2}",'\
'[0-9]+\.[0-9],[0-9]+\.[0-9],"270/015",[0-9]+,[0-9]+,[0-9]+,[0-9]+,"[LR]?"..' '' \
    -C demo-copy export --from PDX --to SEA --format csv --wind 270/15 --aircraft 1
  [ "$(wc -l <"$work/out")" = 4 ] ||
    { echo "FAIL: the csv of PDX-SEA is not a header and three legs"; failures=$((failures + 1)); }
  # Python's csv reader takes every number cell for a number, and the times for H:MM.
  python3 -c '
import csv, re, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
head = rows[0]
assert len(head) == 17 and all(len(r) == 17 for r in rows), rows
for r in rows[1:]:
    cell = dict(zip(head, r))
    for name in ("Magnetic course", "True course", "Leg distance", "Total distance", "Leg fuel",
                 "Total fuel", "Ground speed", "Drift", "Leg minutes", "Total minutes"):
        float(cell[name])
    for name in ("Leg time", "Total time"):
        h, m = re.fullmatch(r"(\d+):(\d\d)", cell[name]).groups()
    assert int(h) * 60 + int(m) == int(cell["Total minutes"]), cell
    assert re.fullmatch(r"\d{3}/\d{3}", cell["Wind"]) and cell["Drift side"] in ("", "L", "R"), cell
' "$work/out" || { echo "FAIL: the csv does not read as numbers"; failures=$((failures + 1)); }
  expect 0 '"BATTLE GROUND BTG",.*"270/015".*"OLYMPIA VORTAC OLM",.*"180/040".*"SEATTLE-TACOMA[A-Z ]* SEA",.*"000/005"' '' \
    -C demo-copy export --from PDX --to SEA --format csv --winds 270/15,180/40,000/5
  expect 2 '' '--wind excludes --winds' \
    -C demo-copy export --from PDX --to SEA --format csv --winds 270/15 --wind 270/15
  expect 1 '' '--winds gives 2 winds for a route of 3 legs' \
    -C demo-copy export --from PDX --to SEA --format csv --winds 270/15,180/40
  expect 2 '' "--wind: goes with --format csv only\\. Run 'skyplot export --help'" \
    -C demo-copy export --from PDX --to SEA --wind 270/15
  # A value that is none is a usage error naming its option, as in navlog; a list of winds
  # the route does not fit stays bad input (1).
  for bad in "--aircraft 0" "--wind 361/10" "--wind 27/15" "--winds 270/15,,"; do
    # shellcheck disable=SC2086
    expect 2 '' "^skyplot export: ${bad%% *}: .*Run 'skyplot export --help'" \
      -C demo-copy export --from PDX --to SEA --format csv $bad
  done
  expect 2 '' '--aircraft: "21": the aircraft table holds numbers 1 to 20' \
    -C demo-copy export --from PDX --to SEA --format csv --aircraft 21
  expect 2 '' "--variation.*Run 'skyplot export --help'" \
    -C demo-copy export --from PDX --to SEA --format csv --variation magnetic
  # The model's variation, by the option or the planner's variable, changes the magnetic
  # course alone (on a day the model covers; on others it is refused as the planner is).
  "$skyplot" -C demo-copy export --from PDX --to SEA --format csv >chart.csv
  for how in "--variation wmm" "SKYPLOT_VARIATION=wmm"; do
    if [ "$how" = "--variation wmm" ]; then
      "$skyplot" -C demo-copy export --from PDX --to SEA --format csv --variation wmm >model.csv 2>err.txt
    else
      SKYPLOT_VARIATION=wmm "$skyplot" -C demo-copy export --from PDX --to SEA --format csv >model.csv 2>err.txt
    fi
    status=$?
    if [ "$status" = 0 ]; then
      # Every cell but the fourth, the magnetic course, as with the chart; and that one not.
      cut=(python3 -c 'import csv, sys
for row in csv.reader(open(sys.argv[1], newline="")): print(row[:3] + row[4:])')
      [ "$("${cut[@]}" chart.csv)" = "$("${cut[@]}" model.csv)" ] && ! cmp -s chart.csv model.csv ||
        { echo "FAIL: $how changes more or less than the magnetic course"; failures=$((failures + 1)); }
    elif [ "$status" != 1 ] || ! grep -q 'covers 2025-01-01 to 2029-12-31' err.txt; then
      echo "FAIL: $how: status $status"; failures=$((failures + 1))
    fi
  done
  rm -f chart.csv model.csv err.txt
  # The variation at every leg's start of the demo's saved way back.
  expect 0 'PDX   N 45-35\.3  W122-35\.9   chart .*BTG .*OLM .*degrees apart' '' \
    -C demo-copy variation --route --from PDX --to SEA --date 2026-06-01
  [ "$(wc -l <"$work/out")" = 5 ] ||
    { echo "FAIL: variation --route PDX-SEA is not a heading and three legs"; failures=$((failures + 1)); }
  expect 2 '' "--route: needs --from and --to\\. Run 'skyplot variation --help'" -C demo-copy variation --route --from PDX
  expect 2 '' '--from requires --route' -C demo-copy variation --from PDX --to SEA
  expect 2 '' 'excludes --route' -C demo-copy variation --route --from PDX --to SEA 47 122
  expect 1 '' 'no airport XXX in AIRPORT\.DAT' -C demo-copy variation --route --from PDX --to XXX
  # winds: the demo's bulletin at 6500 ft. SEA a sixth of the way from 2722+05 to 2730-01:
  # 270 at 23.3 kt, +4 (by hand); GTF and MSO lie outside the demo's states.
  expect 0 '^BLI .*SEA   270/23  \+04' 'no waypoint or airport record for GTF MSO \(not used\)' \
    -C demo-copy winds --altitude 6500 --date 2027-01-03 --time 1500 demo-copy/WINDS.TXT
  expect 0 '^SEA-OLM   SEA   270/23  \+04' 'outside the bulletin.s FOR USE window' \
    -C demo-copy winds --altitude 6500 --from SEA --to PDX --via OLM,BTG --date 2027-01-04 demo-copy/WINDS.TXT
  expect 2 '' "--altitude is required\\. Run 'skyplot winds --help'" -C demo-copy winds demo-copy/WINDS.TXT
  expect 1 '' 'outside the table .*up to 39000 ft' -C demo-copy winds --altitude 40000 demo-copy/WINDS.TXT
  expect 2 '' '--winds-aloft requires --altitude' -C demo-copy --winds-aloft demo-copy/WINDS.TXT
  expect 2 '' '--winds-aloft requires --altitude' -C demo-copy navlog --from SEA --to PDX \
    --winds-aloft demo-copy/WINDS.TXT
  expect 2 '' '--wind excludes --winds-aloft' -C demo-copy export --from SEA --to PDX --format csv \
    --wind 270/10 --winds-aloft demo-copy/WINDS.TXT --altitude 6500
  [ ! -e no-folder ] || { echo "FAIL: a refused export left no-folder"; failures=$((failures + 1)); }
  # Saved routings: listed, and a route exported comes back as the routing it was.
  expect 0 'Usage: import .*--within NM.*--no-new-waypoints.*gpsbabel -i FORMAT' '' route import --help
  expect 2 '' "A subcommand is required" route
  # A mistyped option or command is named, not the required one it then left missing.
  for args in "navlog --frm PDX --to SEA" "export --form gpx --from PDX" "winds --altitud 6500 F" \
    "info --jsn" "variation --dte 2027-01-01"; do
    # shellcheck disable=SC2086
    set -- $args
    expect 2 '' "^skyplot $1: The following arguments? (was|were) not expected: $2[ .]" $args
  done
  expect 2 '' '^skyplot route: .*not expected: bogus x\. ' route bogus x
  # A date, time or altitude that cannot be read, or is no day, hour or height, is a
  # usage error naming the option, in every command that takes one.
  aloft=(-C demo-copy winds demo-copy/WINDS.TXT)
  for bad in "winds --time 2400" "winds --time 1260" "winds --time 930" "winds --date 2027-13-01" \
    "winds --date 2027-02-29" "winds --date 2027-1-01" "winds --altitude -500" \
    "winds --altitude 60001" "variation --date 2028-02-30" "variation --date 2027-00-10"; do
    set -- $bad
    where=(variation 47 122)
    [ "$1" = winds ] && where=("${aloft[@]}") && [ "$2" != --altitude ] && where+=(--altitude 6500)
    expect 2 '' "^skyplot $1: $2: .*Run 'skyplot $1 --help'" "${where[@]}" "$2" "$3"
  done
  expect 2 '' "^skyplot export: --altitude: .*-5" -C demo-copy export --from PDX --to SEA \
    --format csv --winds-aloft demo-copy/WINDS.TXT --altitude -5
  expect 2 '' "^skyplot: --altitude: .*70000" -C demo-copy --winds-aloft demo-copy/WINDS.TXT \
    --altitude 70000
  # The days and times that are: a leap day, the last minute of the day, a Z after it.
  expect 0 'SEA   [0-9]{3}/[0-9]{2}' 'the flight, 2028-02-29 2359Z, lies outside' "${aloft[@]}" \
    --altitude 6500 --date 2028-02-29 --time 2359Z
  expect 0 '^PDXSEA\.FIL: PDX to SEA, 2 waypoints' '' -C demo-copy route list
  expect 0 '' '' -C demo-copy export --from PDX --to SEA --format fpl -o pdx-sea.fpl
  expect 0 'holds this routing already' '' -C demo-copy route import pdx-sea.fpl
  expect 1 '' '^skyplot: route\.nmea: XML that does not parse.*nothing was written' \
    -C demo-copy route import route.nmea
  rm -f pdx-sea.fpl
fi

# import: its usage, what the parser refuses (2), bad input (1), and the excerpt imported
# into a new installation, once: the second run adds nothing.
if "$skyplot" --help | grep -q ' import'; then
  expect 0 'Usage: import .*--state LIST.*--box N,S,W,E.*--types LIST.*--navaids LIST.*--dry-run.*loses its last decimals' '' import --help
  expect 2 '' "FOLDER is required\\. Run 'skyplot import --help'" import
  expect 2 '' "--box.*Run 'skyplot import --help'" import --box 49,42,125 "$excerpt"
  expect 2 '' '--box.*northern edge lies south' import --box 42,49,125,111 "$excerpt"
  expect 2 '' '--state.*"WASH" is no two-letter' import --state WA,WASH "$excerpt"
  expect 2 '' '--types.*"airport" is none of' import --types airport "$excerpt"
  expect 2 '' '--navaids.*"ILS" is none of' import --navaids VOR,ILS "$excerpt"
  expect 1 '' 'no INIT\.DAT in' -C . import "$excerpt"
  expect 1 '' 'airports\.csv.*nothing was written' -C first import no-such-data
  expect 0 'AIRPORT\.DAT: [1-9][0-9]* records added.*SKYPLOT\.DAT: [1-9][0-9]* records added' '' -C first import "$excerpt"
  expect 0 'AIRPORT\.DAT: 0 records added.*SKYPLOT\.DAT: 0 records added' '' -C first import "$excerpt"
  expect 1 'airports.csv: [0-9]+ read' 'would hold .* more than the record limit of 20 .*raise the limit' -C small import "$excerpt"
  [ ! -e small/INDEX1.IDX ] && [ ! -s small/AIRPORT.DAT ] && [ ! -e small/SKYPLOT.LCK ] ||
    { echo "FAIL: an import past the limit wrote files"; failures=$((failures + 1)); }
  # A summary that cannot be written is said, though the import itself was done.
  "$skyplot" -C first import "$excerpt" </dev/null >/dev/full 2>"$work/err"
  got=$?
  if [ "$got" != 1 ] || ! grep -q 'summary could not be written' "$work/err"; then
    echo "FAIL: import to a full disk: status $got, stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
fi

# Help or the version that cannot be written (a full disk, a closed pipe) is no success: a
# script that saves them must not take an empty file for the text.
for args in --help --version "init --help" "variation --help" \
  "variation --date 2026-06-01 47269 122187" "init made-on-a-full-disk"; do
  # shellcheck disable=SC2086
  "$skyplot" $args </dev/null >/dev/full 2>"$work/err"
  got=$?
  if [ "$got" != 1 ] || ! grep -q 'could not be written to standard output' "$work/err"; then
    echo "FAIL: skyplot $args to a full disk: status $got, stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
done

# Every help fits an 80-column terminal.
for command in "" init export import variation navlog winds info route "route import" "route list"; do
  # shellcheck disable=SC2086
  wide=$("$skyplot" $command --help | awk 'length > 80' | head -1)
  [ -z "$wide" ] || { echo "FAIL: skyplot $command --help is wider than 80: $wide"; failures=$((failures + 1)); }
done

# navlog: each value it cannot read is a usage error naming its option (2); a route the
# installation cannot give, or an output that cannot be written, is one line and 1; fuel
# below the reserve is said on standard error with the sheet still printed (0).
if "$skyplot" --help | grep -q ' navlog'; then
  nav=(-C demo-copy navlog --from PDX --to SEA --date 2027-01-03)
  for bad in "--altitude -500" "--altitude 5o00" "--depart 2400" "--depart 1260" \
    "--fuel -1" "--fuel lots" "--taxi 1,5" "--reserve x" "--wind 361/10" "--winds 270/15,,"; do
    expect 2 '' "^skyplot navlog: ${bad%% *}: " "${nav[@]}" $bad
  done
  expect 2 '' '^skyplot navlog: --climb: ' "${nav[@]}" --altitude 5500 --climb 0/80/10
  expect 2 '' '^skyplot navlog: --descent: ' "${nav[@]}" --altitude 5500 --descent 500/0/7
  expect 2 '' '^skyplot navlog: --climb: needs --altitude' "${nav[@]}" --climb 500/80/10
  expect 2 '' '^skyplot navlog: --date: ' "${nav[@]}" --date 2027-02-30
  expect 2 '' '^skyplot navlog: --aircraft: ' "${nav[@]}" --aircraft 21
  expect 2 '' '^skyplot navlog: --winds: 2 winds for 3 legs' "${nav[@]}" --winds 270/15,280/20
  # One --winds a leg, as export takes them: the wind of every leg is --wind's.
  expect 2 '' '^skyplot navlog: --winds: 1 wind for 3 legs' "${nav[@]}" --winds 270/10
  expect 0 ',BTG,116\.6,.*,270/10,.*,OLM,.*,270/10,.*,SEA,.*,270/10,' '' "${nav[@]}" --wind 270/10 \
    --format csv
  # With an alternate, its leg's wind may be left to the destination's.
  expect 0 ',SEA,119\.9,,,,310/10,.*,BFI,118\.3,,,,310/10,' '' "${nav[@]}" \
    --alternate BFI --winds 270/15,280/20,310/10 --format csv
  expect 0 ',BFI,118\.3,,,,090/05,' '' "${nav[@]}" --alternate BFI \
    --winds 270/15,280/20,310/10,090/05 --format csv
  expect 2 '' '^skyplot navlog: --winds: 2 winds for 4 legs' "${nav[@]}" --alternate BFI \
    --winds 270/15,280/20
  expect 1 '' '^skyplot: no airport XXX in AIRPORT\.DAT' -C demo-copy navlog --from XXX --to SEA
  expect 1 '' 'cannot be written' "${nav[@]}" -o no-folder/navlog.txt
  [ ! -e no-folder ] || { echo "FAIL: navlog made a folder"; failures=$((failures + 1)); }
  expect 0 '^checkpoint,ident,freq,vor,altitude,alt_rule,wind,tc,wca,th,var,mc,mh,leg_dist,rem_dist,gs,leg_time,total_time,eta,leg_fuel,rem_fuel[[:space:]]+BATTLE GROUND,BTG,116\.6,' '' \
    "${nav[@]}" --format csv
  # 10 gallons for 8.5 burnt and a reserve of 4.3 (30 minutes at 8.5 gph): short, said, and still printed.
  expect 0 'FUEL BELOW RESERVE' '^FUEL BELOW RESERVE: margin -[0-9.]+ gals' "${nav[@]}" --fuel 10
  # The PDF: its paper, the column heads on every page, and every figure of the csv on
  # the page (read back by poppler's pdftotext, a reader we did not write).
  if command -v pdftotext >/dev/null && [ -e "$(dirname "$skyplot")/skyplot-pdf.so" ]; then
    long=(--via "$(printf 'BTG,OLM,%.0s' $(seq 14))BTG" --alternate BFI --wind 300/25
      --altitude 6500 --climb 700/75/11 --descent 500/110/7 --depart 2330 --fuel 300)
    for paper in "letter 612 x 792" "a4 595.28 x 841.89" "a5 419.53 x 595.28" "kneeboard 396 x 612"; do
      set -- $paper
      expect 0 '' '' "${nav[@]}" "${long[@]}" --format pdf --paper "$1" -o "nav-$1.pdf"
      pdfinfo "nav-$1.pdf" | grep -q "Page size: *$2 x $4 pts" ||
        { echo "FAIL: nav-$1.pdf: $(pdfinfo "nav-$1.pdf" | grep 'Page size')"; failures=$((failures + 1)); }
    done
    "$skyplot" "${nav[@]}" "${long[@]}" --format csv >nav.csv
    pdftotext -layout nav-kneeboard.pdf nav.txt
    python3 - nav.csv nav.txt <<'PY' || failures=$((failures + 1))
import csv, re, sys
rows = list(csv.reader(open(sys.argv[1], newline="")))
pages = open(sys.argv[2]).read().split("\f")
text = "\n".join(pages)
words = set(re.findall(r"[^\s]+", text))
# Every number of a leg's row from the altitude on, and every quantity of the fuel block.
missing = sorted({cell for row in rows[1:] for cell in (row[4:] if len(row) > 2 else row[1:])
                  if re.fullmatch(r"[-+]?[0-9][0-9.:/]*[EW]?", cell) and cell not in words})
heads = sum(1 for page in pages if "CHECKPOINT" in page)
full = [page for page in pages if page.strip()]
if missing or heads != len(full) or len(full) < 2:
    print(f"FAIL: the PDF lacks {missing[:10]}; column heads on {heads} of {len(full)} pages")
    sys.exit(1)
PY
    rm -f nav-*.pdf nav.csv nav.txt
    # Never a PDF onto a terminal (script(1) gives the command one).
    if command -v script >/dev/null; then
      script -qec "$(printf '%q ' "$skyplot" "${nav[@]}" --format pdf)" /dev/null >tty.txt 2>&1
      grep -q 'navlog: --format: pdf wants -o FILE' tty.txt && ! grep -q '%PDF' tty.txt ||
        { echo "FAIL: a PDF onto a terminal: $(head -c 200 tty.txt)"; failures=$((failures + 1)); }
      rm -f tty.txt
    fi
    # One sheet a run, run after run: the drawing libraries' threads and caches must never
    # end the program (fontconfig's release once aborted one run in ten).
    for run in $(seq 30); do
      "$skyplot" "${nav[@]}" --format pdf -o nav-again.pdf 2>nav-again.err ||
        { echo "FAIL: run $run of navlog --format pdf: $(tail -n 1 nav-again.err)"
          failures=$((failures + 1)); break; }
    done
    rm -f nav-again.pdf nav-again.err
  fi
  # With the facility database an import wrote: the VOR settings, FROM a VOR at the leg's
  # start (its true course less the VOR's slaved variation, east positive, as SQLite reads
  # the database), and the airport's every runway.
  if [ -s first/DETAILS.DB ]; then
    "$skyplot" -C first navlog --from SEA --to PDX --via BTG --date 2027-01-03 --format csv >vor.csv
    python3 - vor.csv first/DETAILS.DB <<'PY' || failures=$((failures + 1))
import csv, sqlite3, sys
rows = {r["ident"]: r for r in csv.DictReader(open(sys.argv[1], newline="")) if r.get("ident")}
db = sqlite3.connect(sys.argv[2])
slaved = dict(db.execute("select f.ident, n.slaved_variation from navaid n join facility f"
                         " on f.kind = n.kind and f.record = n.record where f.ident = 'BTG'"))
want = "FROM BTG %03d" % ((int(rows["PDX"]["tc"]) - round(slaved["BTG"])) % 360)
if rows["PDX"]["vor"] != want:
    print(f"FAIL: the leg from BTG to PDX sets {rows['PDX']['vor']!r}, not {want!r}")
    sys.exit(1)
PY
    expect 0 'DATA facility database of .*RWY 16C/34C [0-9]+ ft, 16L/34R' '' \
      -C first navlog --from SEA --to PDX --via BTG --date 2027-01-03
    rm -f vor.csv
    # The airports' blocks (a dozen frequencies at Portland) whole on every paper: each line
    # of the text sheet's header and blocks is on the PDF page as pdftotext reads it back.
    if command -v pdftotext >/dev/null && [ -e "$(dirname "$skyplot")/skyplot-pdf.so" ]; then
      blocks=(-C first navlog --from SEA --to PDX --via BTG --alternate BFI --date 2027-01-03)
      "$skyplot" "${blocks[@]}" >blocks.txt
      for paper in letter a4 a5 kneeboard; do
        "$skyplot" "${blocks[@]}" --format pdf --paper "$paper" -o blocks.pdf &&
          pdftotext -layout blocks.pdf "blocks-$paper.txt"
      done
      python3 - blocks.txt blocks-letter.txt blocks-a4.txt blocks-a5.txt blocks-kneeboard.txt \
        <<'PY' || failures=$((failures + 1))
import re, sys
squeeze = lambda text: re.sub(r"\s+", " ", text).strip()
sheet = open(sys.argv[1], encoding="utf-8").read().split("\n")
heads = next(i for i, l in enumerate(sheet) if l.startswith("CHECKPOINT"))
lines = [squeeze(l) for l in sheet[1:heads] if l.strip()]
bad = []
for name in sys.argv[2:]:
    page = " " + squeeze(open(name, encoding="utf-8").read()) + " "
    bad += [f"{name}: {l!r}" for l in lines if " " + l + " " not in page]
if bad or len(lines) < 12:
    print("FAIL: the PDF cuts the sheet's lines:", bad[:4], len(lines))
    sys.exit(1)
PY
      rm -f blocks.txt blocks.pdf blocks-*.txt
    fi
  fi
  # The aircraft's profile gives the fuel on board, the taxi fuel and the reserve; an option
  # overrides it; a damaged profile is named with its line and nothing is printed.
  printf '["CESSNA 172S"]\nusable_fuel = 53\ntaxi_fuel = 1.5\nreserve_minutes = 45\n' >demo-copy/AIRCRAFT.TOML
  expect 0 'taxi,1\.5.*reserve,6\.4.*on_board,53\.0' '' "${nav[@]}" --format csv
  expect 0 'taxi,1\.5.*on_board,20\.0' '' "${nav[@]}" --format csv --fuel 20
  printf '["CESSNA 172S"]\nusable_fuel = 53\nreserve = 45\n' >demo-copy/AIRCRAFT.TOML
  expect 1 '' '^skyplot: AIRCRAFT\.TOML:3: unknown key "reserve"' "${nav[@]}"
  rm demo-copy/AIRCRAFT.TOML
fi

# The planner itself still wants a terminal, and says so.
expect 1 '' 'must be started on a terminal' -C first

# An installation the user may not read is said to be so, before the screen is taken, by
# the planner and the commands alike (run as nobody where the test runs as root, whom no
# mode keeps out).
"$skyplot" init locked >/dev/null && mkdir -p locked-deeper/inner && chmod 711 "$work"
if [ "$(id -u)" = 0 ]; then
  chmod 700 locked locked-deeper
  as=(runuser -u nobody --)
else
  chmod 000 locked locked-deeper
  as=()
fi
for args in "-C locked" "-C locked-deeper/inner" "-C locked import $excerpt" \
  "-C locked export --from PDX --to SEA"; do
  # shellcheck disable=SC2086
  "${as[@]}" "$skyplot" $args </dev/null >"$work/out" 2>"$work/err"
  got=$?
  if [ "$got" != 1 ] || ! grep -q 'cannot be read.*Permission denied' "$work/err"; then
    echo "FAIL: skyplot $args unreadable: status $got, stderr: $(cat "$work/err")"
    failures=$((failures + 1))
  fi
done
chmod 700 locked locked-deeper

if [ "$failures" -ne 0 ]; then
  echo "command_line: $failures failed"
  exit 1
fi
echo "command_line: every case passed"
