/*
 * Passes app events to a channel made in Awake, which has to come before Initialize and the first
 * Update. Events are dropped until Initialize has found the outbox open.
 */
#include "game/services/AppEventsClient.h"

#include "engine/net/WebRequests.h"

void AppEventsClient::Awake() {
    channel_ = std::make_unique<EventChannel>(kSetup, GetScene().GetSystem<engine::WebRequests>());
}

void AppEventsClient::Initialize(const std::function<void()>& done) {
    initialized_ = channel_->IsOpen();
    // Called even when the outbox did not open, so the callback has to ask IsInitialized for the
    // result.
    if (done) done();
}

void AppEventsClient::ActivateApp() {
    if (!IsInitialized()) return;
    // Posted first, so that the activation is already in the outbox when the early send is asked
    // for.
    LogAppEvent(kActivateApp, nlohmann::ordered_json::object());
    // A session start is worth telling at once.
    channel_->SendSoon();
}

void AppEventsClient::LogAppEvent(std::string_view name, const nlohmann::ordered_json& parameters) {
    if (IsInitialized()) channel_->Post(name, parameters);
}

void AppEventsClient::Update() {
    channel_->Pump();
}
