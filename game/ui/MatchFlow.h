#pragma once
// The one owner of a match's flow: menu → load map → countdown → round → end → next, restart
// or menu. Each step leaves the map owner, the level and the game window in agreement, so a
// map loaded during a round never inherits that round's clock. A step that cannot run says
// why in `problem` and changes nothing.
#include <string>

#include "game/data/Configuration.h"

class MatchFlow {
public:
    // Stops any round, hides the menu and the lobby and loads `map` in place of the map played; the
    // new map waits at `Menu` status until its round starts.
    static bool LoadMap(Configuration::MapType map, std::string& problem);
    // The hand-over after loading: the lobby hidden, the status `Game`, the HUD shown and the
    // countdown started. A round whose clock already runs goes on and this says so.
    static bool StartRound(std::string& problem);
    // The same map again: a fresh roster for the menu's side, the HUD back and a fresh
    // countdown after the running timers stop.
    static bool RestartRound(std::string& problem);
    // Back to the menu: the timers stop, the HUD hides, the map goes and the menu shows with
    // the lobby.
    static bool LeaveMatch(std::string& problem);
};
