#pragma once
// The coarse status of the game that participants and windows consult: at the menu, in a
// match, or at the end of a round. The map owner keeps it for the whole process.
#include "game/data/EnumNames.h"

enum class StatusOfGame : int { Menu = 0, Game = 1, RoundEnd = 2 };

template <>
struct EnumNames<StatusOfGame> {
    using T = StatusOfGame;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{{
        {T::Menu, "Menu"},
        {T::Game, "Game"},
        {T::RoundEnd, "RoundEnd"},
    }};
};

// `Menu` while no map owner exists.
StatusOfGame CurrentGameStatus();
void SetGameStatus(StatusOfGame status);
