#!/usr/bin/env bash
# Peak memory (maximum resident set, /usr/bin/time -v) of every wirko-cli
# command on a generated coordinate list of 10^6 lines, as a multiple of the
# file's size; and on a file of empty lines, in bytes per line.
#
#   bench/compare_memory.sh [BUILD_DIR] [LINES]
set -euo pipefail

build=${1:-build}
lines=${2:-1000000}
cli=$build/src/cli/wirko-cli
[ -x "$cli" ] || { echo "wirko-cli not found in $build (build it first)" >&2; exit 2; }
[ -x /usr/bin/time ] || { echo "needs /usr/bin/time (package time)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/coords.txt
export LC_ALL=C
awk -v n="$lines" 'BEGIN {
  srand(2024)
  for (i = 1; i <= n; i++)
    printf "%7d %14.2f %14.2f %8.4f\r\n", i, 5500000 + rand() * 100000, 7400000 + rand() * 100000, rand() * 400
}' > "$file"
size=$(wc -c < "$file")

peak() { /usr/bin/time -v "$@" 2>&1 >/dev/null | awk '/Maximum resident/ {print $6}'; }

echo "$lines lines, $size bytes"
echo
printf '| %-50s | %9s | %7s |\n' command "peak MiB" "× file"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..52})" "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..9})"
while IFS= read -r args; do
  cp "$file" "$work/copy.txt"  # --in-place rewrites it
  kb=$(peak bash -c "$cli $args $work/copy.txt")
  awk -v a="$args" -v kb="$kb" -v s="$size" \
    'BEGIN { printf "| %-50s | %9.0f | %7.2f |\n", a, kb / 1024, kb * 1024 / s }'
done <<'COMMANDS'
mark duplicates
mark singles
mark empty
mark with 5501
mark duplicates --delete
mark duplicates --column 1
count 00
check xy
round --column 2 --decimals 4
dms --to-dms --decimal-column 4
godla --scheme 7
transform --from 8 --to 10
replace 5500 X
find-chars
sort
sort --numbers --remove-duplicates
sort --key 1:id --key 2:number:desc
arrange
expand-tabs
columns 1,3,2,4-
compute --column 2 --add 0.001
renumber --column 1 --start P1
renumber --column 1 --start P1 --lines 2:1000
round --column 2 --decimals 4 --in-place --backup
COMMANDS

# renumber with a map of every point of the list (the map's text and its
# table held whole, the list read a line at a time).
awk '{ print $1, "Q" $1 }' "$file" > "$work/map.txt"
kb=$(peak bash -c "$cli renumber --column 1 --map $work/map.txt $file")
awk -v kb="$kb" -v s="$size" -v m="$(wc -c < "$work/map.txt")" \
  'BEGIN { printf "| %-50s | %9.0f | %7.2f |\n", "renumber --map (a map of every point, " int(m / 1048576) " MiB)", kb / 1024, kb * 1024 / s }'

# Standard input from a pipe (no file to read twice: spilled to a temporary
# file beyond 8 MiB).
kb=$(peak bash -c "cat $file | $cli round --column 2 --decimals 4")
awk -v kb="$kb" -v s="$size" \
  'BEGIN { printf "| %-50s | %9.0f | %7.2f |\n", "round, from a pipe", kb / 1024, kb * 1024 / s }'

# A file of line breaks only: what each line costs, the program's own start-up
# memory included; `count` holds just the document, `mark empty` also the list
# of a million marked lines.
empty=$work/empty.txt
head -c "$lines" /dev/zero | tr '\0' '\n' > "$empty"
echo
for args in "count x" "mark empty"; do
  kb=$(peak bash -c "$cli $args $empty")
  awk -v a="$args" -v kb="$kb" -v n="$lines" \
    'BEGIN { printf "%d empty lines, %s: peak %.0f MiB, %.0f bytes a line\n", n, a, kb / 1024, kb * 1024 / n }'
done

# The same coordinates as one line of the list's size (no line break): every
# command changing a line holds at most the line and its changed form, and
# those that lengthen it (arrange, expand-tabs, replace) write it in pieces.
one=$work/one.txt
tr -d '\r\n' < "$file" > "$one"
tr ' ' '\t' < "$one" > "$work/one-tabs.txt"
size=$(wc -c < "$one")
echo
echo "one line of $size bytes"
echo
printf '| %-50s | %9s | %7s |\n' command "peak MiB" "× file"
printf '|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..52})" "$(printf -- '-%.0s' {1..11})" "$(printf -- '-%.0s' {1..9})"
while IFS= read -r args; do
  input=$one
  [ "$args" = expand-tabs ] && input=$work/one-tabs.txt
  kb=$(peak bash -c "$cli $args $input")
  awk -v a="$args" -v kb="$kb" -v s="$size" \
    'BEGIN { printf "| %-50s | %9.0f | %7.2f |\n", a, kb / 1024, kb * 1024 / s }'
done <<'COMMANDS'
count 00
round --column 2 --decimals 4
dms --to-dms --decimal-column 4
godla --scheme 7
transform --from 8 --to 10
replace ' ' '          '
find-chars
sort --numbers
arrange
arrange --tabs
expand-tabs
COMMANDS
