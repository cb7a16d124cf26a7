#pragma once
// Keeps the app's session with the social network's app-events service active (on its first
// frame and each time the application regains focus) and reports each completed level there.
#include "engine/core/Component.h"
#include "game/services/Analytics.h"

class SocialAppEventsForwarder : public engine::Component {
public:
    static void LevelAchieved(Analytics::LevelCompleteData info);

    void OnApplicationFocus(bool focused) override;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    static void InitializeOrActivate();

    int levelAchievedToken_ = 0;
};
