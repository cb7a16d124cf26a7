#!/usr/bin/python3
"""The collector check of scripts/analytics_session on records made by hand: a record of every
event, right, passes; each fault a session could meet fails it."""
import copy
import json
import os
import subprocess
import sys
import tempfile

CHECK = os.path.join(os.path.dirname(__file__), "..", "..", "scripts", "analytics_check.py")
DEFAULTS = {"total_playtime_min": 0, "total_playtime_sec": 0, "days_in_game": 1,
            "session_number": 1, "user_level": 0, "last_level": 1}
OWN = {
    "game_start": {"count": 1}, "level_start": {"level": 0, "playerType": "Human"},
    "level_complete": {"level": 1}, "main_menu": {}, "quests_window_opened": {},
    "quest_reward_collected": {"id": "d01"}, "quest_get": {"id": "d01"},
    "quest_completed": {"id": "d01"},
    "level_fail": {"level": 1, "reason": "caught", "time_spent": 12},
    "level_restart": {"level": 0},
    "currency_gained": {"currency": "gold", "source": "win", "amount": 5, "count": 1},
    "currency_spent": {"type": "weapon", "item": "Weapon_3", "price": 900, "count": 1},
    "rewarded_ad_shown": {"placement": "double"}, "rank_progress": {"Human": "2"},
    "rating_progress": {"position": 194}, "total_playtime": {"minutes_total": 0},
}
APP = {"level_achieved": {"to": 2}, "activate_app": {}}


def record():
    events = [{"name": n, "params": {**DEFAULTS, **p}} for n, p in OWN.items()]
    events += [{"name": n, "params": dict(p)} for n, p in APP.items()]
    for i, event in enumerate(events):
        event["id"] = f"{i:032x}"
    return events


def edit(name, change):
    def apply(events):
        for event in events:
            if event["name"] == name:
                change(event)
        return events
    return apply


def drop(name):
    return lambda events: [e for e in events if e["name"] != name]


def another(name, params):
    return lambda events: events + [{"id": "f" * 32, "name": name, "params": params}]


CASES = [
    ("every event, right", lambda events: events, [], 0),
    ("each delivered twice", lambda events: events + copy.deepcopy(events), [], 0),
    ("a level as text", edit("level_complete", lambda e: e["params"].update(level="1")), [], 1),
    ("a rank as a number", edit("rank_progress", lambda e: e["params"].update(Human=2)), [], 1),
    ("a rank under no side", edit("rank_progress",
                                  lambda e: e["params"].update(Both=e["params"].pop("Human"))), [], 1),
    ("a default missing", edit("main_menu", lambda e: e["params"].pop("days_in_game")), [], 1),
    ("a key too many", edit("quest_get", lambda e: e["params"].update(extra=1)), [], 1),
    ("a flag for a number", edit("rating_progress", lambda e: e["params"].update(position=True)),
     [], 1),
    ("a name no table holds", another("level_won", dict(DEFAULTS)), [], 1),
    ("an event missing", drop("currency_spent"), [], 1),
    ("an achieved level per completed level", drop("level_achieved"), [], 1),
    ("an app activation per game start", another("activate_app", {}), [], 1),
    ("a session missing", lambda events: events, ["--sessions", "2"], 1),
]


def run(events, extra, folder):
    path = os.path.join(folder, "received")
    with open(path, "w", encoding="utf-8") as out:
        out.writelines(json.dumps(e) + "\n" for e in events)
    return subprocess.run([sys.executable, CHECK, path, "--require", "all", *extra],
                          capture_output=True, text=True, check=False)


def main():
    failed = 0
    with tempfile.TemporaryDirectory() as folder:
        for title, change, extra, expected in CASES:
            result = run(change(record()), extra, folder)
            if result.returncode != expected:
                failed += 1
                print(f"FAILED: {title}: status {result.returncode}, expected {expected}\n"
                      + result.stdout)
        # A batch never answered must come again.
        events = record()
        held = os.path.join(folder, "held")
        with open(held, "w", encoding="utf-8") as out:
            out.write(json.dumps(events[0]) + "\n")
        for again, expected in ((events + [events[0]], 0), (events, 1)):
            result = run(again, ["--held", held], folder)
            if result.returncode != expected:
                failed += 1
                print(f"FAILED: the held batch {'came' if expected == 0 else 'never came'} again: "
                      f"status {result.returncode}\n" + result.stdout)
    print(f"analytics check: {len(CASES) + 2 - failed} of {len(CASES) + 2} cases as expected")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
