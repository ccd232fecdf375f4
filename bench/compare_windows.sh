#!/usr/bin/env bash
# Runs every wirko-cli command on generated survey files (CR LF breaks,
# Windows-1250 letters, tabulators, repeated and empty lines) with the Linux
# program and with the Windows one under Wine, and checks that standard
# output, the exit status and a file rewritten in place are byte for byte the
# same. Exits 1 when any differs.
#
#   bench/compare_windows.sh [BUILD_DIR] [WINDOWS_BUILD_DIR] [LINES]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
winbuild=${2:-build-win}
lines=${3:-1000000}
cli=$build/src/cli/wirko-cli
exe=$winbuild/src/cli/wirko-cli.exe
[ -x "$cli" ] || { echo "wirko-cli not found in $build (build it first)" >&2; exit 2; }
[ -f "$exe" ] || { echo "wirko-cli.exe not found in $winbuild (build it first)" >&2; exit 2; }
export WINEPREFIX=${WINEPREFIX:-$PWD/$winbuild/wine-prefix} WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
export LC_ALL=C

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
wineserver -p 2>/dev/null || true  # (already running: fine)
# Wine's own services start with the first program and live as long as the
# server: started here, they hold no test's output open (which would keep
# a test program's listing of its cases waiting until its timeout).
timeout 120 wine cmd.exe /c exit </dev/null >/dev/null 2>&1 || true

# A coordinate list: number, X, Y, code; one line in ten a repeat, one in 50
# empty, some codes with Polish letters (Windows-1250), some tabulators.
awk -v n="$lines" 'BEGIN {
  srand(2026)
  for (i = 1; i <= n; i++) {
    if (i > 1 && rand() < 0.1) line = prev[int(rand() * 100)]
    else if (rand() < 0.02) line = ""
    else line = sprintf("%d%s%.2f  %.2f %s", int(rand() * 5000000), rand() < 0.1 ? "\t" : " ",
                        5500000 + rand() * 100000, 7400000 + rand() * 100000,
                        rand() < 0.05 ? "s\271up" : "P" int(rand() * 100))
    prev[i % 100] = line
    printf "%s\r\n", line
  }
}' > "$work/xy.txt"
# Angles in grads with a column of minutes, for the angle tools and checks.
awk -v n="$lines" 'BEGIN {
  srand(7)
  for (i = 1; i <= n; i++) printf "%d %d %.4f %.4f\r\n", i, i + 1, rand() * 400, rand() * 100
}' > "$work/katy.txt"

commands=(
  "check xy @xy" "check katy @katy" "check dlugosci @katy" "check azymuty @katy"
  "mark duplicates @xy" "mark singles @xy" "mark empty @xy" "mark with 55 @xy" "mark without 55 @xy"
  "mark duplicates --delete @xy" "mark with ł --delete @xy"
  "count 00 @xy" "count ąłu @xy"
  "transform --list" "transform --from 8 --to 10 --x-column 2 @xy"
  "dms --to-dms --decimal-column 3 @katy" "dms --to-decimal --degrees-column 2 @katy"
  "round --column 2 --decimals 1 @xy" "godla --x-column 2 @xy" "godla --scheme 2 --scale 500 --x-column 2 @xy"
  "replace ' P' ' Ż' @xy" "replace 55 '' --whole-words @xy"
  "find-chars @xy" "find-chars --list ' P' --in-list @xy"
  "sort @xy" "sort --descending --remove-duplicates @xy" "sort --numbers @xy" "sort --lines 10:5000 @xy"
  "arrange @xy" "arrange --tabs --count 2 @xy" "arrange --right --width 20 @xy" "expand-tabs @xy"
  "columns 1,3,2,4- @xy" "columns 2- --separator ';' @xy"
  "compute --column 2 --multiply 0.5 @xy" "compute --column 3 --add -0.005 --result-column 2 @xy"
  "renumber --column 1 --start P001 @xy" "renumber --column 1 --map @map @xy"
)
# Every tenth point number of the list given a new one.
awk 'NF > 1 && !seen[$1]++ && NR % 10 == 0 { print $1, "N" NR }' "$work/xy.txt" > "$work/map.txt"

differ=0
run_both() {  # label, then arguments for eval with $f standing for the file
  local label=$1 args=$2 sl sw
  set +e
  eval "\"$cli\" $args" > "$work/linux.out" 2>/dev/null; sl=$?
  eval "LC_ALL=C.UTF-8 wine \"$exe\" $args" > "$work/windows.out" 2>/dev/null; sw=$?
  set -e
  if [ "$sl" = "$sw" ] && cmp -s "$work/linux.out" "$work/windows.out"; then
    printf 'same       %s (exit %s, %s bytes)\n' "$label" "$sl" "$(wc -c < "$work/linux.out")"
  else
    printf 'DIFFERENT  %s (exit %s / %s)\n' "$label" "$sl" "$sw"
    differ=1
  fi
}

echo "$lines lines, $(wc -c < "$work/xy.txt") and $(wc -c < "$work/katy.txt") bytes"
for c in "${commands[@]}"; do
  args=${c//@xy/\"\$work/xy.txt\"}
  args=${args//@katy/\"\$work/katy.txt\"}
  args=${args//@map/\"\$work/map.txt\"}
  run_both "$c" "$args"
done
# Standard input to standard output, and a file rewritten in place with a backup.
run_both "round (standard input)" "round --column 2 --decimals 1 < \"\$work/xy.txt\""
for c in "round --column 2 --decimals 3" "sort --numbers --remove-duplicates" "replace ' P' ' Ż'"; do
  cp "$work/xy.txt" "$work/linux.txt"
  cp "$work/xy.txt" "$work/windows.txt"
  set +e
  eval "\"$cli\" $c --in-place --backup \"\$work/linux.txt\"" 2>/dev/null; sl=$?
  eval "LC_ALL=C.UTF-8 wine \"$exe\" $c --in-place --backup \"\$work/windows.txt\"" 2>/dev/null; sw=$?
  set -e
  if [ "$sl" = "$sw" ] && cmp -s "$work/linux.txt" "$work/windows.txt" &&
     cmp -s "$work/linux.txt.bak" "$work/windows.txt.bak"; then
    echo "same       $c --in-place --backup"
  else
    echo "DIFFERENT  $c --in-place --backup (exit $sl / $sw)"
    differ=1
  fi
done
wineserver -k || true
exit $differ
