#pragma once
// What the main menu hands the next match besides the side: the store weapon chosen for it and
// the offers it granted (a human's weapon, a nextbot's skin). The user's participant takes
// them at the start of the match and resets the offers.
#include "game/match/Loot.h"

struct MenuOffers {
    static inline Loot::Type SelectedWeapon = Loot::Type::None;
    static inline Loot::Type OfferLastHumanWeapon = Loot::Type::None;
    // A nextbot skin number; -1 is no offer.
    static inline int OfferLastNextbotSkin = -1;
};
