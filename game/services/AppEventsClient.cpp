#include "game/services/AppEventsClient.h"

#include "engine/net/WebRequests.h"

void AppEventsClient::Initialize(const std::function<void()>& done) {
    if (!IsInitialized())
        channel_ =
            std::make_unique<EventChannel>(kSetup, GetScene().GetSystem<engine::WebRequests>());
    if (done) done();
}

void AppEventsClient::ActivateApp() {
    if (!IsInitialized()) return;
    LogAppEvent(kActivateApp, nlohmann::ordered_json::object());
    // A session start is worth telling at once.
    channel_->SendSoon();
}

void AppEventsClient::LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    if (IsInitialized()) channel_->Post(name, parameters);
}

void AppEventsClient::Update() {
    if (channel_) channel_->Pump();
}
