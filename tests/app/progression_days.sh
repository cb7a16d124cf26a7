#!/bin/bash
# Four days of a player's progression over four launches, every control pressed as a finger
# would press it and the clock moved with clock.set:
#   day 1 (first launch) two matches, the day's quests counted from play and collected once;
#   at midnight, with the game running, the next three quests; a clock set back by an hour
#   or by days and forward again keeps them;
#   day 2 the wheel spun and its prize paid, two rounds as a nextbot;
#   day 3 (second launch, a day skipped) a look at the store; (third launch) a weapon and a
#   skin bought, chosen in the player panel and seen in the next matches; day 4 a new human
#   rank and a win that climbs the rating;
#   a fourth launch keeps the quests, the purchases, the gold, the wheel's prize and the rating.
# usage: progression_days.sh <binary> <data dir>
set -euo pipefail
game=$1
data=$2
rm -rf "$data"
export TZ=UTC  # local midnight is UTC midnight, whatever the machine says
fail() { echo "progression days: $*" >&2; exit 1; }

launch=0
# Runs one launch of the game on the data directory; its dumps land in $dumps, one a line.
play() {
  launch=$((launch + 1))
  local out
  out=$("$game" --headless --seed 1 --data-dir "$data" --exec "$1" </dev/null 2>/dev/null) ||
    fail "launch $launch failed: $(echo "$out" | grep error: || true)"
  dumps=$(echo "$out" | grep '^{')
  echo "$dumps" >"$data/launch$launch.jsonl"  # kept for a look when a check fails
  [ "$(echo "$dumps" | wc -l)" = "$2" ] ||
    fail "launch $launch: $(echo "$dumps" | wc -l) dumps, not $2: $(echo "$out" | grep error: || true)"
}
at() { echo "$dumps" | sed -n "$1p"; }
# check <dump> <jq condition> <what failed>: the condition on that dump, or the run fails
# with the quests, gold and wheel as they stood.
check() {
  at "$1" | jq -e "$2" >/dev/null ||
    fail "launch $launch dump $1: $3: $(at "$1" | jq -c '{coins: .saves.Coins,
      quests: [.quests.startIndex, [.quests.day[] | [.id, .value, .collected]]], wheel,
      store: (.store | del(.cells))}')"
}

# The sandbox is the campaign's ninth map; starting there, where a human can clear the
# nextbots and live to the end, is the one step of a win a finger cannot take.
sandbox_win="save.set Location 8; wait 1; press HumanButton; wait.closed Loading 60; wait 11
press ClearSandboxButton; wait.open Respawn 400"
to_menu="press RewardButton; wait 0.2; press RoundMenuButton; wait 1"

# --- Launch 1: days 1 and 2 -----------------------------------------------------------------
play "clock.set 2031-03-03T10:00:00Z; wait 0.5; press AcceptButton; wait 0.2; dump
$sandbox_win; dump
$to_menu; press HumanButton; wait.closed Loading 60; wait 12; dump
wait.open Respawn 400; wait 1; $to_menu
press QuestsButton; wait 0.5; dump
press GetButton0; press GetButton1; press GetButton2; wait 0.2; dump
press QuestsCloseButton; clock.set 2031-03-03T23:59:58Z; wait 3; dump
clock.set 2031-03-03T23:00:00Z; wait 2; dump
clock.set 2031-03-01T12:00:00Z; wait 2; clock.set 2031-03-04T09:00:00Z; wait 1
press RouletteButton; wait 0.5; dump
press GoldSpinButton; wait 1; dump
wait 20; dump
press RouletteCloseButton; press NextbotButton; wait.open Respawn 400; press RewardButton
wait 0.2; press PlayNextbotButton; wait.open Respawn 400; $to_menu
press QuestsButton; wait 0.5; press GetButton1; press GetButton2; wait 0.2; dump
quit" 11

# Day 1: the privacy notice accepted first, as a finger must before anything under it; the
# first three quests of the list, counting from nothing, until the local midnight.
check 1 '.gdpr.accepted and .windows.Menu.opened and .quests.startIndex == 0 and
  ([.quests.day[] | .id] == ["d01_start_any", "d01_pick_jump", "d01_round_human"]) and
  all(.quests.day[]; .value == 0 and (.collected | not)) and .saves.Coins == 0 and
  .quests.remaining > 50390 and .quests.remaining <= 50400' "the first day's quests"
