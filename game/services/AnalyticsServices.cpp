/*
 * Creates two objects that outlive scene changes, one for the service clients and their forwarders
 * and one for the notice. The clients are added before the forwarders that feed them. Each call
 * makes a new pair, so one call per run is enough.
 */
#include "game/services/AnalyticsServices.h"

#include "game/services/AppEventsClient.h"
#include "game/services/GDPR.h"
#include "game/services/SocialAppEventsForwarder.h"
#include "game/services/UsageEventsForwarder.h"
#include "game/services/UsageStatsClient.h"

void AddAnalyticsServices(engine::Scene& scene) {
    engine::GameObject* services = scene.CreateObject("Analytics");
    scene.DontDestroyOnLoad(services);
    services->AddComponent<UsageStatsClient>();
    services->AddComponent<AppEventsClient>();
    services->AddComponent<UsageEventsForwarder>();
    services->AddComponent<SocialAppEventsForwarder>();
    // Over every window: the interface was made before it.
    engine::GameObject* notice = scene.CreateObject("GDPR");
    scene.DontDestroyOnLoad(notice);
    notice->AddComponent<GDPR>();
}
