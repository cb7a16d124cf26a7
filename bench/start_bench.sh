#!/usr/bin/env bash
# Start-up of the windowed game, three runs each: milliseconds from asking for the window to
# the splash (the first frame) and to the menu over the lobby (the game's first frame), medians
# of the game's own log lines. "empty" starts on a clean data directory; "again" relaunches on
# the directory the empty run left (saved values, a save file). Every run after a first one
# finds the content in the disk cache. Run under a display (xvfb-run -a).
set -euo pipefail
game=${1:-out/release/app/nextbots}
splash=() lobby=() again=()
field() { sed -n "s/^.*start: $2 \([0-9]*\) ms.*$/\1/p" "$1/log.txt" | tail -1; }
"$game" --data-dir "$(mktemp -d)" --frames 2 >/dev/null 2>&1 </dev/null  # warms the disk cache
for run in 1 2 3; do
  dir=$(mktemp -d)
  "$game" --data-dir "$dir" --frames 2 >/dev/null 2>&1 </dev/null
  splash+=("$(field "$dir" "splash shown")")
  lobby+=("$(field "$dir" "the game.s first frame (the lobby) shown")")
  "$game" --data-dir "$dir" --frames 2 >/dev/null 2>&1 </dev/null
  again+=("$(field "$dir" "the game.s first frame (the lobby) shown")")
  rm -rf "$dir"
done
median() { printf '%s\n' "$@" | sort -n | sed -n 2p; }
echo "splash_ms=$(median "${splash[@]}") menu_ms(empty)=$(median "${lobby[@]}") menu_ms(again)=$(median "${again[@]}") (runs: ${splash[*]} / ${lobby[*]} / ${again[*]})"
