#pragma once
// The tester's analytics commands: `analytics.endpoint <url>` points both outside services at
// one collector for this run; the `analytics` dump section shows each service's outbox length,
// events sent and dropped, and its last error.
#include "engine/core/Console.h"

void RegisterAnalyticsCommands(engine::Console& console);