# The won round is booked into the rating while the round-end window shows it.
check 2 '.roundEnd.won and .windows.Rating.opened and .rating.onWin and
  .rating.score == .roundEnd.rating.coins + .roundEnd.rating.survivalTime' "the first win's rating"
# Nothing bought yet: the second match starts with nothing in the hands.
check 3 '.player.side == "Human" and .player.weaponId == 0' "a match without a store weapon"
# Two matches started, the jetpack refills the user ran over, a round played as a human.
check 4 '.windows.Quests.opened and all(.quests.day[]; .complete and (.collected | not)) and
  .quests.haveReward and (.windows.Quests.buttons | index("GetButton0") and index("GetButton2"))' \
  "the first day's quests are not all done from play"
gold=$(at 4 | jq .saves.Coins)
at 5 | jq -e --argjson gold "$gold" '.saves.Coins == $gold + 50 + 60 + 80 and
  all(.quests.day[]; .collected) and (.quests.haveReward | not) and
  ([.windows.Quests.buttons[] | select(startswith("GetButton"))] == [])' >/dev/null ||
  fail "collecting the first day's quests: $(at 5 | jq -c '[.saves.Coins, .windows.Quests.buttons]')"
# Midnight passes with the game running: the next three, counting afresh; set back by an
# hour, the clock hands out nothing and takes nothing back.
check 6 '.quests.startIndex == 3 and ([.quests.day[] | .id] == ["d02_kill_5", "d02_spin_1",
  "d02_round_nextbot"]) and all(.quests.day[]; .value == 0 and (.collected | not))' \
  "the second day's quests at midnight"
check 7 '.quests.startIndex == 3 and .quests.remaining > 89990 and .quests.remaining <= 90000 and
  all(.quests.day[]; .value == 0)' "a clock set back"
# Back by days and forward to the same day again: the same set, ending at the same midnight.
check 8 '.quests.startIndex == 3 and .quests.remaining > 53990 and .quests.remaining <= 54000' \
  "a clock set back by days and forward again"
# The wheel: open with the gold for a spin, the gold taken at once, the prize paid at the stop.
check 8 '.windows.Roulette.opened and (.windows.Roulette.buttons | index("GoldSpinButton")) and
  .wheel.price == 300 and (.wheel.spinning | not)' "the wheel before the spin"
[ "$(at 8 | jq '.saves.Coins - 300')" = "$(at 9 | jq .saves.Coins)" ] || fail "the spin's price"
check 9 '.wheel.spinning and (.windows.Roulette.buttons | index("GoldSpinButton") | not) and
  .quests.day[1].value == 1' "the wheel mid-spin"
check 10 '(.wheel.spinning | not) and .wheel.lastSector >= 0 and .wheel.lastSector <= 6' \
  "the wheel's stop"
sector=$(at 10 | jq .wheel.lastSector)
# Each sector's prize, as the dumps before and after the stop show it.
prize_kept=$(
  case $sector in
    0) echo 'any(.store.boughtWeapons[]; .type == "Weapon_11")' ;;
    1) echo ".saves.PlayerHumanKills == $(at 9 | jq '.saves.PlayerHumanKills + 50')" ;;
    2) echo 'any(.store.boughtWeapons[]; .type == "Weapon_16")' ;;
    3) echo 'any(.store.boughtNextbotSkins[]; . >= 11)' ;;
    4) echo 'any(.store.boughtHumanSkins[]; . >= 3)' ;;
    5) echo ".saves.PlayerNextbotKills == $(at 9 | jq '.saves.PlayerNextbotKills + 50')" ;;
    6) echo ".saves.Coins == $(at 9 | jq '.saves.Coins + 200')" ;;
  esac
)
check 10 "$prize_kept" "the prize of sector $sector"
# Two rounds as a nextbot count whatever their result; the spin and the rounds collected.
check 11 '.quests.day[1].collected and .quests.day[2].collected and .quests.day[2].value == 2' \
  "the second day's quests"
# A weapon or a skin won stays owned; rank score and gold are compared whole after a relaunch.
case $sector in 0 | 2 | 3 | 4) prize_kept_relaunched=$prize_kept ;; *) prize_kept_relaunched=true ;; esac
end_a=$(at 11 | jq -c '{saves, quests, rating, store: (.store | del(.cells))}')

