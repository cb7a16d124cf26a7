#pragma once
// What participants report about themselves; the match windows listen. The map owner keeps
// one set for the whole process, so a listener subscribes once.
#include "game/tools/MulticastEvent.h"

class IPlayer;
class Loot;

struct MatchEvents {
    MulticastEvent<IPlayer&> OnDeath;
    MulticastEvent<IPlayer&> OnRespawn;
    // A downed human is back on its feet.
    MulticastEvent<IPlayer&> OnRescue;
    // The user stepped onto a car pickup it can get into; null when it stepped off.
    MulticastEvent<Loot*> OnCarReach;
};
