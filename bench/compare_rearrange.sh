#!/usr/bin/env bash
# Times wirko-cli sort, mark by column and expand-tabs against the standard
# tools doing the same job on a generated survey list of LINES lines (10^6
# unless given) in random order (point number, X, Y and a code separated by
# tabulators and spaces, one line in ten a repeat), and checks that both give
# the same output. A second table gives the sorts' wall-clock time beside
# their CPU time, both sides spreading their work over the cores.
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
row "sort --key 2:number" "$cli sort --key 2:number $file; echo" "sort -s -k2,2n" "sort -s -k2,2n $file"
row "sort --key 4 --key 2:number:desc" "$cli sort --key 4 --key 2:number:desc $file; echo" \
    "sort -s -b -k4,4 -k2,2nr" "sort -s -b -k4,4 -k2,2nr $file"
row "sort --key 4:id --key 1:number" "$cli sort --key 4:id --key 1:number $file; echo" \
    "sort -s -b -k4,4V -k1,1n" "sort -s -b -k4,4V -k1,1n $file"
row "mark duplicates --column 1" "$cli mark duplicates --column 1 $file" \
    "awk 'seen[\$1]++ {print NR}'" "awk 'seen[\$1]++ {print NR}' $file"
row "mark singles --column 1" "$cli mark singles --column 1 $file" \
    "awk (two passes) 'c[\$1]==1 {print FNR}'" \
    "awk 'NR == FNR { c[\$1]++; next } c[\$1] == 1 { print FNR }' $file $file"
row "expand-tabs" "$cli expand-tabs $file" "expand -t 14" "expand -t 14 $file"
row "arrange" "$cli arrange $file" "" ""
row "arrange --tabs" "$cli arrange --tabs $file" "" ""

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
wall_row "sort" "$cli sort $file; echo" "sort -s" "sort -s $file"
wall_row "sort --descending" "$cli sort --descending $file; echo" "sort -s -r" "sort -s -r $file"
wall_row "sort --numbers" "$cli sort --numbers $file; echo" "sort -s -n (another order)" "sort -s -n $file" no
wall_row "sort --key 2:number" "$cli sort --key 2:number $file; echo" "sort -s -k2,2n" "sort -s -k2,2n $file"
wall_row "sort --key 4:id --key 1:number" "$cli sort --key 4:id --key 1:number $file; echo" \
    "sort -s -b -k4,4V -k1,1n" "sort -s -b -k4,4V -k1,1n $file"