# --- Launch 2: day 3, a day skipped; a look at the store ----------------------------------------
play "clock.set 2031-03-06T10:00:00Z; wait 0.5; dump
press StoreButton; wait 0.5; press SkinsTab; wait 0.3; dump
press StoreBackButton; quit" 2
# Two midnights passed while the game was closed: one new set. The showing menu pays the
# rank rewards the wheel's score reached for the side it shows, so the gold may only grow.
at 1 | jq -e --argjson a "$end_a" '.quests.startIndex == 6 and
  ([.quests.day[] | .id] == ["d03_pick_coins", "d03_buy_any", "d03_start_human"]) and
  all(.quests.day[]; .value == 0 and (.collected | not)) and .saves.Coins >= $a.saves.Coins and
  (.gdpr.shown | not) and .store.boughtWeapons == $a.store.boughtWeapons' >/dev/null ||
  fail "the third day: $(at 1 | jq -c '[.quests.startIndex, .saves.Coins, .store.boughtWeapons]')"
end_2=$(at 1 | jq -c '{saves, quests, rating, store: (.store | del(.cells))}')
# The skin to buy: the cheapest the skin tab still sells (rank rewards may have given some).
skin_cell=$(at 2 | jq -c '[.store.cells[] | select(.name | startswith("StoreSkin_")) |
  select(.bought | not)] | min_by(.price)')
