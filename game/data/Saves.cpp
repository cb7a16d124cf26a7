#include "game/data/Saves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Utf8.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Configuration.h"
#include "game/data/GameStatusHelper.h"

namespace Orvik::Saves {

using engine::Prefs;
using Json = nlohmann::ordered_json;

struct Saves::State {
    int Level = 0;
    int Location = 0;
    int Coins = 0;
    float CameraSensitivity = 0.2f;
    bool Sounds = true;
    bool Vibro = true;
    std::string PlayerName;
    int PlayerScore = 0;
    int PlayerHumanRank = 0;
    int PlayerNextbotRank = 0;
    int PlayerHumanKills = 0;
    int PlayerNextbotKills = 0;
    int PlayerHumanLastReward = 0;
    int PlayerNextbotLastReward = 0;
    int PlayerSelectedWeapon = static_cast<int>(LootType::None);
    int HumanSelectedSkin = -1;
    int NextbotSelectedSkin = -1;
    bool FirstLaunch = true;
    bool RateUsShown = false;
    DataPreset Data;
};

std::string BoundedNickname(std::string_view name) {
    std::string valid = engine::ValidUtf8(name);
    if (engine::TruncateUtf8(valid, Saves::kMostNicknameLength).size() == valid.size())
        return valid;
    engine::Log::Warning("nickname of ", valid.size(), " bytes cut to ", Saves::kMostNicknameLength,
                         " characters");
    return engine::TruncateUtf8(valid, Saves::kMostNicknameLength);
}

namespace {

std::optional<Saves::State>& Storage() {
    static std::optional<Saves::State> state;
    return state;
}

// What each whole-number key may hold; a stored value outside it is clamped.
constexpr int kMost = std::numeric_limits<int>::max();
const std::pair<std::string_view, Saves::Range> kRanges[] = {
    {"Level", {0, kMost}},
    {"Location", {0, static_cast<int>(Configuration::MapsOrder().size()) - 1}},
    {"Coins", {0, kMost}},
    {"PlayerScore", {0, kMost}},
    {"PlayerHumanRank", {0, kMost}},
    {"PlayerNextbotRank", {0, kMost}},
    {"PlayerHumanKills", {0, kMost}},
    {"PlayerNextbotKills", {0, kMost}},
    {"PlayerHumanLastReward", {0, kMost}},
    {"PlayerNextbotLastReward", {0, kMost}},
    {"PlayerSelectedWeapon", {0, static_cast<int>(LootType::Car_2)}},
    {"HumanSelectedSkin", {-1, kMost}},
    {"NextbotSelectedSkin", {-1, kMost}},
    {"Sounds", {0, 1}},
    {"Vibro", {0, 1}},
    {"FirstLaunch", {0, 1}},
    {"RateUsShown", {0, 1}},
};
constexpr float kLeastSensitivity = 0.05f, kMostSensitivity = 1.f;  // the settings slider

void Refuse(const char* key, const std::string& stored, const std::string& what) {
    engine::Log::Warning("preferences: ", key, " holds ", stored, ", ", what);
}

// A stored whole number: absent gives `fallback`; another type or outside the key's range is
// logged with the stored text and gives `fallback` or the nearest value in range.
int ReadInt(const char* key, int fallback) {
    const auto stored = Prefs::StoredText(key);
    if (!stored) return fallback;
    if (Prefs::KindOf(key) != engine::PreferencesStore::Kind::Int) {
        Refuse(key, *stored, "not a whole number; using " + std::to_string(fallback));
        return fallback;
    }
    const int value = Prefs::GetInt(key);
    const auto range = *Saves::RangeOf(key);
    const int kept = std::clamp(value, range.low, range.high);
    if (kept != value)
        Refuse(key, *stored,
               "outside " + std::to_string(range.low) + " to " + std::to_string(range.high) +
                   "; using " + std::to_string(kept));
    return kept;
}

// A stored flag: 1 or 0 (another number is clamped to one of them, logged).
bool ReadBool(const char* key, bool fallback) {
    return ReadInt(key, fallback ? 1 : 0) == 1;
}

float ReadSensitivity(float fallback) {
    const char* key = "CameraSensitivity";
    const auto stored = Prefs::StoredText(key);
    if (!stored) return fallback;
    if (Prefs::KindOf(key) != engine::PreferencesStore::Kind::Float) {
        Refuse(key, *stored, "not a number; using " + nlohmann::json(fallback).dump());
        return fallback;
    }
    const float value = Prefs::GetFloat(key);
    const float kept = std::clamp(value, kLeastSensitivity, kMostSensitivity);
    if (kept != value)
        Refuse(key, *stored, "outside 0.05 to 1; using " + nlohmann::json(kept).dump());
    return kept;
}

// The save file's text as the last save committed it along with the preferences: the two
// files are written one after the other, and a save cut short between them leaves the file
// behind. The copy brings it up to date, so gold and what it bought always agree.
constexpr const char* kSaveFileCopy = "SaveFileCopy";

std::optional<Saves::DataPreset> FromCopy(const std::string& path,
                                          const std::optional<std::string>& text) {
    if (Prefs::KindOf(kSaveFileCopy) != engine::PreferencesStore::Kind::Text) return std::nullopt;
    const std::string copy = Prefs::GetString(kSaveFileCopy);
    if (text == copy) return std::nullopt;
    std::string error;
    auto data = FromJson(copy, error);
    if (!data) {
        engine::Log::Error("preferences: the copy of the last save is damaged (", error,
                           "); not used");
        return std::nullopt;
    }
    engine::Log::Warning("save file ", path,
                         " differs from the last save the preferences recorded (a save cut "
                         "short, or a damaged file); written again from that save");
    engine::Files::WriteAtomic(path, copy);
    return data;
}

Saves::DataPreset ReadSaveFile() {
    const std::string path = Configuration::FILE_PATCH();
    if (!engine::Files::Exists(path))
        return FromCopy(path, std::nullopt).value_or(Saves::DataPreset{});
    std::string error = "it cannot be read";
    if (const auto text = engine::Files::ReadText(path)) {
        if (auto data = FromJson(*text, error)) return FromCopy(path, text).value_or(*data);
    }
    // Keep the player's data for a later look rather than overwrite it on the next save.
    const auto aside = engine::Files::MoveAside(path);
    auto restored = FromCopy(path, std::nullopt);
    engine::Log::Error("save file ", path, " is damaged (", error, "); kept as ",
                       aside.value_or("(could not be moved)"),
                       restored ? "; the last save restored" : "; starting as on a fresh install");
    return restored.value_or(Saves::DataPreset{});
}

void Load(Saves::State& s) {
    s.Level = ReadInt("Level", 0);
    s.Location = ReadInt("Location", 0);
    s.Coins = ReadInt("Coins", 0);
    s.CameraSensitivity = ReadSensitivity(0.2f);
    s.Sounds = ReadBool("Sounds", true);
    s.Vibro = ReadBool("Vibro", true);
    s.PlayerScore = ReadInt("PlayerScore", 0);
    s.PlayerHumanKills = ReadInt("PlayerHumanKills", 0);
    s.PlayerNextbotKills = ReadInt("PlayerNextbotKills", 0);
    s.PlayerHumanLastReward = ReadInt("PlayerHumanLastReward", 0);
    s.PlayerNextbotLastReward = ReadInt("PlayerNextbotLastReward", 0);
    s.PlayerHumanRank = ReadInt("PlayerHumanRank", 0);
    s.PlayerNextbotRank = ReadInt("PlayerNextbotRank", 0);
    s.PlayerSelectedWeapon = ReadInt("PlayerSelectedWeapon", static_cast<int>(LootType::None));
    s.HumanSelectedSkin = ReadInt("HumanSelectedSkin", -1);
    s.NextbotSelectedSkin = ReadInt("NextbotSelectedSkin", -1);
    s.FirstLaunch = ReadBool("FirstLaunch", true);
    s.RateUsShown = ReadBool("RateUsShown", false);
    if (!Prefs::HasKey("PlayerName")) {
        Prefs::SetString("PlayerName",
                         "PLAYER " + std::to_string(engine::Random::Range(1111, 9999)));
        Prefs::Save();  // the store writes only when asked: the new name is kept at once
    }
    s.PlayerName = BoundedNickname(Prefs::GetString("PlayerName"));
    s.Data = ReadSaveFile();
}

Json UserToJson(const Saves::UserDataPreset& u) {
    return {{"Nickname", u.Nickname},
            {"Level", u.Level},
            {"Coins", u.Coins},
            {"SurvivalTime", u.SurvivalTime}};
}

// The save file's members as the game reads them. One of the wrong type keeps its default,
// a whole number beyond an int is clamped; each is logged once per file, with the stored text.
class SaveReader {
public:
    void Read(const nlohmann::json& object, const char* key, std::string& field) {
        const auto it = object.find(key);
        if (it == object.end()) return;
        if (it->is_string())
            field = it->get<std::string>();
        else
            Report(key, *it, "is not a text; kept " + nlohmann::json(field).dump());
    }

