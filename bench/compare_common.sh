# Shared by the compare_*.sh scripts (sourced, not run).

# best OUT COMMAND...: the best of three times of COMMAND, in seconds of user +
# system CPU time (the machine may be shared, which stretches wall-clock time
# but not CPU time). The output goes to the file OUT, not to /dev/null: grep
# stops at the first match when it writes there.
best() {
  local out=$1 t best= TIMEFORMAT='%U %S'
  shift
  for _ in 1 2 3; do
    t=$( { time "$@" > "$out" 2>&1; } 2>&1 | awk '{print $1 + $2}')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN {exit !(a < b)}'; then best=$t; fi
  done
  printf '%.3f' "$best"
}
