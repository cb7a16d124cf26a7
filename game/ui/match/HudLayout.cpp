/*
 * Converts the arrangement of the match controls to and from JSON and keeps it in the preferences.
 * Stored reads the text and passes it through FromJson, which accepts a record whole or not at
 * all. Store writes what ToJson gives.
 */
#include "game/ui/match/HudLayout.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/prefs/Prefs.h"

using engine::Prefs;
using nlohmann::json;

const std::vector<std::string>& HudLayout::MovableControls() {
    static const std::vector<std::string> controls = {
        "AttackButton", "AimButton",   "JumpButton", "ChangeCameraButton",
        "WeaponPanel",  "CarInButton", "RunBar"};
    return controls;
}

// A control that was never moved has no entry and gets no offset and a scale of 1.
HudLayout::Placement HudLayout::PlacementOf(const std::string& control) const {
    const auto found = placements.find(control);
    return found == placements.end() ? Placement{} : found->second;
}

json HudLayout::ToJson() const {
    json controls = json::object();
    for (const auto& [name, placement] : placements)
        controls[name] = {{"offset", {placement.offset.x, placement.offset.y}},
                          {"scale", placement.scale}};
    return {{"opacity", opacity}, {"leftHanded", leftHanded}, {"controls", controls}};
}

bool HudLayout::FromJson(const json& j) {
    if (!j.is_object() || !j.value("opacity", json()).is_number() ||
        !j.value("leftHanded", json()).is_boolean() || !j.value("controls", json()).is_object())
        return false;
    // Filled separately and moved over at the end, so a failure halfway leaves this object
    // unchanged.
    HudLayout read;
    read.opacity = std::clamp(j["opacity"].get<float>(), kMinOpacity, 1.f);
    read.leftHanded = j["leftHanded"].get<bool>();
    const auto& movable = MovableControls();
    for (const auto& [name, value] : j["controls"].items()) {
        // Skipped before its value is checked, so an unknown control cannot make the record fail.
        if (std::find(movable.begin(), movable.end(), name) == movable.end()) continue;
        const json offset = value.is_object() ? value.value("offset", json()) : json();
        const json scale = value.is_object() ? value.value("scale", json()) : json();
        if (!offset.is_array() || offset.size() != 2 || !offset[0].is_number() ||
            !offset[1].is_number() || !scale.is_number())
            return false;
        read.placements[name] = {{offset[0].get<float>(), offset[1].get<float>()},
                                 std::clamp(scale.get<float>(), kMinScale, kMaxScale)};
    }
    *this = std::move(read);
    return true;
}

HudLayout HudLayout::Stored() {
    HudLayout layout;
    if (!Prefs::HasKey(kKey)) return layout;
    const std::string text = Prefs::GetString(kKey);
    // Parsing without exceptions turns bad text into a discarded value, which is not an object, so
    // FromJson refuses it.
    if (layout.FromJson(json::parse(text, nullptr, false))) return layout;
    engine::Log::Error("preferences key ", kKey, ": not a HUD arrangement; kept aside under ",
                       kDamagedKey, ", the default controls are used");
    // The copy is made before the key is deleted, and the next call then finds no key and gives
    // the defaults quietly.
    Prefs::SetString(kDamagedKey, text);
    Prefs::DeleteKey(kKey);
    Prefs::Save();
    return HudLayout{};
}

void HudLayout::Store() const {
    Prefs::SetString(kKey, ToJson().dump());
    Prefs::Save();
}
