#!/usr/bin/python3
"""Checks what a collector received (scripts/analytics_session): every event of the usage
wire table with its keys and value types, each event id once per delivery of it (repeats
dropped as a collector does), and names no table holds; that the two services agree (one
achieved level per completed level, one app activation per game start), that the launches'
session numbers arrived each once, and that a batch never answered was sent again. Prints one line per event name and exits 1 when an event
arrived with wrong keys or types, when --require names one that never arrived ("all": every
event of both tables) or when the services disagree."""
import argparse
import json
import re
import sys
from collections import Counter, defaultdict

DEFAULTS = {"total_playtime_min": int, "total_playtime_sec": int, "days_in_game": int,
            "session_number": int, "user_level": int, "last_level": int}

# Event name: its own keys and their types, over the defaults.
WIRE = {
    "game_start": {"count": int},
    "level_start": {"level": int, "playerType": str},
    "level_complete": {"level": int},
    "main_menu": {},
    "quests_window_opened": {},
    "quest_reward_collected": {"id": str},
    "quest_get": {"id": str},
    "quest_completed": {"id": str},
    "level_fail": {"level": int, "reason": str, "time_spent": int},
    "level_restart": {"level": int},
    "currency_gained": {"currency": str, "source": str, "amount": int, "count": int},
    "currency_spent": {"type": str, "item": str, "price": int, "count": int},
    "rewarded_ad_shown": {"placement": str},
    "rank_progress": None,  # one key, "Human" or "Nextbot", its rank as text
    "rating_progress": {"position": int},
    "total_playtime": {"minutes_total": int},
}
# The app-events service: its own vocabulary, no defaults.
APP_EVENTS = {"level_achieved": {"to": int}, "activate_app": {}}
# The line the usage forwarder logs for every report.
REPORTED = re.compile(r"<color=green>\[(\w+)\] - ")


def type_ok(value, kind):
    if kind is int:
        return isinstance(value, int) and not isinstance(value, bool)
    return isinstance(value, kind)


def problems_of(name, params):
    if name in APP_EVENTS:
        expected = APP_EVENTS[name]
    elif name == "rank_progress":
        extra = [k for k in params if k not in DEFAULTS]
        if len(extra) != 1 or extra[0] not in ("Human", "Nextbot"):
            return [f"keys {sorted(params)}"]
        if not isinstance(params[extra[0]], str) or not params[extra[0]].isdigit():
            return [f"{extra[0]} = {params[extra[0]]!r} is no decimal text"]
        expected = {extra[0]: str, **DEFAULTS}
    else:
        expected = {**DEFAULTS, **WIRE[name]}
    found = []
    if set(params) != set(expected):
        found.append(f"keys {sorted(params)}, expected {sorted(expected)}")
    for key, kind in expected.items():
        if key in params and not type_ok(params[key], kind):
            found.append(f"{key} = {params[key]!r} is not {kind.__name__}")
    return found


def disagreements(by_id, sessions):
    """What the two services' records say of each other, and the launches' session numbers."""
    named = defaultdict(list)
    for event in by_id.values():
        named[event["name"]].append(event["params"])
    found = []
    completed = sorted(p["level"] + 1 for p in named["level_complete"])
    achieved = sorted(p["to"] for p in named["level_achieved"])
    if completed != achieved:
        found.append(f"levels completed + 1 {completed}, achieved {achieved}")
    if len(named["activate_app"]) != len(named["game_start"]):
        found.append(f"{len(named['game_start'])} game starts, "
                     f"{len(named['activate_app'])} app activations")
    counts = sorted(p["count"] for p in named["game_start"])
    if sessions and counts != list(range(1, sessions + 1)):
        found.append(f"game starts of sessions {counts}, expected 1 to {sessions}")
    sides = {p["playerType"] for p in named["level_start"]} - {"None", "Human", "Nextbot"}
    if sides:
        found.append(f"level starts of sides {sorted(sides)}")
    return found


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("received")
    parser.add_argument("--require", default="",
                        help='comma-separated names that must arrive; "all": every one')
    parser.add_argument("--sessions", type=int, default=0,
                        help="the launches on the device: game starts 1 to this")
    parser.add_argument("--held", default="",
                        help="events kept from a batch that was never answered: each must come again")
    parser.add_argument("--logs", nargs="*", default=[],
                        help="the game's logs: every usage report they name must have arrived")
    args = parser.parse_args()
    events = [json.loads(line) for line in open(args.received, encoding="utf-8") if line.strip()]
    by_id = {}
    repeats = 0
    for event in events:
        if event["id"] in by_id:
            repeats += 1
            continue
        by_id[event["id"]] = event
    counts = Counter(e["name"] for e in by_id.values())
    bad = defaultdict(set)
    good = {}
    for event in by_id.values():
        name = event["name"]
        if name not in WIRE and name not in APP_EVENTS:
            bad[name].add("not in the wire table")
            continue
        problems = problems_of(name, event["params"])
        bad[name].update(problems)
        if not problems:
            good[event["id"]] = event
    print(f"received {len(events)} events, {len(by_id)} distinct ids, {repeats} repeats dropped")
    for name in list(WIRE) + list(APP_EVENTS) + sorted(set(counts) - set(WIRE) - set(APP_EVENTS)):
        status = "ok" if counts[name] and not bad[name] else ("BAD" if bad[name] else "missing")
        print(f"  {name:24} {counts[name]:4}  {status}  {'; '.join(sorted(bad[name]))}")
    reported = Counter()
    for log in args.logs:
        for line in open(log, encoding="utf-8", errors="replace"):
            match = REPORTED.search(line)
            if match:
                reported[match.group(1)] += 1
    lost = {n: reported[n] - counts[n] for n in reported if reported[n] != counts[n]}
    if args.logs:
        print(f"the logs name {sum(reported.values())} usage reports; "
              + ("every one arrived once" if not lost else f"arrived otherwise: {lost}"))
    came_again = Counter(e["id"] for e in events)
    held = [json.loads(line)["id"] for line in open(args.held, encoding="utf-8")] if args.held else []
    unrepeated = [i for i in held if came_again[i] < 2]
    if held:
        print(f"{len(held)} events of the batch never answered before the kill; "
              + ("every one came again after the relaunch" if not unrepeated
                 else f"{len(unrepeated)} never came again"))
    disagree = disagreements(good, args.sessions)
    for problem in disagree:
        print("the services disagree: " + problem)
    everything = list(WIRE) + list(APP_EVENTS)
    required = everything if args.require == "all" else [n for n in args.require.split(",") if n]
    missing = [n for n in required if not counts[n]]
    if missing:
        print("required but missing: " + ", ".join(missing))
    return 1 if any(bad.values()) or missing or lost or disagree or unrepeated else 0


if __name__ == "__main__":
    sys.exit(main())
