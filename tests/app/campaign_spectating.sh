#!/bin/bash
# Spectating on the deathmatch map through its own buttons: a nextbot chasing armed humans is
# shot down, which does not end the round, so it watches from the map's spectating camera;
# for five seconds only the (empty) respawn button shows, then "New round" plays the map again
# from a fresh countdown. Shot down again, "Menu" leaves the match.
# usage: campaign_spectating.sh <binary> <data dir>
set -euo pipefail
. "$(dirname "$0")/campaign_drive.sh"
game=$1
data=$2
rm -rf "$data"
fail() {
  echo "campaign spectating: $*" >&2
  exit 1
}

# The deathmatch map is the campaign's eighth; starting there is the one step a finger cannot take.
drive "$game" "$data" "save.set Location 7; wait 1"

# The arena lays out no weapons; each human is handed a launcher, as picking one up would, and
# then shoots at the nextbot it flees from.
arm_humans() {
  local name
  for name in $(echo "$state" | jq -r '.level.humans[] | select(.health > 0) | .name'); do ask "give $name Weapon_2"; done
}

# Shot down: 2 s of the death, 1.75 s more and the spectating window opens over the round.
shot_down() {
  chase '.windows.Spectating.opened or .roundEnd.opened'
  is '.player.health <= 0 and (.roundEnd.opened | not) and .level.roundPhase == "Clock" and
      .level.gameType == "Deathmatch"' ||
    fail "$1: not spectating a running round: $(show '{player: .player.health, roundEnd: .roundEnd.opened, phase: .level.roundPhase}')"
  is '.windows.Spectating.buttons == ["RespawnAdButton"]' ||
    fail "$1: the choices showed at once: $(show .windows.Spectating.buttons)"
  # Seen within a quarter second of opening: 4 s on, the choices are still to come, 5.35 s on
  # they are there.
  ask "wait 4"
  is '.windows.Spectating.buttons == ["RespawnAdButton"]' || fail "$1: the choices came before 5 s"
  ask "wait 1.1"
  is '(.windows.Spectating.buttons | sort) == ["SpectatingMenuButton", "StartNewRoundButton"]' ||
    fail "$1: the choices after 5 s: $(show .windows.Spectating.buttons)"
}

ask "press NextbotButton"
until_round_runs
is '.level.map == "Map_Deathmatch" and .player.side == "Nextbot"' || fail "the first round: $(show '[.level.map, .player.side]')"
arm_humans
shot_down "the first death"

ask "press StartNewRoundButton; wait 0.5"
is '(.windows.Spectating.opened | not) and .level.roundPhase == "Countdown" and .player.health == 100 and
    .level.map == "Map_Deathmatch" and .player.side == "Nextbot" and
    ([.level.humans[] | select(.health > 0)] | length) == 15' ||
  fail "New round did not restart the map: $(show '{phase: .level.roundPhase, player: .player.health, spectating: .windows.Spectating.opened}')"
until_round_runs
arm_humans
shot_down "the second death"

ask "press SpectatingMenuButton; wait 1"
is '.windows.Menu.opened and .level == null and (.windows.Spectating.opened | not) and (.roundEnd.opened | not)' ||
  fail "Menu did not leave the match: $(show '{menu: .windows.Menu.opened, spectating: .windows.Spectating.opened}')"
quit_game
echo "campaign spectating: shot down twice, a new round and the menu through the spectating buttons"