    void Read(const nlohmann::json& object, const char* key, int& field) {
        const auto it = object.find(key);
        if (it != object.end()) ReadInt(key, *it, field);
    }

    void Read(const nlohmann::json& object, const char* key, std::vector<int>& list) {
        const auto it = object.find(key);
        if (it == object.end() || !it->is_array()) return;
        list.clear();
        for (const auto& v : *it) {
            int value = 0;
            if (ReadInt(key, v, value)) list.push_back(value);
        }
    }

    // Keeps the first `most` entries of a list.
    void Bound(const char* key, std::size_t size, std::size_t most) {
        if (size > most)
            engine::Log::Warning("save file: ", key, ": ", size, " entries; the first ", most,
                                 " are kept");
    }

    Saves::UserDataPreset User(const nlohmann::json& j, Saves::UserDataPreset user) {
        Read(j, "Nickname", user.Nickname);
        user.Nickname = BoundedNickname(user.Nickname);
        Read(j, "Level", user.Level);
        Read(j, "Coins", user.Coins);
        Read(j, "SurvivalTime", user.SurvivalTime);
        return user;
    }

private:
    // Whether `j` gave a value: a whole number, clamped to an int.
    bool ReadInt(const char* key, const nlohmann::json& j, int& out) {
        constexpr int kLow = std::numeric_limits<int>::min();
        constexpr int kHigh = std::numeric_limits<int>::max();
        if (j.is_number_unsigned() || j.is_number_integer()) {
            const bool above = j.is_number_unsigned() ? j.get<std::uint64_t>() > kHigh
                                                      : j.get<std::int64_t>() > kHigh;
            const bool below = !j.is_number_unsigned() && j.get<std::int64_t>() < kLow;
            if (!above && !below) return out = static_cast<int>(j.get<std::int64_t>()), true;
            out = above ? kHigh : kLow;
        } else if (j.is_number_float() && std::isfinite(j.get<double>()) &&
                   std::floor(j.get<double>()) == j.get<double>()) {
            const double value = j.get<double>();
            if (value >= kLow && value <= kHigh) return out = static_cast<int>(value), true;
            out = value > 0 ? kHigh : kLow;
        } else {
            Report(key, j, "is not a whole number; kept " + std::to_string(out));
            return false;
        }
        Report(key, j,
               "is beyond the whole numbers the game holds; read as " + std::to_string(out));
        return true;
    }

