#pragma once
// Name, score and nickname colour of a participant, shared between it and the match windows.
#include <string>

#include "engine/core/Math.h"

struct GamePlayerInfo {
    std::string Name;
    int Score = 0;  // kills in the current round
    engine::Vec4 Color{1.f};
};
