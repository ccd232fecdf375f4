#!/usr/bin/env bash
# Times wirko-cli sort and expand-tabs against the standard tools doing the
# same job on a generated survey list of LINES lines (10^6 unless given) in
# random order (point number, X, Y and a code separated by tabulators and
# spaces, one line in ten a repeat), and checks that both give the same
# output.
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
