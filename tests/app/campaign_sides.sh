#!/bin/bash
# Both sides played for real through the round-end window's own buttons, as a finger would:
# a human who stands still on the parking map is caught by its nextbots and loses; "Restart"
# plays the same map again and it loses again; the nextbot side button restarts it as a
# nextbot that chases the humans with the joystick until none is left, a win; "Next" takes the
# last map of the campaign the same way, and the win there wraps the campaign to its first
# map, which "Next" loads; that round lost at the clock, the menu ends the match. Every result
# is paid once, and a relaunch shows the level and the gold the rounds left.
# usage: campaign_sides.sh <binary> <data dir>
set -euo pipefail
. "$(dirname "$0")/campaign_drive.sh"
game=$1
data=$2
rm -rf "$data"
fail() {
  echo "campaign sides: $*" >&2
  exit 1
}

# The parking map is the campaign's eleventh; starting there is the one step a finger cannot take.
drive "$game" "$data" "save.set Location 10; wait 1"

# Collects the result's reward and checks it was paid once into the gold (coins picked up on
# the map are gold too, so the gold is read just before).
collect() {
  local gold paid
  gold=$(show .saves.Coins)
  ask "press RewardButton; wait 0.2"
  is '.roundEnd.rewardPaid' || fail "$1: the reward was not paid: $(show .roundEnd)"
  paid=$(show .roundEnd.paid)
  gold=$((gold + paid))
  [ "$(show .saves.Coins)" = "$gold" ] || fail "$1: $(show .saves.Coins) gold after $paid paid, $gold expected"
  # Spent once paid: a second press is refused and pays nothing.
  echo "press RewardButton" >&"${GAME[1]}"
  local answer
  read -r answer <&"${GAME[0]}"
  case "$answer" in *"not interactable"*) ;; *) fail "$1: a second press was taken: $answer" ;; esac
  ask "wait 0.2"
  [ "$(show .saves.Coins)" = "$gold" ] || fail "$1: a second press paid again"
}

lost_as_human() {
  is '(.roundEnd.won | not) and .player.side == "Human" and .player.health <= 0 and
      (.windows.Respawn.texts | index("游戏结束"))' ||
    fail "$1: not a human caught by a nextbot: $(show '{roundEnd, player: .player.health}')"
  collect "$1"
  is '.roundEnd.paid == 20 and (.windows.Respawn.texts | index("Restart"))' ||
    fail "$1: a loss offers the consolation and Restart: $(show '[.roundEnd.paid, .windows.Respawn.texts]')"
}

# Round one: a human standing still on the parking map.
ask "press HumanButton"
is '.windows.Loading.opened' || fail "the human side button did not load the map"
until_round_runs
is '.level.map == "Map_Parking" and .player.side == "Human"' || fail "round one: $(show '[.level.map, .player.side]')"
until_result
lost_as_human "round one"

# Round two: "Restart" plays the same map again, straight into the countdown.
ask "press RespawnButton; wait 0.5"
is '(.roundEnd.opened | not) and (.windows.Loading.opened | not) and .level.roundPhase == "Countdown" and
    .level.map == "Map_Parking" and .player.side == "Human" and .player.health == 100' ||
  fail "Restart did not restart the map: $(show '{phase: .level.roundPhase, map: .level.map, player: .player.side}')"
until_round_runs
until_result
lost_as_human "round two"

# Round three: the nextbot side button restarts the map as a nextbot, which chases the humans
# down with the map's own nextbots.
ask "press PlayNextbotButton; wait 0.5"
is '.level.map == "Map_Parking" and .player.side == "Nextbot" and .level.roundPhase == "Countdown"' ||
  fail "the nextbot side button: $(show '{phase: .level.roundPhase, map: .level.map, player: .player.side}')"
until_round_runs
chase
is '.roundEnd.won and ([.level.humans[] | select(.health > 0)] | length) == 0 and
    .roundEnd.level == 1 and .roundEnd.location == 11 and (.windows.Respawn.texts | index("Next Level 2"))' ||
  fail "round three is not a nextbot win: $(show '{roundEnd, alive: [.level.humans[] | select(.health > 0)] | length}')"
collect "round three"
is '.roundEnd.paid == 100 * .roundEnd.multiplier and (.windows.Respawn.texts | index("Next"))' ||
  fail "round three's reward: $(show .roundEnd)"

# Round four: "Next" loads the campaign's last map, chased the same way. Whether every human
# there is caught before the clock shifts with how the crowd steers; a win wraps the campaign
# to its first map, which "Next" then loads, and the settings window's menu row leaves it; a
# loss stays on the last map and the round-end window's menu leaves.
ask "press RespawnButton; wait 0.5"
is '.windows.Loading.opened' || fail "Next did not load the next map"
until_round_runs
is '.level.map == "Map_Italy" and .player.side == "Nextbot"' || fail "round four: $(show '[.level.map, .player.side]')"
chase
is '.roundEnd.won' && won=1 || won=0
level=$((1 + won)) location=$((won ? 0 : 11))
echo "$state" | jq -e --argjson level $level --argjson location $location \
  '.roundEnd.level == $level and .roundEnd.location == $location' >/dev/null ||
  fail "round four moved the campaign wrongly: $(show .roundEnd)"
collect "round four"
if [ $won = 1 ]; then
  ask "press RespawnButton; wait 0.5"
  until_round_runs
  is '.level.map == "Map_BigCity"' || fail "after the wrap Next played $(show .level.map)"
  before=$(show .saves.Coins)
  ask "press SettingsButton; wait 0.5; press MenuButton; wait 1"
else
  is '.windows.Respawn.texts | index("Restart")' || fail "round four's loss offers no Restart"
  before=$(show .saves.Coins)
  ask "press RoundMenuButton; wait 1"
fi
is '.windows.Menu.opened and .level == null' || fail "the menu did not leave the match"
# Showing the menu pays the rank ladders' rewards the rounds reached: they are gold too.
[ "$(show .saves.Coins)" -ge "$before" ] || fail "the menu took gold away"
gold=$(show .saves.Coins)
quit_game

# A relaunch shows what the rounds left.
again=$("$game" --headless --seed 1 --data-dir "$data" --exec "wait 0.5; dump; quit" </dev/null 2>/dev/null | grep '^{' | tail -n 1)
echo "$again" | jq -e --argjson gold "$gold" --argjson level $level --argjson location $location '
  .saves.Level == $level and .saves.Location == $location and .saves.Coins == $gold and
  (.windows.Menu.texts | index("Level \($level + 1)"))' >/dev/null ||
  fail "after a relaunch: $(echo "$again" | jq -c '[.saves.Level, .saves.Location, .saves.Coins, .windows.Menu.texts]'), $gold gold expected"
echo "campaign sides: two human losses, $level nextbot wins, level $level at map $location, $gold gold after a relaunch"
