#pragma once
// The progression between matches on the console: `clock.set <iso time>` moves the game's
// clock (to try quest days), the `quests` dump section shows the day's three with their
// progress, the endless ones and the time left, the `wheel` section the fortune wheel.
#include "engine/core/Console.h"

void RegisterQuestCommands(engine::Console& console);
