#pragma once
// What the next match is played as and where: the side chosen in the menu, and the menu's map,
// the campaign's map at `Saves.Location`.
#include "game/data/Configuration.h"

struct MatchChoice {
    static inline Configuration::PlayerType SelectedPlayer = Configuration::PlayerType::Human;

    // `MapsOrder[Saves.Location]`; a location outside the order (a hand-edited store) is
    // wrapped into it.
    static Configuration::MapType MenuMap();
};
