#!/usr/bin/env bash
# Times wirko-cli replace and find-chars against the standard tools doing the
# same job on a generated coordinate list of LINES lines (10^6 unless given,
# about 40 bytes a line): replace against sed, find-chars against grep.
#
#   [ROUNDS=N] bench/compare_search.sh [BUILD_DIR] [LINES]
set -euo pipefail

source "$(dirname "$0")/compare_common.sh" "$@"

coords=$work/coords.txt
digits=$work/digits.txt
export LC_ALL=C

# Every line ends with the point code " P"; the second file holds only digits,
# points and blanks but for one stray letter on its last line.
awk -v n="$lines" 'BEGIN {
  srand(2024)
  for (i = 1; i <= n; i++)
    printf "%7d %14.2f %14.2f  P\n", i, 5500000 + rand() * 100000, 7400000 + rand() * 100000
}' > "$coords"
awk -v n="$lines" 'BEGIN {
  srand(2025)
  for (i = 1; i < n; i++)
    printf "%7d %14.2f %14.2f  12.5\n", i, 5500000 + rand() * 100000, 7400000 + rand() * 100000
  print "      0 1O5.2"
}' > "$digits"
truncate -s -1 "$coords" "$digits"

echo "$lines lines, $(wc -c < "$coords") bytes; CPU seconds (user + system, best of $rounds, end to end)"
echo
table_header
row "replace ' P' ' Q' (every line)" "$cli replace ' P' ' Q' $coords" \
  "sed 's/ P/ Q/g'" "sed 's/ P/ Q/g' $coords"
row "replace 5500 X (some lines)" "$cli replace 5500 X $coords" \
  "sed 's/5500/X/g'" "sed 's/5500/X/g' $coords"
# find-chars writes LINE:COLUMN: CHARACTER, grep LINE:TEXT: the lines agree.
row "find-chars (a letter on each line)" "$cli find-chars $coords" \
  "grep -n '[^0-9. ]'" "grep -n '[^0-9. ]' $coords" "cut -d: -f1 | uniq" "cut -d: -f1"
row "find-chars (one stray letter)" "$cli find-chars $digits" \
  "grep -n '[^0-9. ]'" "grep -n '[^0-9. ]' $digits" "cut -d: -f1 | uniq" "cut -d: -f1"
