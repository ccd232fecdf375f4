#!/bin/sh
# End-to-end comparison of `wirko-cli transform` with PROJ's cs2cs on the same
# points: PL-2000 zone 7 -> PL-1992 (EPSG:2178 -> EPSG:2180), text in, text out.
# Both run as two processes on the two halves of the input, so that both use
# both cores for reading and writing as well; wirko-cli is also timed as one
# process on the whole file (it splits its pass over the cores itself).
#
#   bench/compare_cs2cs.sh [path/to/wirko-cli] [lines]
#
# PROJ is needed only for this comparison, not by the program.
set -eu
CLI=${1:-build/src/cli/wirko-cli}
LINES=${2:-1000000}
command -v cs2cs >/dev/null || { echo "cs2cs (proj-bin) is not installed" >&2; exit 2; }
[ -x "$CLI" ] || { echo "no wirko-cli at $CLI" >&2; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The same pseudo-random points for both: 100 km around (5800000, 7500000).
awk -v n="$LINES" 'BEGIN {
  srand(20261215);
  for (i = 1; i <= n; i++) {
    x = 5800000 + (rand() - 0.5) * 100000; y = 7500000 + (rand() - 0.5) * 100000;
    printf "%d %.3f %.3f\n", i, x, y > "'"$WORK"'/wirko.txt";
    printf "%.3f %.3f %d\n", x, y, i > "'"$WORK"'/proj.txt";
  }
}'
half=$(( (LINES + 1) / 2 ))
split -l "$half" "$WORK/proj.txt" "$WORK/proj.part."
split -l "$half" "$WORK/wirko.txt" "$WORK/wirko.part."
# Without the final line break, which the editor would keep as an empty last
# line (and transform to "###").
for f in "$WORK/wirko.txt" "$WORK"/wirko.part.*; do truncate -s -1 "$f"; done

now() { date +%s.%N; }

t0=$(now)
"$CLI" transform --from 8 --to 10 --correction 0 "$WORK/wirko.txt" > "$WORK/wirko.out"
t1=$(now)
for part in "$WORK"/wirko.part.*; do
  "$CLI" transform --from 8 --to 10 --correction 0 "$part" > "$part.out" &
done
wait
for part in "$WORK"/wirko.part.*.out; do cat "$part"; echo; done > "$WORK/wirko2.out"
truncate -s -1 "$WORK/wirko2.out"
t2=$(now)
for part in "$WORK"/proj.part.*; do
  cs2cs -f %.4f EPSG:2178 EPSG:2180 < "$part" > "$part.out" &
done
wait
cat "$WORK"/proj.part.*.out > "$WORK/proj.out"
t3=$(now)

one=$(echo "$t1 - $t0" | bc -l)
ours=$(echo "$t2 - $t1" | bc -l)
theirs=$(echo "$t3 - $t2" | bc -l)
printf 'points:                         %d\n' "$LINES"
printf 'wirko-cli transform, 1 process: %.2f s\n' "$one"
printf 'wirko-cli transform, 2 halves:  %.2f s\n' "$ours"
printf 'cs2cs, 2 halves:                %.2f s\n' "$theirs"
printf 'ratio cs2cs / wirko (halves):   %.2f\n' "$(echo "$theirs / $ours" | bc -l)"

# The two agree to the millimetre (cs2cs writes X, Y, Z and the rest of the line).
awk 'NR == FNR { x[FNR] = $4; y[FNR] = $5; next }
     { dx = $1 - x[FNR]; dy = $2 - y[FNR]; if (dx < 0) dx = -dx; if (dy < 0) dy = -dy;
       if (dx > m) m = dx; if (dy > m) m = dy }
     END { printf "largest difference:             %.4f m\n", m }' "$WORK/wirko2.out" "$WORK/proj.out"
cmp -s "$WORK/wirko.out" "$WORK/wirko2.out" || { echo "wirko-cli: halves differ from the whole" >&2; exit 1; }
