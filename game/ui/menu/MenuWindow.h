#pragma once
// The main menu. The side it selects is what the next match is played as.
#include "game/data/MatchChoice.h"

class MenuWindow {
public:
    static inline Configuration::PlayerType& SelectedPlayer = MatchChoice::SelectedPlayer;
};
