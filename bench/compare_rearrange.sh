#!/usr/bin/env bash
# Times wirko-cli sort and expand-tabs, and the column tools columns, compute
# and renumber, against the standard tools doing the same job on a generated
# survey list of LINES lines (10^6 unless given) in random order (point
# number, X, Y and a code separated by tabulators and spaces, one line in ten
# a repeat), beside arrange on the same file, and checks that both give the
# same output (after awk's single spaces where awk rewrites the lines).
#
#   [ROUNDS=N] bench/compare_rearrange.sh [BUILD_DIR] [LINES]
set -euo pipefail

source "$(dirname "$0")/compare_common.sh" "$@"
file=$work/survey.txt
export LC_ALL=C

awk -v n="$lines" 'BEGIN {
  srand(2024)
  for (i = 1; i <= n; i++) {
    if (i > 1 && rand() < 0.1) { line[i] = line[int(rand() * (i - 1)) + 1] }
    else line[i] = sprintf("%d\t%.2f  %.2f\tP%d", int(rand() * 5000000),
                           5500000 + rand() * 100000, 7400000 + rand() * 100000, int(rand() * 100))
    print line[i]
  }
}' | sort -R --random-source=<(yes) > "$file"
# Without the final line break: the editor would add an empty last line after
# it, which the standard tools do not see.
truncate -s -1 "$file"


size=$(wc -c < "$file")
echo "$lines lines, $size bytes; CPU seconds (user + system, best of $rounds, end to end)"
echo
table_header
# The standard tools end the last line with a break that the document does not have.
row "sort" "$cli sort $file; echo" "sort -s" "sort -s $file"
row "sort --descending" "$cli sort --descending $file; echo" "sort -s -r" "sort -s -r $file"
row "sort --remove-duplicates" "$cli sort --remove-duplicates $file; echo" "sort -u" "sort -u $file"
row "sort --numbers" "$cli sort --numbers $file; echo" "sort -s -n" "sort -s -n $file" no
row "expand-tabs" "$cli expand-tabs $file" "expand -t 14" "expand -t 14 $file"
row "arrange" "$cli arrange $file" "" ""
row "arrange --tabs" "$cli arrange --tabs $file" "" ""
# awk writes every line it changes with single spaces: the check passes both
# outputs through the same.
spaces="awk '{ \$1 = \$1; print }'"
row "columns 1,3,2,4-" "$cli columns 1,3,2,4- $file; echo" \
  "awk '{ t = \$2; \$2 = \$3; \$3 = t; print }'" "awk '{ t = \$2; \$2 = \$3; \$3 = t; print }' $file"
row "columns 1-2,4-" "$cli columns 1-2,4- $file; echo" \
  "awk '{ print \$1, \$2, \$4 }'" "awk '{ print \$1, \$2, \$4 }' $file"
row "columns 1- --tabs" "$cli columns 1- --tabs $file; echo" \
  "awk -v OFS='<tab>' '{ \$1 = \$1; print }'" "awk -v OFS='\t' '{ \$1 = \$1; print }' $file"
row "compute --column 2 --add 0.001" "$cli compute --column 2 --add 0.001 $file" \
  "awk '{ \$2 = sprintf(\"%.3f\", \$2 + 0.001); print }'" \
  "awk '{ \$2 = sprintf(\"%.3f\", \$2 + 0.001); print }' $file" "$spaces"
row "compute --column 3 --negate" "$cli compute --column 3 --negate $file" \
  "awk '{ \$3 = sprintf(\"%.2f\", -\$3); print }'" \
  "awk '{ \$3 = sprintf(\"%.2f\", -\$3); print }' $file" "$spaces"
# awk rounds the binary product, which lands on either side of a half.
row "compute --column 2 --multiply 0.5" "$cli compute --column 2 --multiply 0.5 $file" \
  "awk '{ \$2 = sprintf(\"%.2f\", \$2 * 0.5); print }' (other results)" \
  "awk '{ \$2 = sprintf(\"%.2f\", \$2 * 0.5); print }' $file" no
row "renumber --column 1 --start 1" "$cli renumber --column 1 --start 1 $file" \
  "awk '{ \$1 = NR; print }'" "awk '{ \$1 = NR; print }' $file" "$spaces"
# Maps of every point number (about 0.9 of the lines) and of a thousand.
awk '!seen[$1]++ { print $1, "Q" NR }' "$file" > "$work/map.txt"
head -1000 "$work/map.txt" > "$work/map1000.txt"
for map in map.txt map1000.txt; do
  row "renumber --column 1 --map $map" "$cli renumber --column 1 --map $work/$map $file" \
    "awk 'NR == FNR { m[\$1] = \$2; next } \$1 in m { \$1 = m[\$1] } 1'" \
    "awk 'NR == FNR { m[\$1] = \$2; next } \$1 in m { \$1 = m[\$1] } 1' $work/$map $file" \
    "$spaces" "$spaces"
done
