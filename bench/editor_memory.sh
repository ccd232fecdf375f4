#!/usr/bin/env bash
# Peak memory of the editor measured from outside (VmHWM of the process, as
# /usr/bin/time -v reports it) on a generated coordinate list of 10^6 lines
# (about 46 MB): after opening the file, after one quick search (F3) to a
# report heading on its last line, and after a replace all of "." by "," on
# every line (one undo step). Runs the editor under xvfb-run with a settings
# folder of its own.
#
#   bench/editor_memory.sh [BUILD_DIR] [LINES]
set -euo pipefail

build=${1:-build}
lines=${2:-1000000}
editor=$(realpath "$build/src/ui/wirko")
[ -x "$editor" ] || { echo "wirko not found in $build (build it first)" >&2; exit 2; }
for tool in xvfb-run xdotool; do
  command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
file=$work/coords.txt
export LC_ALL=C
awk -v n="$lines" 'BEGIN {
  srand(2024)
  for (i = 1; i <= n; i++)
    printf "%7d %14.2f %14.2f %8.4f\r\n", i, 5500000 + rand() * 100000, 7400000 + rand() * 100000, rand() * 400
  printf "ANALIZA STATYSTYCZNA POPRAWEK:\r\n"
}' > "$file"
size=$(wc -c < "$file")

cat > "$work/run.sh" <<'INNER'
set -euo pipefail
editor=$1 file=$2 size=$3
export XDG_CONFIG_HOME=$(dirname "$file")/config
openbox >/dev/null 2>&1 &
"$editor" "$file" >/dev/null 2>&1 &
pid=$!
hwm() { awk '/VmHWM/ {print $2}' /proc/$pid/status; }
rss() { awk '/VmRSS/ {print $2}' /proc/$pid/status; }
# Loaded once the window's title names the file and memory stops growing.
for _ in $(seq 600); do
  xdotool search --name coords.txt >/dev/null 2>&1 && break
  sleep 0.1
done
last=0
for _ in $(seq 100); do
  now=$(rss); [ "$now" = "$last" ] && break; last=$now; sleep 0.3
done
report() { awk -v k="$2" -v s="$size" -v what="$1" 'BEGIN { printf "| %-34s | %7.1f | %5.2f |\n", what, k / 1024, k * 1024 / s }'; }
report "after opening" "$(hwm)"
window=$(xdotool search --name coords.txt | head -1)
xdotool windowactivate --sync "$window" key F3
sleep 3
report "after one quick search (F3)" "$(hwm)"
# Replace all from the top: Ctrl+R, the texts, the button "Zastąp wszystko"
# (fourth after the replacement field), then the count's message.
xdotool key ctrl+Home ctrl+r
sleep 1
xdotool type --delay 50 '.'
xdotool key Tab
xdotool type --delay 50 ','
xdotool key Tab Tab Tab Tab space
last=0
for _ in $(seq 100); do
  sleep 0.5; now=$(rss); [ "$now" = "$last" ] && break; last=$now
done
xdotool key Return
sleep 1
report "after replace all (one undo step)" "$(hwm)"
kill $pid
INNER
echo "$((lines + 1)) lines, $size bytes"
echo
printf '| %-34s | %7s | %5s |\n' "editor" "peak MiB" "× file"
printf '|%s|%s|%s|\n' "---" "---" "---"
xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/run.sh" "$editor" "$file" "$size"
