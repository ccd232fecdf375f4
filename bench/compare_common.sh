# Shared by the compare_*.sh scripts (sourced with their arguments BUILD_DIR
# and LINES): sets $cli, $lines and a scratch folder $work removed at exit,
# and gives the timing of a command and the rows of the comparison table.

build=${1:-build}
lines=${2:-1000000}
cli=$build/src/cli/wirko-cli
[ -x "$cli" ] || { echo "wirko-cli not found in $build (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# Best of three times of a command, in seconds: user + system CPU time (the
# machine may be shared, which stretches wall-clock time but not CPU time).
best() {
  local t best= TIMEFORMAT='%U %S'
  for _ in 1 2 3; do
    t=$( { time "$@" > "$work/best.out" 2>&1; } 2>&1 | awk '{print $1 + $2}')
    if [ -z "$best" ] || awk -v a="$t" -v b="$best" 'BEGIN {exit !(a < b)}'; then best=$t; fi
  done
  printf '%.3f' "$best"
}

# job, wirko command, standard tool label, standard command, compare outputs (yes/no)
row() {
  local job=$1 wirko=$2 label=$3 std=$4 compare=${5:-yes} tw ts check=-
  tw=$(best bash -c "$wirko")
  if [ -n "$std" ]; then
    ts=$(best bash -c "$std")
    if [ "$compare" = yes ]; then
      if cmp -s <(bash -c "$wirko") <(bash -c "$std"); then check=same; else check=DIFFERENT; fi
    fi
  else
    ts=-; label=-
  fi
  printf '| %-30s | %8s | %-38s | %8s | %-9s |\n' "$job" "$tw" "$label" "$ts" "$check"
}

table_header() {
  printf '| %-30s | %8s | %-38s | %8s | %-9s |\n' job wirko-cli "standard tool" time output
  printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..32})" "$(printf -- '-%.0s' {1..10})" \
    "$(printf -- '-%.0s' {1..40})" "$(printf -- '-%.0s' {1..10})" "$(printf -- '-%.0s' {1..11})"
}
