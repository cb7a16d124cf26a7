#!/bin/bash
# Three rounds in a row played through the windows' own buttons, as a finger would press them:
# a human round won on the sandbox map (its nextbots cleared with the sandbox button) and taken
# on with "Next", a round on the next map taken on as a nextbot through the side buttons, a
# third left for the menu. Every result pays once into the gold, the campaign moves one map
# and one level per win, and a relaunch shows the level and the gold the rounds left.
# usage: campaign_rounds.sh <binary> <data dir>
set -euo pipefail
game=$1
data=$2
rm -rf "$data"
fail() { echo "campaign rounds: $*" >&2; exit 1; }

# The sandbox map is the campaign's ninth; starting there is the one step a finger cannot take.
script="save.set Location 8; wait 1; press HumanButton; wait 14; press ClearSandboxButton
wait 70; dump; press RewardButton; wait 0.2; dump; press RespawnButton; wait 3; dump
wait 177; dump; press RewardButton; wait 0.2; dump; press PlayNextbotButton; wait 3; dump
wait 177; dump; press RewardButton; wait 0.2; dump; press RoundMenuButton; wait 1; dump
save.get Level; save.get Coins; quit"
out=$("$game" --headless --seed 1 --data-dir "$data" --exec "$script" </dev/null 2>/dev/null) ||
  fail "the game failed: $(echo "$out" | grep error: || true)"
dumps=$(echo "$out" | grep '^{')
[ "$(echo "$dumps" | wc -l)" = 9 ] || fail "expected 9 dumps"
at() { echo "$dumps" | sed -n "$1p"; }

# Round one: won, the campaign moved on, the reward paid once times the arrow.
at 1 | jq -e '.roundEnd.opened and .roundEnd.won and .roundEnd.level == 1 and
  .roundEnd.location == 9 and (.windows.Respawn.texts | index("Your team win!"))' >/dev/null ||
  fail "round one is not a win on the sandbox map: $(at 1 | jq -c .roundEnd)"
at 2 | jq -e '.roundEnd.rewardPaid and .roundEnd.paid == 100 * .roundEnd.multiplier and
  .saves.Coins == .roundEnd.paid' >/dev/null || fail "round one's reward: $(at 2 | jq -c .roundEnd)"
at 3 | jq -e '.windows.Loading.opened and .roundEnd.location == 9' >/dev/null ||
  fail "Next did not load the next map"

# Rounds two and three: whatever the result, judged once and paid once, the side switched.
gold=$(at 2 | jq .saves.Coins)
wins=1
for round in 4 7; do
  at "$round" | jq -e '.roundEnd.opened' >/dev/null || fail "dump $round: no round end"
  paid=$(at $((round + 1)) | jq -e 'select(.roundEnd.rewardPaid) | .roundEnd.paid') ||
    fail "dump $((round + 1)): the reward was not paid"
  gold=$((gold + paid))
  [ "$(at $((round + 1)) | jq .saves.Coins)" -ge "$gold" ] || fail "dump $((round + 1)): gold"
  gold=$(at $((round + 1)) | jq .saves.Coins)
  at "$round" | jq -e '.roundEnd.won' >/dev/null && wins=$((wins + 1))
done
at 6 | jq -e '.player.side == "Nextbot" and .windows.Game.texts[0] != null' >/dev/null ||
  fail "the nextbot side button did not play the next round as a nextbot: $(at 6 | jq -c .player)"
at 9 | jq -e '.windows.Menu.opened and .level == null' >/dev/null ||
  fail "the menu button did not leave the match"
level=$(at 9 | jq .roundEnd.level)
[ "$level" = "$wins" ] || fail "level $level after $wins wins"
# Showing the menu pays the rank ladders' rewards the rounds reached: they are gold too.
[ "$(at 9 | jq .saves.Coins)" -ge "$gold" ] || fail "the menu took gold away"
gold=$(at 9 | jq .saves.Coins)

# A relaunch shows what the rounds left.
again=$("$game" --headless --seed 1 --data-dir "$data" --exec "wait 0.5; dump; quit" </dev/null 2>/dev/null)
echo "$again" | grep '^{' | tail -n 1 | jq -e --argjson level "$level" --argjson gold "$gold" '
  .saves.Level == $level and .saves.Coins == $gold and
  (.windows.Menu.texts | index("Level \($level + 1)"))' >/dev/null ||
  fail "after a relaunch, expected level $level and $gold gold: $(echo "$again" | grep '^{' | tail -n 1 | jq -c '[.saves.Level, .saves.Coins, .windows.Menu.texts]'); the rounds: $(echo "$dumps" | jq -c '[.saves.Coins, .roundEnd.won, .roundEnd.level]' | tr '\n' ' ')"
echo "campaign rounds: $wins of 3 won, level $level, $gold gold after a relaunch"
