/*
 * Passes two kinds of triggers on to the app events client: start and regained focus initialise or
 * activate it, and completed levels are logged. The subscription made in Start is undone in
 * OnDestroy by its token. Without a client, both paths do nothing.
 */
#include "game/services/SocialAppEventsForwarder.h"

#include "engine/core/Log.h"
#include "game/services/AppEventsClient.h"

void SocialAppEventsForwarder::Start() {
    InitializeOrActivate();
    levelAchievedToken_ = Analytics::OnLevelComplete().Subscribe(&LevelAchieved);
}

void SocialAppEventsForwarder::OnApplicationFocus(bool focused) {
    if (focused) InitializeOrActivate();
}

void SocialAppEventsForwarder::OnDestroy() {
    Analytics::OnLevelComplete().Unsubscribe(levelAchievedToken_);
}

void SocialAppEventsForwarder::InitializeOrActivate() {
    AppEventsClient* service = AppEventsClient::Instance();
    if (!service) return;
    if (service->IsInitialized()) {
        service->ActivateApp();
        return;
    }
    service->Initialize([] {
        // Looked up again, since the client may have changed or gone by the time this callback
        // runs.
        AppEventsClient* initialized = AppEventsClient::Instance();
        if (initialized && initialized->IsInitialized())
            initialized->ActivateApp();
        else
            engine::Log::Error("the app events service could not be initialised");
    });
}

void SocialAppEventsForwarder::LevelAchieved(Analytics::LevelCompleteData info) {
    // Reports the level reached, not the one finished: completing level 4 sends 5.
    if (AppEventsClient* service = AppEventsClient::Instance())
        service->LogAppEvent(AppEventsClient::kLevelAchieved, {{"to", info.Level + 1}});
}
