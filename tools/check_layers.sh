#!/usr/bin/env bash
# Holds the floors of the program's folders, header-only includes among them:
#   core/                          numbers, error codes, navigation; the standard library only
#   text/ files/                   number texts and templates; files: on core/ alone, never
#                                  each other
#   stores/                        facility record files with their indexes, saved routings;
#                                  on text/ and files/
#   exchange/                      data in and out (OurAirports, GPX, FPL, NMEA, csv); on
#                                  stores/ and below
#   commands/                      the commands without a screen; on exchange/, stores/ and
#                                  below, never terminal/ or shell/
#   terminal/                      screen, keys, console, curses; on text/ and files/
#   shell/                         ProgramState and the subsystems' state it holds,
#                                  prompts, error trap, settings
#   facilities/ flightplan/ aircraft/ init/
#                                  never each other (flightplan/ may use facilities/ for
#                                  the search)
#   app/                           the top: the command line, start-up, main menu, the loop,
#                                  main()
# Prints every include that runs against them and exits 1 if there is one.
set -uo pipefail
cd "$(dirname "$0")/.."

allowed() {  # allowed FROM_FILE INCLUDED_PATH -> 0 when the include runs downward
  local from=$1 inc=$2
  local layer=${from%%/*} target=${inc%%/*}
  case $target in
    core | text | files | stores | exchange | commands | terminal | shell | facilities | flightplan | aircraft | init | app) ;;
    *) return 0 ;;  # not one of our folders (a system or test header)
  esac
  local platform=0  # the floors every subsystem may use
  [[ $target == core || $target == text || $target == files || $target == terminal ||
    $target == stores ]] && platform=1
  case $layer in
    core) [[ $target == core ]] ;;
    text | files) [[ $target == core || $target == "$layer" ]] ;;
    stores) [[ $target == core || $target == text || $target == files || $target == stores ]] ;;
    exchange)
      [[ $target == core || $target == text || $target == files || $target == stores ||
        $target == exchange ]] ;;
    commands)
      [[ $target == core || $target == text || $target == files || $target == stores ||
        $target == exchange || $target == commands ]] ;;
    terminal) [[ $target == core || $target == text || $target == files || $target == terminal ]] ;;
    shell) [[ $platform == 1 || $target == shell ]] ;;
    facilities | aircraft | init)
      [[ $platform == 1 || $target == shell || $target == "$layer" ]] ;;
    flightplan)
      [[ $platform == 1 || $target == shell || $target == flightplan ||
        $target == facilities ]] ;;
    app) return 0 ;;
    *) return 0 ;;
  esac
}

status=0
while IFS= read -r file; do
  while IFS= read -r line; do
    number=${line%%:*}
    inc=$(sed -E 's/^[0-9]+:[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/' <<<"$line")
    if ! allowed "$file" "$inc"; then
      echo "$file:$number: includes \"$inc\" against the layers (see tools/check_layers.sh)"
      status=1
    fi
  done < <(grep -n -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "$file")
done < <(git ls-files --cached --others --exclude-standard -- \
  'core/*' 'text/*' 'files/*' 'stores/*' 'exchange/*' 'commands/*' 'terminal/*' 'shell/*' 'facilities/*' 'flightplan/*' 'aircraft/*' 'init/*' 'app/*' |
  grep -E '\.(h|cpp)$')
if ((status == 0)); then echo "layers: every include runs downward"; fi
exit $status
