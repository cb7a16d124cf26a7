#!/bin/bash
# A finger for the headless game, sourced by the campaign scripts: `drive` starts the game on
# a coprocess, `ask` runs commands and reads the state they left, `chase` steers a nextbot.
# The sourcing script defines `fail <message>`. The game reads standard input only once its
# commands are done, so steering it line by line from here is the same run every time.

# The part of a dump the scripts read.
view='{time, roundEnd, saves: {Coins: .saves.Coins, Level: .saves.Level, Location: .saves.Location},
  player: (.player | if . then {side, health, position, yaw} else null end),
  level: (.level | if . then {map, roundPhase, gameType, humans: [.humans[]? | {name, health, position}]} else null end),
  windows: (.windows | map_values({opened, texts, buttons}))}'

# Each dump comes through cut down to `view` on the way: bash reads a pipe a byte at a time,
# and a whole dump is half a megabyte.
# usage: drive <binary> <data dir> <first commands>
drive() {
  coproc GAME {
    "$1" --headless --seed 1 --data-dir "$2" --exec "$3" 2>/dev/null |
      jq --unbuffered -R -r "if startswith(\"{\") then fromjson |
        if has(\"frame\") and has(\"windows\") then $view else . end | tojson else . end"
  }
  trap 'kill "${GAME_PID:-}" 2>/dev/null || true' EXIT
}

# Ends the game and waits for it to save and leave.
quit_game() {
  echo quit >&"${GAME[1]}"
  wait "${GAME_PID:-}" 2>/dev/null || true
}

# Runs commands, then reads the state the last one left.
state=
ask() {
  echo "$1; dump" >&"${GAME[1]}"
  local line
  while read -r line <&"${GAME[0]}"; do
    case "$line" in
      error:*) fail "'$1': $line" ;;
      '{'*) state=$line; return 0 ;;
    esac
  done
  fail "the game ended during '$1'"
}
is() { echo "$state" | jq -e "$1" >/dev/null; }
show() { echo "$state" | jq -c "$1"; }

# Polls once a game second until the state matches, for at most the given game seconds.
until_state() {
  local test=$1 limit=$2 waited=0
  while ! is "$test"; do
    [ "$waited" -lt "$limit" ] || fail "not '$test' within $limit s: $(show '{time, roundEnd, phase: .level.roundPhase}')"
    ask "wait 1"
    waited=$((waited + 1))
  done
}

# The loading bar creeps to 0.9 in steps of 0.1 to 0.3 every 1 to 2 s (at most 18 s), then the
# list and one more second; the countdown adds 10 s. 40 s covers both with room to spare.
until_round_runs() { until_state '.level.roundPhase == "Clock" and (.windows.Loading.opened | not)' 40; }

# A round's result: the clock (60 s on the first level, 150 s from the second), plus the 2 s a
# human's death plays before the window.
until_result() { until_state '.roundEnd.opened' 155; }

# The nextbot's finger: a quarter of a second at a time the stick points along the navigation
# path to the nearest living human. The stick moves the body in its own frame (forward along
# the yaw), so the path's direction is turned into that frame.
# It stops once the state matches the test given (the round's result by default).
chase() {
  local until=${1:-.roundEnd.opened} target steer path turns=0
  target='.player.position as $p
    | [.level.humans[] | select(.health > 0)
       | {x: .position[0], y: .position[1], z: .position[2],
          d: (((.position[0] - $p[0]) | . * .) + ((.position[2] - $p[2]) | . * .))}]
    | sort_by(.d) | if length == 0 then "" else .[0] | "navpath \($p | join(" ")) \(.x) \(.y) \(.z)" end'
  steer='($state.player.position) as $p | ($state.player.yaw * 3.14159265 / 180) as $t
    | ([.corners[]? | select(((.[0] - $p[0]) | . * .) + ((.[2] - $p[2]) | . * .) > 1)] | .[0]) as $c
    | if $c == null then "0 0" else
      {dx: ($c[0] - $p[0]), dz: ($c[2] - $p[2])} | . + {d: ((.dx * .dx + .dz * .dz) | sqrt)}
      | "\((.dx * ($t | cos) - .dz * ($t | sin)) / .d) \((.dx * ($t | sin) + .dz * ($t | cos)) / .d)" end'
  while ! is "$until"; do
    # The longest clock, 150 s, and its hand-over in quarter seconds.
    [ "$turns" -lt 620 ] || fail "the chase outlasted the clock"
    turns=$((turns + 1))
    local query
    query=$(echo "$state" | jq -r "$target")
    if [ -z "$query" ]; then
      ask "stick 0 0; wait 0.25"
      continue
    fi
    echo "$query" >&"${GAME[1]}"
    read -r path <&"${GAME[0]}"
    ask "stick $(echo "$path" | jq -r --argjson state "$(echo "$state" | jq -c '{player}')" "$steer"); wait 0.25"
  done
  ask "stick 0 0"
}

