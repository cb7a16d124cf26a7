#pragma once
// The tester's analytics commands: `analytics.endpoint <url>` points both outside services at
// one collector for this run; `analytics.raise <event> <values...>` raises one of the usage
// events no screen raises, so every report can be followed to a collector; the `analytics` dump
// section shows each service's outbox length, events sent and dropped, and its last error.
#include "engine/core/Console.h"

void RegisterAnalyticsCommands(engine::Console& console);
