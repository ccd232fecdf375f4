#!/usr/bin/env bash
# Times wirko-cli's line tools against the standard tool doing the same job on
# a generated coordinate list of LINES lines (10^6 unless given; about 40
# bytes a line, one line in ten a repeat of an earlier one), and checks that
# both give the same answer where their outputs are comparable.
#
#   [ROUNDS=N] bench/compare_lines.sh [BUILD_DIR] [LINES]
set -euo pipefail

source "$(dirname "$0")/compare_common.sh" "$@"
file=$work/coords.txt
export LC_ALL=C

awk -v n="$lines" 'BEGIN {
  srand(2024)
  for (i = 1; i <= n; i++) {
    if (i > 1 && rand() < 0.1) { line[i] = line[int(rand() * (i - 1)) + 1] }
    else if (rand() < 0.01) { line[i] = "   " }
    else line[i] = sprintf("%7d %14.2f %14.2f  P", i, 5500000 + rand() * 100000, 7400000 + rand() * 100000)
    print line[i]
  }
}' > "$file"
# Without the final line break: the editor would add an empty last line after
# it, which the standard tools do not see.
truncate -s -1 "$file"


size=$(wc -c < "$file")
echo "$lines lines, $size bytes; CPU seconds (user + system, best of $rounds, end to end)"
echo
table_header
row "mark duplicates" "$cli mark duplicates $file" \
  "awk 'seen[\$0]++ {print NR}'" "awk 'seen[\$0]++ {print NR}' $file"
# awk ends the last line with a break that the document does not have.
row "mark duplicates --delete" "$cli mark duplicates --delete $file; echo" \
  "awk '!seen[\$0]++'" "awk '!seen[\$0]++' $file"
row "mark singles" "$cli mark singles $file" "" ""
row "mark empty" "$cli mark empty $file" \
  "grep -n '^[ <tab>]*\$' | cut -d: -f1" "grep -n \$'^[ \\t]*\$' $file | cut -d: -f1"
row "mark with 5501" "$cli mark with 5501 $file" \
  "grep -n -F 5501 | cut -d: -f1" "grep -n -F 5501 $file | cut -d: -f1"
row "mark without 5501" "$cli mark without 5501 $file" \
  "grep -n -v -F 5501 | cut -d: -f1" "grep -n -v -F 5501 $file | cut -d: -f1"
# count writes "Tekst wystąpił O razy w L liniach.": L lines hold the text,
# as grep -c counts them, in O occurrences, as grep -o finds them.
row "count 5501 (lines holding it)" "$cli count 5501 $file" \
  "grep -c -F 5501" "grep -c -F 5501 $file" "awk '{print \$6}'"
row "count 00 (occurrences)" "$cli count 00 $file" \
  "grep -o -F 00 | wc -l" "grep -o -F 00 $file | wc -l" "awk '{print \$3}'"
row "check xy" "$cli check xy $file" "" ""
row "round (column 2, 4 decimals)" "$cli round --column 2 --result-column 4 --decimals 4 $file" \
  "awk '{ \$4 = sprintf(\"%.4f\", \$2) \" \" \$4; print }'" \
  "awk '{ \$4 = sprintf(\"%.4f\", \$2) \" \" \$4; print }' $file" no
