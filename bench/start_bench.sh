#!/usr/bin/env bash
# Start-up of the windowed game, medians of the game's own log lines over RUNS runs (5 unless
# told), pinned to CORES (0,1 unless told) as a weak phone would be:
#   splash_ms          the window asked for to the first drawn frame (the splash); goal 250
#   menu_ms(empty)     the process started to the first frame of the menu over the lobby, on a
#                      clean data directory (the privacy notice's first launch); goal 250
#   menu_ms(again)     the same, relaunched on the directory the empty run left; goal 250
#   cpu_ms(...)        CPU time of all the game's threads (the GL driver's included) by then:
#                      the figure to trust on a loaded machine, where wall time waits for cores
#   stages(...)        per stage of the way to that frame, the main thread's CPU/wall ms
#                      (before main: loading and relocating the libraries; engine: systems
#                      and sound; SDL video; window: creating it and its GL context, the
#                      driver's load; splash; game scene; first frame: updating and drawing
#                      it; present: the driver finishing and showing it)
# Every measured run finds the content and the driver's shader cache warm from a first run.
# Run under a display: xvfb-run -a -s "-screen 0 1280x720x24" bench/start_bench.sh
set -euo pipefail
game=${1:-out/release/app/nextbots}
runs=${RUNS:-5}
cores=${CORES:-0,1}
start() { taskset -c "$cores" "$game" --data-dir "$1" --frames 2 >/dev/null 2>&1 </dev/null; }
# field <dir> <milestone> <which number of the line: 1 window, 2 process, 3 cpu>
field() {
  sed -n "s/^.*start: $2 shown \([0-9]*\) ms after the window was asked for, \([0-9]*\) ms after the process started, \([0-9]*\) ms of CPU.*$/\\$3/p" \
    "$1/log.txt" | tail -1
}
stages() { sed -n 's/^.*start: stages, main thread CPU\/wall ms: //p' "$1/log.txt" | tail -1; }
# The median of each stage over lines of "name cpu/wall, name cpu/wall, ...".
stage_medians() {
  printf '%s\n' "$@" | awk -F', ' '
    { for (i = 1; i <= NF; ++i) {
        name = $i; sub(/ [0-9]+\/[0-9]+$/, "", name); names[i] = name
        split(substr($i, length(name) + 2), t, "/"); cpu[i] = cpu[i] " " t[1]; wall[i] = wall[i] " " t[2] }
      count = NF }
    function median(list,   v, n, j, k, x) {
      n = split(list, v, " ")
      for (j = 2; j <= n; ++j) { x = v[j]; for (k = j - 1; k >= 1 && v[k] + 0 > x + 0; --k) v[k + 1] = v[k]; v[k + 1] = x }
      return v[int((n + 1) / 2)] }
    END { for (i = 1; i <= count; ++i) printf "%s%s %s/%s", (i > 1 ? ", " : ""), names[i], median(cpu[i]), median(wall[i]); print "" }'
}
median() { printf '%s\n' "$@" | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }
menu="the game.s first frame (the lobby)"
splash=() empty=() emptyCpu=() again=() againCpu=() emptyStages=() againStages=()
warm=$(mktemp -d)
start "$warm"
rm -rf "$warm"
for ((run = 1; run <= runs; ++run)); do
  dir=$(mktemp -d)
  start "$dir"
  splash+=("$(field "$dir" splash 1)")
  empty+=("$(field "$dir" "$menu" 2)")
  emptyCpu+=("$(field "$dir" "$menu" 3)")
  emptyStages+=("$(stages "$dir")")
  start "$dir"
  again+=("$(field "$dir" "$menu" 2)")
  againCpu+=("$(field "$dir" "$menu" 3)")
  againStages+=("$(stages "$dir")")
  rm -rf "$dir"
done
echo "splash_ms=$(median "${splash[@]}") menu_ms(empty)=$(median "${empty[@]}") menu_ms(again)=$(median "${again[@]}")" \
  "cpu_ms(empty)=$(median "${emptyCpu[@]}") cpu_ms(again)=$(median "${againCpu[@]}")" \
  "on cores $cores, load average $(cut -d' ' -f1-3 /proc/loadavg) of $(nproc --all) cores"
echo "stages(empty): $(stage_medians "${emptyStages[@]}")"
echo "stages(again): $(stage_medians "${againStages[@]}")"
echo "runs: splash ${splash[*]} / empty ${empty[*]} (cpu ${emptyCpu[*]}) / again ${again[*]} (cpu ${againCpu[*]})"
