#pragma once
// Static game events between subsystems. A slot with no handler is skipped; nothing queues.
#include <any>
#include <functional>

#include "game/data/QuestType.h"

struct Actions {
    struct Quests {
        // Raised when a quest-relevant action happens; the quests window handles it.
        static inline std::function<void(QuestType type, std::any payload)> OnTaskComplete;
    };
};
