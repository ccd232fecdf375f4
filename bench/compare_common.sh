# Shared by the compare_*.sh scripts (sourced with their arguments BUILD_DIR
# and LINES): sets $cli, $lines and a scratch folder $work removed at exit,
# and gives the timing of a command and the rows of the comparison table.
# At 10^7 lines a script's files take about 1.5 GB in the temporary folder
# (TMPDIR).

build=${1:-build}
lines=${2:-1000000}
cli=$build/src/cli/wirko-cli
[ -x "$cli" ] || { echo "wirko-cli not found in $build (build it first)" >&2; exit 2; }

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# ROUNDS (default 3) runs of each side, taken in turns so that both meet the
# same load; each side's best is reported, in seconds of user + system CPU
# time (the machine may be shared, which stretches wall-clock time but not
# CPU time). The output goes to a file: GNU grep stops at the first match
# when it writes to /dev/null.
rounds=${ROUNDS:-3}
cpu_seconds() {
  local TIMEFORMAT='%U %S'
  # (A command's own exit status, such as find-chars' 1, is not a failure.)
  { time "$@" > "$work/best.out" 2>&1 || true; } 2>&1 | awk '{print $1 + $2}'
}
least() { printf '%s\n' "$@" | sort -g | head -1; }

# job, wirko command, standard tool label, standard command, and how to
# compare the outputs: yes (byte for byte), no, or a filter that wirko-cli's
# output passes through first; a sixth argument is a filter for the standard
# tool's output.
row() {
  local job=$1 wirko=$2 label=$3 std=$4 compare=${5:-yes} stdfilter=${6:-cat} check=- tw ts
  local -a times_w=() times_s=()
  for ((round = 0; round < rounds; round++)); do
    times_w+=("$(cpu_seconds bash -c "$wirko")")
    [ -n "$std" ] && times_s+=("$(cpu_seconds bash -c "$std")")
  done
  tw=$(printf '%.3f' "$(least "${times_w[@]}")")
  if [ -n "$std" ]; then
    ts=$(printf '%.3f' "$(least "${times_s[@]}")")
    local filter=$compare
    [ "$compare" = yes ] && filter=cat
    if [ "$compare" != no ]; then
      if cmp -s <(bash -c "$wirko" 2>/dev/null | bash -c "$filter") \
                <(bash -c "$std" 2>/dev/null | bash -c "$stdfilter"); then
        check=same
      else
        check=DIFFERENT
      fi
    fi
  else
    ts=-; label=-
  fi
  printf '| %-34s | %8s | %-38s | %8s | %-9s |\n' "$job" "$tw" "$label" "$ts" "$check"
}

table_header() {
  printf '| %-34s | %8s | %-38s | %8s | %-9s |\n' job wirko-cli "standard tool" time output
  printf '|%s|%s|%s|%s|%s|\n' "$(printf -- '-%.0s' {1..36})" "$(printf -- '-%.0s' {1..10})" \
    "$(printf -- '-%.0s' {1..40})" "$(printf -- '-%.0s' {1..10})" "$(printf -- '-%.0s' {1..11})"
}
