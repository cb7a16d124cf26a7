#pragma once
// Our client of the social network's app-events service: a session kept active by app
// activations, and app events with parameters, kept in the data directory's
// "app_events.sqlite" until the collector has them. Its settings are the preference keys
// "app_events_endpoint" and "app_events_key".
#include <functional>
#include <memory>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Singleton.h"
#include "game/services/EventChannel.h"

class AppEventsClient : public engine::Singleton<AppEventsClient> {
public:
    static constexpr EventChannel::Setup kSetup{"app_events.sqlite", "app_events_endpoint",
                                                "app_events_key"};
    // The service's own event names.
    static constexpr const char* kActivateApp = "activate_app";
    static constexpr const char* kLevelAchieved = "level_achieved";

    bool IsInitialized() const { return initialized_; }
    // Initialised once its outbox is open; then calls `done` (at once).
    void Initialize(const std::function<void()>& done);
    // Starts or resumes the app's session with the service.
    void ActivateApp();
    // An app event with no value; skipped while the service is not initialised.
    void LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters);
    // Null before Awake.
    EventChannel* Channel() { return channel_.get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<EventChannel> channel_;
    bool initialized_ = false;
};
