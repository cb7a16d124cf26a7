#pragma once
// The daily quests window.
#include "game/data/QuestType.h"

class QuestsWindow {
public:
    using QuestType = ::QuestType;
};
