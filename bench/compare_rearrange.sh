#!/usr/bin/env bash
# Times wirko-cli sort, mark by column and expand-tabs, and the column tools
# columns, compute and renumber, against the standard tools doing the same
# job on a generated survey list of LINES lines (10^6 unless given) in random
# order (point number, X, Y and a code separated by tabulators and spaces, one
# line in ten a repeat), beside arrange on the same file, and checks that both
# give the same output (after awk's single spaces where awk rewrites the
# lines). A second table gives the sorts' wall-clock time beside their CPU
# time, both sides spreading their work over the cores.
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
row "sort" "$cli sort $file" "sort -s" "sort -s $file"
row "sort --descending" "$cli sort --descending $file" "sort -s -r" "sort -s -r $file"
row "sort --remove-duplicates" "$cli sort --remove-duplicates $file" "sort -u" "sort -u $file"
row "sort --numbers" "$cli sort --numbers $file" "sort -s -n" "sort -s -n $file" no
row "sort --key 2:number" "$cli sort --key 2:number $file" "sort -s -k2,2n" "sort -s -k2,2n $file"
row "sort --key 4 --key 2:number:desc" "$cli sort --key 4 --key 2:number:desc $file" \
    "sort -s -b -k4,4 -k2,2nr" "sort -s -b -k4,4 -k2,2nr $file"
row "sort --key 4:id --key 1:number" "$cli sort --key 4:id --key 1:number $file" \
    "sort -s -b -k4,4V -k1,1n" "sort -s -b -k4,4V -k1,1n $file"
row "mark duplicates --column 1" "$cli mark duplicates --column 1 $file" \
    "awk 'seen[\$1]++ {print NR}'" "awk 'seen[\$1]++ {print NR}' $file"
row "mark singles --column 1" "$cli mark singles --column 1 $file" \
    "awk (two passes) 'c[\$1]==1 {print FNR}'" \
    "awk 'NR == FNR { c[\$1]++; next } c[\$1] == 1 { print FNR }' $file $file"
row "expand-tabs" "$cli expand-tabs $file" "expand -t 14" "expand -t 14 $file"
row "arrange" "$cli arrange $file" "" ""
row "arrange --tabs" "$cli arrange --tabs $file" "" ""
# awk writes every line it changes with single spaces: the check passes both
# outputs through the same.
spaces="awk '{ \$1 = \$1; print }'"
row "columns 1,3,2,4-" "$cli columns 1,3,2,4- $file" \
  "awk '{ t = \$2; \$2 = \$3; \$3 = t; print }'" "awk '{ t = \$2; \$2 = \$3; \$3 = t; print }' $file"
row "columns 1-2,4-" "$cli columns 1-2,4- $file" \
  "awk '{ print \$1, \$2, \$4 }'" "awk '{ print \$1, \$2, \$4 }' $file"
row "columns 1- --tabs" "$cli columns 1- --tabs $file" \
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

# Wall-clock and CPU seconds of the same run, each side's run with the best
# wall time kept; the outputs compared byte for byte unless the fifth
# argument is "no".
wall_and_cpu() {
  local TIMEFORMAT='%R %U %S'
  { time "$@" > "$work/best.out" 2>&1 || true; } 2>&1 | awk '{print $1, $2 + $3}'
}
wall_row() {
  local job=$1 wirko=$2 label=$3 std=$4 compare=${5:-yes} best_w="" best_s="" check=DIFFERENT run
  for ((round = 0; round < rounds; round++)); do
    run=$(wall_and_cpu bash -c "$wirko")
    if [ -z "$best_w" ] || awk -v a="$run" -v b="$best_w" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then best_w=$run; fi
    run=$(wall_and_cpu bash -c "$std")
    if [ -z "$best_s" ] || awk -v a="$run" -v b="$best_s" 'BEGIN { split(a, x, " "); split(b, y, " "); exit !(x[1] < y[1]) }'; then best_s=$run; fi
  done
  if [ "$compare" = no ]; then
    check=-
  elif cmp -s <(bash -c "$wirko" 2>/dev/null) <(bash -c "$std" 2>/dev/null); then
    check=same
  fi
  read -r ww wc <<< "$best_w"
  read -r sw sc <<< "$best_s"
  printf '| %-34s | %6.2f | %6.2f | %-26s | %6.2f | %6.2f | %-9s |\n' "$job" "$ww" "$wc" "$label" "$sw" "$sc" "$check"
}

echo
echo "The sorts on $(nproc) cores: wall-clock / CPU seconds of one run (best of $rounds by wall time)"
echo
printf '| %-34s | %6s | %6s | %-26s | %6s | %6s | %-9s |\n' job wall CPU "standard tool" wall CPU output
printf '|%s|%s|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..36})" "$(printf -- '-%.0s' {1..8})" \
  "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..28})" "$(printf -- '-%.0s' {1..8})" \
  "$(printf -- '-%.0s' {1..8})" "$(printf -- '-%.0s' {1..11})"
wall_row "sort" "$cli sort $file" "sort -s" "sort -s $file"
wall_row "sort --descending" "$cli sort --descending $file" "sort -s -r" "sort -s -r $file"
wall_row "sort --numbers" "$cli sort --numbers $file" "sort -s -n (another order)" "sort -s -n $file" no
wall_row "sort --key 2:number" "$cli sort --key 2:number $file" "sort -s -k2,2n" "sort -s -k2,2n $file"
wall_row "sort --key 4:id --key 1:number" "$cli sort --key 4:id --key 1:number $file" \
    "sort -s -b -k4,4V -k1,1n" "sort -s -b -k4,4V -k1,1n $file"
