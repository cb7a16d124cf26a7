/*
 * Turns the weapons' JSON text into tuning records and keeps them for the whole run. All loads and
 * parses on first use, and Find searches that list by name. A bad entry throws inside Record;
 * Parse catches it, describes it in its error string and returns the records read before it.
 */
#include "kit/weapons/WeaponTuning.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

namespace kit {

namespace {

using nlohmann::json;

// A missing key leaves the field's default; a value of the wrong type throws, which Parse reports.
template <class T>
void Read(const json& record, const char* key, T& field) {
    if (auto it = record.find(key); it != record.end()) field = it->get<T>();
}

// Tries the name of each shape in turn; an unknown name throws rather than falling back to the
// default shape.
WeaponShape ShapeNamed(const std::string& name) {
    for (int i = 0; i < kWeaponShapeCount; ++i)
        if (name == WeaponShapeName(static_cast<WeaponShape>(i)))
            return static_cast<WeaponShape>(i);
    throw std::invalid_argument("no weapon shape named \"" + name + "\"");
}

WeaponTuning Record(const json& record) {
    WeaponTuning t;
    Read(record, "Name", t.name);
    if (auto it = record.find("Shape"); it != record.end())
        t.shape = ShapeNamed(it->get<std::string>());
    Read(record, "Automatic", t.automatic);
    Read(record, "BoltAction", t.boltAction);
    Read(record, "ShotCount", t.shotCount);
    Read(record, "Spread", t.spread);
    Read(record, "ProjectileImpulse", t.projectileImpulse);
    Read(record, "RoundsPerMinutes", t.roundsPerMinutes);
    Read(record, "CycledReload", t.cycledReload);
    Read(record, "CanReloadWhenFull", t.canReloadWhenFull);
    Read(record, "AutomaticReloadOnEmpty", t.automaticReloadOnEmpty);
    Read(record, "AutomaticReloadOnEmptyDelay", t.automaticReloadOnEmptyDelay);
    Read(record, "CanReloadAimed", t.canReloadAimed);
    Read(record, "MultiplierMovementSpeed", t.multiplierMovementSpeed);
    Read(record, "FieldOfViewMultiplierAim", t.fieldOfViewMultiplierAim);
    Read(record, "MagazineSize", t.magazineSize);
    Read(record, "Damage", t.damage);
    Read(record, "ReloadSeconds", t.reloadSeconds);
    Read(record, "ReloadEmptySeconds", t.reloadEmptySeconds);
    Read(record, "RecoilKick", t.recoilKick);
    Read(record, "ShotSound", t.shotSound);
    Read(record, "ReloadSound", t.reloadSound);
    Read(record, "Picture", t.picture);
    if (auto it = record.find("Colour"); it != record.end()) {
        const auto c = it->get<std::vector<float>>();
        if (c.size() != 4) throw std::invalid_argument("Colour needs four numbers");
        t.colour = {c[0], c[1], c[2], c[3]};
    }
    // Checked after the reads, so the test sees the final values, defaults included.
    if (t.shotCount < 1 || t.magazineSize < 1 || t.roundsPerMinutes <= 0.f)
        throw std::invalid_argument(
            "ShotCount, MagazineSize and RoundsPerMinutes must be positive");
    return t;
}

}  // namespace

std::vector<WeaponTuning> WeaponTuning::Parse(const std::string& text, std::string& error) {
    std::vector<WeaponTuning> out;
    const json document = json::parse(text, nullptr, false);
    // Bad JSON arrives as a discarded value, not an exception. The contains test must come before
    // the const lookup, which needs the key to exist.
    if (document.is_discarded() || !document.contains("Weapons") ||
        !document["Weapons"].is_array()) {
        error = "not a JSON object with a \"Weapons\" list";
        return out;
    }
    for (const json& record : document["Weapons"]) {
        try {
            out.push_back(Record(record));
        } catch (const std::exception& e) {
            // The size of out is the zero-based position of the bad entry: if the third fails, two
            // are stored and the message says weapon 2.
            error = "weapon " + std::to_string(out.size()) + ": " + e.what();
            return out;
        }
    }
    return out;
}

const std::vector<WeaponTuning>& WeaponTuning::All() {
    // Built once, on the first call, so later edits to the file are not seen until a restart.
    static const std::vector<WeaponTuning> all = [] {
        const std::string path = engine::Resources::ContentRoot() + "/Weapons.json";
        std::vector<WeaponTuning> records;
        if (const auto text = engine::Resources::LoadText("Weapons")) {
            std::string error;
            records = Parse(*text, error);
            if (!error.empty()) engine::Log::Error(path, ": ", error);
        } else {
            engine::Log::Error(path, ": missing; the weapons use default settings");
        }
        // Keeps the list from ever being empty: with no usable record it holds one default weapon.
        if (records.empty()) records.emplace_back();
        return records;
    }();
    return all;
}

// The pointer stays valid because the list is static and const; the first of two equal names wins.
const WeaponTuning* WeaponTuning::Find(const std::string& name) {
    for (const WeaponTuning& t : All())
        if (t.name == name) return &t;
    return nullptr;
}

}  // namespace kit
