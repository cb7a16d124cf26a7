#pragma once
// The player's own arrangement of the match controls over their default layout: how far each
// movable control is moved (dp) and how much it is scaled, the controls' opacity, and the
// left-handed mirror (stick on the right, actions on the left). Kept in the preferences store
// as one JSON text under kKey; a text that cannot be read is logged, kept aside under
// kDamagedKey, and the default arrangement is used.
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Math.h"

struct HudLayout {
    static constexpr const char* kKey = "HudLayout";
    static constexpr const char* kDamagedKey = "HudLayout.damaged";
    static constexpr float kMinScale = 0.6f;
    static constexpr float kMaxScale = 1.8f;
    static constexpr float kMinOpacity = 0.2f;
    // The controls a player may move and resize; the others follow one of them.
    static const std::vector<std::string>& MovableControls();

    struct Placement {
        engine::Vec2 offset{0.f};  // dp from the default position (right-handed)
        float scale = 1.f;
    };
    std::map<std::string, Placement> placements;
    float opacity = 1.f;
    bool leftHanded = false;

    Placement PlacementOf(const std::string& control) const;
    nlohmann::json ToJson() const;
    // Reads what ToJson wrote; false when `json` is not such a record. Values out of range are
    // clamped and unknown controls dropped.
    bool FromJson(const nlohmann::json& json);

    // The stored arrangement, or the default one.
    static HudLayout Stored();
    // Into the preferences store, on disk at once (an edit is not lost to a crash).
    void Store() const;
};
