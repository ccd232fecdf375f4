#!/bin/bash
# End-to-end comparison of `wirko-cli transform` with PROJ's cs2cs on the same
# points: PL-2000 zone 7 -> PL-1992 (EPSG:2178 -> EPSG:2180), text in, text out.
# Both run as two processes on the two halves of the input, so that both use
# both cores for reading and writing as well; wirko-cli is also timed as one
# process on the whole file (it splits its pass over the cores itself).
# Each is run ROUNDS times and the best wall time is reported, since the
# machine may be shared, and the best CPU time of all its processes.
#
#   bench/compare_cs2cs.sh [path/to/wirko-cli] [lines] [rounds]
#
# PROJ is needed only for this comparison, not by the program.
set -eu
CLI=${1:-build/src/cli/wirko-cli}
LINES=${2:-1000000}
ROUNDS=${3:-3}
command -v cs2cs >/dev/null || { echo "cs2cs (proj-bin) is not installed" >&2; exit 2; }
[ -x "$CLI" ] || { echo "no wirko-cli at $CLI" >&2; exit 2; }

WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

# The same pseudo-random points for both: 100 km around (5800000, 7500000).
awk -v n="$LINES" -v dir="$WORK" 'BEGIN {
  srand(20261215);
  for (i = 1; i <= n; i++) {
    x = 5800000 + (rand() - 0.5) * 100000; y = 7500000 + (rand() - 0.5) * 100000;
    printf "%d %.3f %.3f\n", i, x, y > (dir "/wirko.txt");
    printf "%.3f %.3f %d\n", x, y, i > (dir "/proj.txt");
  }
}'
half=$(( (LINES + 1) / 2 ))
split -l "$half" "$WORK/proj.txt" "$WORK/proj.part."
split -l "$half" "$WORK/wirko.txt" "$WORK/wirko.part."
# Without the final line break, which the editor would keep as an empty last
# line (and transform to "###").
for f in "$WORK/wirko.txt" "$WORK"/wirko.part.*; do truncate -s -1 "$f"; done

now() { date +%s.%N; }
best() { # best of the given times
  printf '%s\n' "$@" | sort -g | head -1
}

whole() {
  "$CLI" transform --from 8 --to 10 "$WORK/wirko.txt" > "$WORK/wirko.out"
}
ours() {
  for part in "$WORK"/wirko.part.??; do
    "$CLI" transform --from 8 --to 10 "$part" > "$part.out" &
  done
  wait
}
theirs() {
  for part in "$WORK"/proj.part.??; do
    cs2cs -f %.4f EPSG:2178 EPSG:2180 < "$part" > "$part.out" &
  done
  wait
}

# The CPU seconds (user + system) of a job and the processes it waited for,
# in $cpu_seconds; its own messages go to standard error as they are.
cpu() {
  local TIMEFORMAT='%U %S'
  { time "$@" 2>&3; } 3>&2 2>"$WORK/cpu.time"
  cpu_seconds=$(awk '{print $1 + $2}' "$WORK/cpu.time")
}

declare -a tw to tt cw co ct
for ((round = 0; round < ROUNDS; round++)); do
  t0=$(now); cpu whole; cw+=("$cpu_seconds")
  t1=$(now); cpu ours; co+=("$cpu_seconds")
  t2=$(now); cpu theirs; ct+=("$cpu_seconds"); t3=$(now)
  tw+=("$(echo "$t1 - $t0" | bc -l)")
  to+=("$(echo "$t2 - $t1" | bc -l)")
  tt+=("$(echo "$t3 - $t2" | bc -l)")
done
one=$(best "${tw[@]}")
two=$(best "${to[@]}")
cs=$(best "${tt[@]}")

printf 'points:                         %d (best of %d; wall time, CPU time)\n' "$LINES" "$ROUNDS"
printf 'wirko-cli transform, 1 process: %.2f s, %.2f s\n' "$one" "$(best "${cw[@]}")"
printf 'wirko-cli transform, 2 halves:  %.2f s, %.2f s\n' "$two" "$(best "${co[@]}")"
printf 'cs2cs, 2 halves:                %.2f s, %.2f s\n' "$cs" "$(best "${ct[@]}")"
printf 'ratio cs2cs / wirko (halves):   %.2f\n' "$(echo "$cs / $two" | bc -l)"
printf 'ratio cs2cs / wirko (1 proc.):  %.2f\n' "$(echo "$cs / $one" | bc -l)"

# The halves give the same text as the whole file.
for part in "$WORK"/wirko.part.??; do cat "$part.out"; echo; done > "$WORK/wirko2.out"
truncate -s -1 "$WORK/wirko2.out"
cmp -s "$WORK/wirko.out" "$WORK/wirko2.out" || { echo "wirko-cli: halves differ from the whole" >&2; exit 1; }
# The two programs agree to the rounding of the last decimal (cs2cs writes X,
# Y, Z and the rest of the line).
cat "$WORK"/proj.part.??.out > "$WORK/proj.out"
awk 'NR == FNR { x[FNR] = $4; y[FNR] = $5; next }
     { dx = $1 - x[FNR]; dy = $2 - y[FNR]; if (dx < 0) dx = -dx; if (dy < 0) dy = -dy;
       if (dx > m) m = dx; if (dy > m) m = dy }
     END { printf "largest difference:             %.4f m\n", m }' "$WORK/wirko.out" "$WORK/proj.out"
