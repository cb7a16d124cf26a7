#!/usr/bin/python3
"""Checks what a collector received (scripts/analytics_session): every event of the usage
wire table with its keys and value types, each event id once per delivery of it (repeats
dropped as a collector does), and names no table holds. Prints one line per event name and
exits 1 when an event arrived with wrong keys or types, or when --require names one that
never arrived."""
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


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("received")
    parser.add_argument("--require", default="", help="comma-separated names that must arrive")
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
    for event in by_id.values():
        name = event["name"]
        if name not in WIRE and name not in APP_EVENTS:
            bad[name].add("not in the wire table")
            continue
        for problem in problems_of(name, event["params"]):
            bad[name].add(problem)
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
    required = [n for n in args.require.split(",") if n]
    missing = [n for n in required if not counts[n]]
    if missing:
        print("required but missing: " + ", ".join(missing))
    return 1 if bad or missing or lost else 0


if __name__ == "__main__":
    sys.exit(main())
