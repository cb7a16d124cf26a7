#pragma once
// The persistent object that carries the outside services' clients and the forwarders that
// feed them from Analytics, and the privacy notice on its own object.
#include "engine/core/Scene.h"

void AddAnalyticsServices(engine::Scene& scene);
