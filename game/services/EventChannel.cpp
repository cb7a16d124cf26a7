/*
 * Stores each event as JSON text in an outbox on the device, from which a sender built over the
 * same outbox delivers it. The address and the key are read from the preferences once, at
 * construction, so a later change of either takes a new channel.
 */
#include "game/services/EventChannel.h"

#include <chrono>

#include "engine/core/Log.h"
#include "engine/net/WebAddress.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;

// Members are initialised in the order of their declaration, not of this list, so `outbox_` has to
// stay declared before `sender_`, which is given it.
EventChannel::EventChannel(const Setup& setup, engine::WebRequests* web)
    : outbox_(engine::DataDirectory::Get() + setup.outboxFile, kCapacity),
      sender_(outbox_, web, SettingsFrom(setup)) {}

engine::EventSender::Settings EventChannel::SettingsFrom(const Setup& setup) {
    engine::EventSender::Settings settings;
    std::string endpoint = Prefs::GetString(setup.endpointKey);
    std::string reason;
    // The address itself may carry a key: only the setting's name is logged.
    if (!endpoint.empty() && !engine::IsWebAddress(endpoint, reason)) {
        engine::Log::Error("setting ", setup.endpointKey, " is not usable (", reason,
                           "); its events stay on the device");
        // An unusable address is treated like one that was not set: events are still stored by
        // Post.
        endpoint.clear();
    }
    settings.endpoint = std::move(endpoint);
    const std::string key = Prefs::GetString(setup.appKeyKey);
    if (!key.empty()) settings.headers.push_back("Authorization: Bearer " + key);
    return settings;
}

void EventChannel::Post(std::string_view name, const nlohmann::ordered_json& parameters) {
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    // The ordered type keeps the fields as written here; the plain JSON type would sort them by
    // name.
    const nlohmann::ordered_json event = {
        {"name", name},
        {"time_ms", std::chrono::duration_cast<std::chrono::milliseconds>(now).count()},
        {"params", parameters}};
    outbox_.Append(event.dump());
}

// Reports whether an endpoint is set, but neither the address nor the key.
nlohmann::json EventChannel::Describe() const {
    return {{"outbox", outbox_.Length()},           {"sent", outbox_.Sent()},
            {"dropped", outbox_.Dropped()},         {"lastError", sender_.LastError()},
            {"endpointSet", sender_.HasEndpoint()}, {"sending", sender_.Sending()}};
}
