#pragma once
// The tester's commands for the sandbox editor, the privacy notice and the review prompt:
// `sandbox.pick` clicks a card, `gdpr.check [url]` asks the geolocation service again (at
// that address for this run); the dump sections "sandbox" (the cards), "gdpr" and "rateus".
#include "engine/core/Console.h"

void RegisterServicesCommands(engine::Console& console);
