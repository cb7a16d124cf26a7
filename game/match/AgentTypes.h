#pragma once
// The navigation agent types of the game; a level's `_nextbotsAgentType` indexes this list.
#include <vector>

#include "engine/nav/NavAgentType.h"

inline std::vector<engine::NavAgentType> GameAgentTypes() {
    return {
        {"Humanoid", 0.4f, 1.8f, 0.5f, 45.f},
        {"Nextbot", 0.9f, 2.8f, 0.6f, 45.f},
    };
}
