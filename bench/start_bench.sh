#!/usr/bin/env bash
# Start-up of the windowed game from a clean data directory, three runs: milliseconds from
# asking for the window to the splash (the first frame) and to the lobby (the game's first
# frame), medians of the game's own log lines. Run under a display (xvfb-run -a).
set -euo pipefail
game=${1:-out/release/app/nextbots}
splash=() lobby=()
for run in 1 2 3; do
  dir=$(mktemp -d)
  "$game" --data-dir "$dir" --frames 2 >/dev/null 2>&1 </dev/null
  splash+=("$(sed -n 's/^.*start: splash shown \([0-9]*\) ms.*$/\1/p' "$dir/log.txt")")
  lobby+=("$(sed -n 's/^.*start: the game.s first frame (the lobby) shown \([0-9]*\) ms.*$/\1/p' "$dir/log.txt")")
  rm -rf "$dir"
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
echo "splash_ms=$(median "${splash[@]}") lobby_ms=$(median "${lobby[@]}") (runs: ${splash[*]} / ${lobby[*]})"
