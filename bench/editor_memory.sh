#!/usr/bin/env bash
# Peak memory of the editor measured from outside (VmHWM of the process, as
# /usr/bin/time -v reports it) on generated coordinate lists of 10^6 lines
# (about 52 MB): one in plain ASCII, two in Windows-1250 with a Polish letter
# on every line or on one line in ten. Each job runs in an editor of its own, under xvfb-run with
# openbox and a settings folder of its own, driven by xdotool: the file
# opened, then a quick search (F3) to a report heading on the last line, or
# one tool with its undo step, then Ctrl+Z and "Ponów" (redo). A peak is the
# highest the process has held since it started, so each row is the peak up
# to that point of its job.
#
#   bench/editor_memory.sh [BUILD_DIR] [LINES] [JOB...]
#
# Jobs: open open8 open8some replace sort round arrange delete (all by
# default).
set -euo pipefail

build=${1:-build}
lines=${2:-1000000}
shift $(($# < 2 ? $# : 2))
jobs=("$@")
[ ${#jobs[@]} -gt 0 ] || jobs=(open open8 open8some replace sort round arrange delete)
editor=$(realpath "$build/src/ui/wirko")
[ -x "$editor" ] || { echo "wirko not found in $build (build it first)" >&2; exit 2; }
for tool in xvfb-run xdotool openbox; do
  command -v $tool >/dev/null || { echo "needs $tool" >&2; exit 2; }
done

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export LC_ALL=C
# The list in random point order (so that a sort moves every line), each
# line ending in a point code; in the 8-bit lists every `every`-th code
# holds a Polish letter.
generate() {
  awk -v n="$lines" -v every="$2" -v polish="$(printf 'p\263t')" 'BEGIN {
    srand(2024)
    for (i = 1; i <= n; i++)
      printf "%7d %14.2f %14.2f %8.4f %s\r\n", int(rand() * n), 5500000 + rand() * 100000,
             7400000 + rand() * 100000, rand() * 400, (every > 0 && i % every == 0) ? polish : "pkt"
    printf "ANALIZA STATYSTYCZNA POPRAWEK:\r\n"
  }' > "$1"
}
wants() { [[ " ${jobs[*]} " == *" $1 "* ]]; }
generate "$work/coords.txt" 0
if wants open8; then generate "$work/coords8.txt" 1; fi  # "płt" in Windows-1250
if wants open8some; then generate "$work/coords8some.txt" 10; fi

cat > "$work/run.sh" <<'INNER'
set -euo pipefail
editor=$1 work=$2 job=$3
export XDG_CONFIG_HOME=$work/config-$job
openbox >/dev/null 2>&1 &
sleep 1  # the window manager first, so that it places the editor's window
file=$work/coords.txt
[ "$job" = open8 ] && file=$work/coords8.txt
[ "$job" = open8some ] && file=$work/coords8some.txt
name=$(basename "$file")
size=$(wc -c < "$file")
"$editor" "$file" >/dev/null 2>&1 &
pid=$!
status() { awk -v k="$1:" '$1 == k {print $2}' /proc/$pid/status; }
cpu() { awk '{print $14 + $15}' /proc/$pid/stat; }
# Idle: neither the resident memory nor the CPU time moves for a second.
settle() {
  local last="" now
  for _ in $(seq 600); do
    sleep 0.5
    now="$(status VmRSS) $(cpu)"
    [ "$now" = "$last" ] && return
    last=$now
  done
}
report() {
  awk -v k="$(status VmHWM)" -v s="$size" -v what="$1" \
    'BEGIN { printf "| %-56s | %7.1f | %5.2f |\n", what, k / 1024, k * 1024 / s }'
}
for _ in $(seq 600); do
  xdotool search --name "$name" >/dev/null 2>&1 && break
  sleep 0.1
done
settle
window=$(xdotool search --name "$name" | head -1)
xdotool windowactivate --sync "$window"
eval "$(xdotool getwindowgeometry --shell "$window")"
# The main window's toolbars, as placed in a fresh settings folder: the
# places of the buttons from the window's top left corner.
click() {
  xdotool mousemove $((X + $1)) $((Y + $2))
  sleep 0.3
  xdotool click 1
}
dialog() {
  timeout 120 xdotool search --sync --onlyvisible --name "$1" >/dev/null ||
    { echo "$job: no window named $1 appeared" >&2; kill $pid; exit 1; }
  sleep 0.5
}
undo_redo() {
  settle
  report "$1"
  xdotool key ctrl+z
  settle
  report "$1, undone"
  click 214 16  # "Ponów"
  settle
  report "$1, redone"
}
case $job in
  open | open8 | open8some)
    what="ASCII"
    [ "$job" = open8 ] && what="8-bit, Polish letters on every line"
    [ "$job" = open8some ] && what="8-bit, on one line in ten"
    report "$what: after opening"
    xdotool key F3
    settle
    report "$what: after one quick search (F3)"
    ;;
  replace)
    # Ctrl+R, the texts, the button "Zastąp wszystko" (fourth after the
    # replacement field), then the count's message.
    xdotool key ctrl+Home ctrl+r
    sleep 1
    xdotool type --delay 50 '.'
    xdotool key Tab
    xdotool type --delay 50 ','
    xdotool key Tab Tab Tab Tab space
    settle
    xdotool key Return
    sleep 0.5
    xdotool key Escape  # the dialog
    undo_redo "replace all of \".\" by \",\" on every line"
    ;;
  sort)
    click 767 51
    dialog "^Sortowanie"
    xdotool key Return
    undo_redo "sort as texts"
    ;;
  round)
    click 861 51
    dialog "^Zaokr"
    xdotool key Return
    undo_redo "round column 4 into a new column"
    ;;
  arrange)
    click 739 51
    dialog "^Uporz"
    xdotool key Return
    undo_redo "arrange columns by spaces"
    ;;
  delete)
    # Mark the lines holding "5" (about 95 % of them), then delete them.
    click 652 51
    dialog "^Ci.*znak"
    xdotool type --delay 50 '5'
    xdotool key Return
    settle
    xdotool key Return  # "Zaznaczono N linii"
    sleep 0.5
    click 890 16
    sleep 1
    xdotool key Return  # "Usunąć linie?"
    undo_redo "delete the lines marked by a text"
    ;;
esac
kill $pid
INNER
echo "$((lines + 1)) lines, $(wc -c < "$work/coords.txt") bytes (every list)"
echo
printf '| %-56s | %7s | %5s |\n' "editor" "peak MiB" "× file"
printf '|%s|%s|%s|\n' "---" "---" "---"
for job in "${jobs[@]}"; do
  xvfb-run -a -s "-screen 0 1280x1024x24" bash "$work/run.sh" "$editor" "$work" "$job"
done
