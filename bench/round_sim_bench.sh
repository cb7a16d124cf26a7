#!/usr/bin/env bash
# Headless bot rounds on every map, played as either side: CPU milliseconds per frame from
# `round.sim`, medians of three runs, pinned to two cores (taskset -c 0,1) as a weak phone.
# Usage: bench/round_sim_bench.sh [game] [round seconds] [maps...]
set -euo pipefail
game=${1:-out/release/app/nextbots}
seconds=${2:-60}
shift $(($# > 2 ? 2 : $#))
maps=("$@")
[ ${#maps[@]} -gt 0 ] || maps=(BigCity Labyrinth Roblox DeDust2 Winter Lloydminster Ship
  Deathmatch Sandbox Backrooms Parking Italy)
pin=()
command -v taskset >/dev/null && pin=(taskset -c 0,1)
median() { printf '%s\n' "$@" | sort -g | sed -n 2p; }
worst=0
for map in "${maps[@]}"; do
  for side in Human Nextbot; do
    runs=()
    for run in 1 2 3; do
      dir=$(mktemp -d)
      line=$("${pin[@]}" "$game" --headless --data-dir "$dir" \
        --exec "match.side $side; round.sim $map $seconds; quit" 2>/dev/null </dev/null |
        grep -m1 '"cpuMsPerFrame"')
      rm -rf "$dir"
      runs+=("$(sed -n 's/^.*"cpuMsPerFrame":\([0-9.e+-]*\).*$/\1/p' <<<"$line")")
    done
    ms=$(median "${runs[@]}")
    worst=$(printf '%s\n%s\n' "$worst" "$ms" | sort -g | tail -1)
    printf '%-13s %-8s %.3f ms/frame (runs: %s)\n' "$map" "$side" "$ms" "${runs[*]}"
  done
done
echo "worst=$worst ms/frame"