skin_name=$(echo "$skin_cell" | jq -r .name)
skin_id=${skin_name#StoreSkin_}
skin_price=$(echo "$skin_cell" | jq .price)

# --- Launch 3: day 3 again, the store and two matches; then day 4 ---------------------------------
# A skin and a weapon at once cost more than four days' play brings (wins on the sandbox
# alone pay): the gold is topped up to their price here, where a finger would need weeks.
coins=$(echo "$end_2" | jq .saves.Coins)
topped=$((coins > 400 + skin_price ? coins : 400 + skin_price))
# The next named human rank above the score the wheel may have given: ten humans shot as a
# human, aimed at by hand, are the other step a finger cannot take in a test's time.
kills=$(echo "$end_2" | jq .saves.PlayerHumanKills)
rank=10
for target in 35 75 130 220 350; do
  if [ "$kills" -ge "$rank" ]; then rank=$target; fi
done
play "clock.set 2031-03-06T10:00:00Z; wait 0.5; dump
save.set Coins $topped; press StoreButton; wait 0.5; dump
press WeaponTab; wait 0.5; dump
press StoreWeapon_Weapon_19; wait 0.3; press PreviewBuyButton; wait 0.3; dump
press WeaponTab; wait 0.2; press StoreWeapon_Weapon_1; wait 0.5; dump
press PreviewBuyButton; wait 0.3; dump
press SkinsTab; wait 0.3; press $skin_name; wait 0.3; dump
press OffersTab; wait 0.3; dump
press StoreBackButton; wait 0.3; press RanksButton; wait 1; press QuestsCloseButton
press HumanTab; wait 1; press WeaponPrevButton; wait 0.2; dump
press PlayButton; wait.closed Loading 60; wait 12; dump
wait.open Respawn 400; $to_menu
press RanksButton; wait 1; press NextbotTab; wait 1; press SkinPrevButton; wait 0.2; dump
press PlayButton; wait.closed Loading 60; wait 1; dump
wait.open Respawn 400; $to_menu
press QuestsButton; wait 0.5; press GetButton1; wait 0.2; dump
press QuestsCloseButton; clock.set 2031-03-06T23:59:59Z; wait 2; dump
save.set PlayerHumanKills $rank; press RanksButton; wait 1; press HumanTab; wait 2; dump
press BackButton; wait 0.3; press QuestsButton; wait 0.5; press GetButton0; wait 0.2; dump
press QuestsCloseButton; $sandbox_win; $to_menu; $sandbox_win; dump
wait 3; dump
$to_menu; dump
quit" 19

# A relaunch on the same day: the same set and the same gold.
at 1 | jq -e --argjson a "$end_2" '.quests.day == $a.quests.day and .saves.Coins == $a.saves.Coins' \
  >/dev/null || fail "the same day relaunched: $(at 1 | jq -c '[.quests.day, .saves.Coins]')"
# The store's four tabs; a weapon too dear sends the store to the gold tab and buys nothing.
check 2 '.store.opened and .store.tab == 0 and .windows.Menu.opened' "the store on its gold tab"
check 3 '.store.tab == 1 and (.store.cells | length) == 19 and .store.cells[0].price == 20000 and
  ([.store.cells[] | select(.name == "StoreWeapon_Weapon_1")][0] | .price == 400 and
  (.bought | not))' "the weapon tab"
check 4 ".store.tab == 0 and .saves.Coins == $topped and .store.preview == null and
  (.store.boughtWeapons | map(.type) | index(\"Weapon_19\") | not)" "a weapon too dear"
check 5 '.store.preview.weapon == "Weapon_1" and .store.preview.price == 400' "the preview"
check 6 ".saves.Coins == $topped - 400 and .store.tab == 1 and
  any(.store.boughtWeapons[]; .type == \"Weapon_1\" and .skins == [1]) and
  ([.store.cells[] | select(.name == \"StoreWeapon_Weapon_1\")][0].bought) and
  .quests.day[1].value == 1 and .quests.day[1].complete" "buying the weapon"
check 7 ".saves.Coins == $topped - 400 - $skin_price and .store.tab == 3 and
  .store.boughtNextbotSkins[-1] == $skin_id and
  ([.store.cells[] | select(.name == \"$skin_name\")][0].bought)" "buying the skin"
check 8 '.store.tab == 2' "the offers tab"
# Chosen in the player panel, the weapon is in the hands when the next match starts...
check 9 '.store.selectedWeapon == "Weapon_1" and .menu.weapon != "None"' "choosing the weapon"
check 10 '.player.side == "Human" and .player.weaponId == 1' "the bought weapon at the start"
# ...and the skin is on the user's nextbot.
check 11 '.saves.NextbotSelectedSkin >= 0 and
  .store.boughtNextbotSkins[.saves.NextbotSelectedSkin] == '"$skin_id" "choosing the skin"
skin=$(at 11 | jq -r .menu.skin)
check 12 ".player.side == \"Nextbot\" and .player.skin == \"$skin\" and .player.skin != \"\"" \
  "the bought skin in the match"
check 13 '.quests.day[1].collected' "collecting the purchase quest"
# Day 4 at midnight: a rank quest, counted when the panel shows the new rank, collected once.
check 14 '.quests.startIndex == 9 and .quests.day[0].type == "GetPlayerRank" and
  .quests.day[0].value == 0' "the fourth day's quests"
check 15 '.menu.side == "Human" and .quests.day[0].complete' "the new rank's quest"
[ "$(at 15 | jq '.saves.Coins + 120')" = "$(at 16 | jq .saves.Coins)" ] ||
  fail "the rank quest's reward"
check 16 '.quests.day[0].collected and
  (.windows.Quests.buttons | index("GetButton0") | not)' "collecting the rank quest"
# Wins climb the rating: the round-end window lists the old place and moves the row up (two
# wins that day, so the climb does not hang on one round's score against the nearest rival).
check 17 '.roundEnd.won and .rating.opened and .rating.onWin and
  .rating.newPlace < .rating.oldPlace' "the rating climb after a win"
check 18 '.rating.climbing or .rating.opened' "the climb under way"
check 19 '.windows.Menu.opened' "back in the menu"
climb=$(at 17 | jq -r '"\(.rating.oldPlace) to \(.rating.newPlace)"')
end_b=$(at 19 | jq -c '{saves, quests, rating, store: (.store | del(.cells))}')

# --- Launch 4: the same day, relaunched ---------------------------------------------------------
play "clock.set 2031-03-07T10:00:00Z; wait 0.5; dump
press QuestsButton; wait 0.5; dump
quit" 2
at 1 | jq -e --argjson b "$end_b" '.quests.startIndex == $b.quests.startIndex and
  .quests.day == $b.quests.day and .saves.Coins == $b.saves.Coins and
  .store.boughtWeapons == $b.store.boughtWeapons and
  .store.boughtNextbotSkins == $b.store.boughtNextbotSkins and
  .store.selectedWeapon == $b.store.selectedWeapon and
  .saves.NextbotSelectedSkin == $b.saves.NextbotSelectedSkin and
  .saves.PlayerHumanKills == $b.saves.PlayerHumanKills and
  .rating.score == $b.rating.score and .rating.rivals == 199' >/dev/null ||
  fail "after a relaunch: $(at 1 | jq -c '[.quests.startIndex, .saves.Coins, .store.boughtWeapons, .rating]')"
check 1 "$prize_kept_relaunched" "the wheel's prize after a relaunch"
check 2 '.quests.day[0].collected and (.windows.Quests.buttons | index("GetButton0") | not)' \
  "a collected quest after a relaunch"
echo "progression days: wheel sector $sector, $skin_name bought, rating place $climb on a" \
  "win, human rank score $rank, gold $(at 1 | jq .saves.Coins), all kept after a relaunch"
