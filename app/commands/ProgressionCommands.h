#pragma once
// What a player keeps between matches, in `dump`: "store" (the tab, the weapon looked at and
// its turn, the cells shown, what was bought and what the menu has chosen) and "rating" (the
// user's place and score, the rows listed, the climb); `rating.test` opens the list after a
// pretend win.
#include "engine/core/Console.h"

void RegisterProgressionCommands(engine::Console& console);
