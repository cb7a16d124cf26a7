#!/usr/bin/env bash
# Frames per second of the windowed game in a match, as a player gets them: the user's human
# on BigCity, Italy and Backrooms at one quality preset, the frame cap at 60, pinned to two
# cores (0 and 1, or the list in CORES: "8,9"). Each run plays 12 s of a round and reads the last
# 240 frames' real durations from `dump` (render.frameMs); prints the median's frames per
# second, the median and 99th percentile frame in milliseconds and the draw calls, medians of
# three runs. Run under a display:
#   [CORES=8,9] xvfb-run -a -s "-screen 0 1280x720x24" bench/match_fps_bench.sh [Low|Medium|High] [game]
set -euo pipefail
quality=${1:-Medium}
cores=${CORES:-0,1}
game=${2:-out/release/app/nextbots}
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
for map in BigCity Italy Backrooms; do
  medians=() p99s=() calls=()
  for run in 1 2 3; do
    dir=$(mktemp -d)
    # The privacy notice may or may not show: a refused press fails the run's status, not it.
    line=$({ taskset -c "$cores" "$game" --data-dir "$dir" --exec "press AcceptButton; graphics.cap 60; \
      graphics.quality $quality; match.side Human; map.load $map; round.start; wait 1; \
      press AcceptButton; wait 12; dump; quit" 2>/dev/null </dev/null || true; } | grep '^{' | tail -1)
    rm -rf "$dir"
    read -r m p c < <(python3 -c 'import json,sys; r=json.loads(sys.stdin.read())["render"]; print(r["frameMs"]["median"], r["frameMs"]["p99"], r["drawCalls"])' <<<"$line")
    medians+=("$m") p99s+=("$p") calls+=("$c")
  done
  m=$(median "${medians[@]}")
  echo "$map $quality: fps=$(python3 -c "print(round(1000/$m, 1))") median_ms=$m p99_ms=$(median "${p99s[@]}") draw_calls=$(median "${calls[@]}") (runs: ${medians[*]} / ${p99s[*]})"
done