    void Report(const char* key, const nlohmann::json& stored, const std::string& what) {
        if (reported_.insert(key).second)
            engine::Log::Warning("save file: ", key, ": ", engine::TruncateUtf8(stored.dump(), 80),
                                 " ", what);
    }

    std::set<std::string> reported_;
};

const nlohmann::json* Member(const nlohmann::json& object, const char* key,
                             bool (nlohmann::json::*is)() const noexcept) {
    const auto it = object.find(key);
    return it != object.end() && ((*it).*is)() ? &*it : nullptr;
}

void StoreFromJson(const nlohmann::json& j, Saves::StoreDataPreset& store, SaveReader& reader) {
    if (const auto* weapons = Member(j, "BoughtWeapons", &nlohmann::json::is_array)) {
        for (const auto& w : *weapons) {
            if (!w.is_object()) continue;
            Saves::StoreWeaponDataPreset weapon;
            int type = static_cast<int>(weapon.Type);
            reader.Read(w, "Type", type);
            weapon.Type = static_cast<LootType>(type);
            reader.Read(w, "Skins", weapon.Skins);
            store.BoughtWeapons.push_back(std::move(weapon));
        }
    }
    if (const auto* human = Member(j, "BoughtHumanSkins", &nlohmann::json::is_object))
        reader.Read(*human, "Skins", store.BoughtHumanSkins.Skins);
    if (const auto* nextbot = Member(j, "BoughtNextbotSkins", &nlohmann::json::is_object))
        reader.Read(*nextbot, "Skins", store.BoughtNextbotSkins.Skins);
}

}  // namespace

std::string ToJson(const Saves::DataPreset& data) {
    Json weapons = Json::array();
    for (const auto& w : data.Store.BoughtWeapons)
        weapons.push_back({{"Type", static_cast<int>(w.Type)}, {"Skins", w.Skins}});
    Json users = Json::array();
    for (const auto& u : data.Users) users.push_back(UserToJson(u));
    const Json store = {{"BoughtWeapons", weapons},
                        {"BoughtHumanSkins", {{"Skins", data.Store.BoughtHumanSkins.Skins}}},
                        {"BoughtNextbotSkins", {{"Skins", data.Store.BoughtNextbotSkins.Skins}}}};
    const Json root = {{"Version", data.Version},
                       {"Store", store},
                       {"Users", users},
                       {"PlayerInfo", UserToJson(data.PlayerInfo)}};
    return root.dump();
}

std::optional<Saves::DataPreset> FromJson(const std::string& text, std::string& error) {
    const auto root = nlohmann::json::parse(text, nullptr, false);
    if (root.is_discarded()) {
        error = "not valid JSON";
        return std::nullopt;
    }
    if (!root.is_object()) {
        error = "the top level is not an object";
        return std::nullopt;
    }
    Saves::DataPreset data;
    SaveReader reader;
    reader.Read(root, "Version", data.Version);
    if (const auto* store = Member(root, "Store", &nlohmann::json::is_object))
        StoreFromJson(*store, data.Store, reader);
    if (const auto* users = Member(root, "Users", &nlohmann::json::is_array)) {
        reader.Bound("Users", users->size(), Saves::kMostUsers);
        for (const auto& u : *users)
            if (u.is_object() && data.Users.size() < Saves::kMostUsers)
                data.Users.push_back(reader.User(u, {}));
    }
    if (const auto* player = Member(root, "PlayerInfo", &nlohmann::json::is_object))
        data.PlayerInfo = reader.User(*player, data.PlayerInfo);
    return data;
}

Saves::State& Saves::Loaded_() {
    auto& state = Storage();
    if (!state) {
        state.emplace();
        Load(*state);
        GameStatusHelper::Create();
    }
    return *state;
}

std::optional<Saves::Range> Saves::RangeOf(std::string_view key) {
    for (const auto& [name, range] : kRanges)
        if (name == key) return range;
    return std::nullopt;
}

std::optional<std::pair<float, float>> Saves::FloatRangeOf(std::string_view key) {
    if (key == "CameraSensitivity") return std::pair{kLeastSensitivity, kMostSensitivity};
    return std::nullopt;
}

bool Saves::Loaded() {
    return Storage().has_value();
}
void Saves::Unload() {
    Storage().reset();
}

int& Saves::Level() {
    return Loaded_().Level;
}
int& Saves::Location() {
    return Loaded_().Location;
}
int& Saves::Coins() {
    return Loaded_().Coins;
}
float& Saves::CameraSensitivity() {
    return Loaded_().CameraSensitivity;
}
bool& Saves::Sounds() {
    return Loaded_().Sounds;
}
bool& Saves::Vibro() {
    return Loaded_().Vibro;
}
std::string& Saves::PlayerName() {
    return Loaded_().PlayerName;
}
int& Saves::PlayerScore() {
    return Loaded_().PlayerScore;
}
int& Saves::PlayerHumanRank() {
    return Loaded_().PlayerHumanRank;
}
int& Saves::PlayerNextbotRank() {
    return Loaded_().PlayerNextbotRank;
}
int& Saves::PlayerHumanKills() {
    return Loaded_().PlayerHumanKills;
}
int& Saves::PlayerNextbotKills() {
    return Loaded_().PlayerNextbotKills;
}
int& Saves::PlayerHumanLastReward() {
    return Loaded_().PlayerHumanLastReward;
}
int& Saves::PlayerNextbotLastReward() {
    return Loaded_().PlayerNextbotLastReward;
}
int& Saves::PlayerSelectedWeapon() {
    return Loaded_().PlayerSelectedWeapon;
}
int& Saves::HumanSelectedSkin() {
    return Loaded_().HumanSelectedSkin;
}
int& Saves::NextbotSelectedSkin() {
    return Loaded_().NextbotSelectedSkin;
}
bool& Saves::FirstLaunch() {
    return Loaded_().FirstLaunch;
}
bool& Saves::RateUsShown() {
    return Loaded_().RateUsShown;
}
Saves::DataPreset& Saves::Data() {
    return Loaded_().Data;
}

namespace {
std::string MapOpenedKey(int mapType) {
    return "Map_" + std::string(NameOf(static_cast<Configuration::MapType>(mapType))) + "_Opened";
}
}  // namespace

bool Saves::IsMapOpened(int mapType) {
    using T = Configuration::MapType;
    const auto type = static_cast<T>(mapType);
    const bool openAtFirst =
        type == T::Labyrinth || type == T::DeDust2 || type == T::Deathmatch || type == T::Sandbox;
    return Prefs::GetInt(MapOpenedKey(mapType), openAtFirst ? 1 : 0) == 1;
}

void Saves::OpenMap(int mapType) {
    Prefs::SetInt(MapOpenedKey(mapType), 1);
}

void Saves::Save() {
    State& s = Loaded_();
    s.PlayerName = BoundedNickname(s.PlayerName);
    Prefs::SetInt("Level", s.Level);
    Prefs::SetInt("Location", s.Location);
    Prefs::SetInt("Coins", s.Coins);
    Prefs::SetFloat("CameraSensitivity", s.CameraSensitivity);
    Prefs::SetInt("Sounds", s.Sounds ? 1 : 0);
    Prefs::SetInt("Vibro", s.Vibro ? 1 : 0);
    Prefs::SetString("PlayerName", s.PlayerName);
    Prefs::SetInt("PlayerScore", s.PlayerScore);
    Prefs::SetInt("PlayerHumanRank", s.PlayerHumanRank);
    Prefs::SetInt("PlayerNextbotRank", s.PlayerNextbotRank);
    Prefs::SetInt("PlayerHumanKills", s.PlayerHumanKills);
    Prefs::SetInt("PlayerNextbotKills", s.PlayerNextbotKills);
    Prefs::SetInt("PlayerHumanLastReward", s.PlayerHumanLastReward);
    Prefs::SetInt("PlayerNextbotLastReward", s.PlayerNextbotLastReward);
    Prefs::SetInt("PlayerSelectedWeapon", s.PlayerSelectedWeapon);
    Prefs::SetInt("HumanSelectedSkin", s.HumanSelectedSkin);
    Prefs::SetInt("NextbotSelectedSkin", s.NextbotSelectedSkin);
    Prefs::SetInt("FirstLaunch", s.FirstLaunch ? 1 : 0);
    Prefs::SetInt("RateUsShown", s.RateUsShown ? 1 : 0);
    // The save file's text rides in the same transaction as the values: a save cut short
    // before the file is replaced is completed on the next load (see FromCopy).
    const std::string text = ToJson(s.Data);
    Prefs::SetString(kSaveFileCopy, text);
    // Our store writes only when asked; other parts' keys ride along in the same transaction.
    Prefs::Save();
    engine::Files::WriteAtomic(Configuration::FILE_PATCH(), text);
}

}  // namespace Orvik::Saves
