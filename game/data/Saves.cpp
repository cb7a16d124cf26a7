/*
 * Holds the player's state in memory, loads it when first touched and writes it back when asked.
 * Single values live in the preferences, one per row of Table(), which loading, saving, Get and
 * Set go through; `Data` lives in a JSON save file. Accessors hand out references into the one
 * State, so a change stays in memory until Save. Save puts the values and a copy of the file's
 * text into one preferences transaction, then queues the file itself; on the next load FromCopy
 * compares the two and repairs the file from the copy.
 */
#include "game/data/Saves.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <mutex>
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

// Filled from the keys' defaults and the store when first touched.
struct Saves::State {
    int Level;
    int Location;
    int Coins;
    float CameraSensitivity;
    bool Sounds;
    bool Vibro;
    float NextbotsVolume;
    bool ChaserIndicator;
    std::string PlayerName;
    int PlayerScore;
    int PlayerHumanRank;
    int PlayerNextbotRank;
    int PlayerHumanKills;
    int PlayerNextbotKills;
    int PlayerHumanLastReward;
    int PlayerNextbotLastReward;
    int PlayerSelectedWeapon;
    int HumanSelectedSkin;
    int NextbotSelectedSkin;
    bool FirstLaunch;
    bool RateUsShown;
    DataPreset Data;
};

// Gives valid UTF-8 of at most kMostNicknameLength characters. The sizes compared are in bytes:
// they differ when the cut removed something. Load, SaveReader::User and Save pass names through
// here; Save needs it because PlayerName() hands out a plain reference that takes a text of any
// length.
std::string BoundedNickname(std::string_view name) {
    std::string valid = engine::ValidUtf8(name);
    if (engine::TruncateUtf8(valid, Saves::kMostNicknameLength).size() == valid.size())
        return valid;
    engine::Log::Warning("nickname of ", valid.size(), " bytes cut to ", Saves::kMostNicknameLength,
                         " characters");
    return engine::TruncateUtf8(valid, Saves::kMostNicknameLength);
}

namespace {

using State = Saves::State;

using Range = Saves::SavedKey::Range;
constexpr double kMost = std::numeric_limits<int>::max();

// T is deduced from the field and from the default, and both must agree: a float field needs 0.2f,
// as 0.2 would not compile. This makes the default's alternative in the variant match the field's
// type, which ReadKey, Load and Set rely on.
template <class T>
Saves::SavedKey Key(std::string_view name, T State::*field, T fallback,
                    std::optional<Range> domain = std::nullopt) {
    return {name, fallback, field, domain};
}

// The one list of saved keys: the store, the save and the console all go through it.
const std::vector<Saves::SavedKey>& Table() {
    // Static and const, so rows keep their addresses and the pointers from FindKey stay good. A
    // row's name is the key in the player's store: under another name the old value is no longer
    // found and the default is used.
    static const std::vector<Saves::SavedKey> keys{
        Key("Level", &State::Level, 0, Range{0, kMost}),
        Key("Location", &State::Location, 0,
            Range{0, static_cast<double>(Configuration::MapsOrder().size() - 1)}),
        Key("Coins", &State::Coins, 0, Range{0, kMost}),
        Key("CameraSensitivity", &State::CameraSensitivity, 0.2f, Range{0.05, 1}),  // the slider
        Key("Sounds", &State::Sounds, true),
        Key("Vibro", &State::Vibro, true),
        Key("NextbotsVolume", &State::NextbotsVolume, 1.f),
        Key("ChaserIndicator", &State::ChaserIndicator, true),
        Key("PlayerName", &State::PlayerName, std::string()),
        Key("PlayerScore", &State::PlayerScore, 0, Range{0, kMost}),
        Key("PlayerHumanRank", &State::PlayerHumanRank, 0, Range{0, kMost}),
        Key("PlayerNextbotRank", &State::PlayerNextbotRank, 0, Range{0, kMost}),
        Key("PlayerHumanKills", &State::PlayerHumanKills, 0, Range{0, kMost}),
        Key("PlayerNextbotKills", &State::PlayerNextbotKills, 0, Range{0, kMost}),
        Key("PlayerHumanLastReward", &State::PlayerHumanLastReward, 0, Range{0, kMost}),
        Key("PlayerNextbotLastReward", &State::PlayerNextbotLastReward, 0, Range{0, kMost}),
        Key("PlayerSelectedWeapon", &State::PlayerSelectedWeapon, static_cast<int>(LootType::None),
            Range{0, static_cast<double>(LootType::Car_2)}),
        Key("HumanSelectedSkin", &State::HumanSelectedSkin, -1, Range{-1, kMost}),
        Key("NextbotSelectedSkin", &State::NextbotSelectedSkin, -1, Range{-1, kMost}),
        Key("FirstLaunch", &State::FirstLaunch, true),
        Key("RateUsShown", &State::RateUsShown, false),
    };
    return keys;
}

std::optional<Saves::State>& Storage() {
    static std::optional<Saves::State> state;
    return state;
}

// The save file's text as the last save committed it along with the preferences: the two
// files are written one after the other, and a save cut short between them leaves the file
// behind. The copy brings it up to date, so gold and what it bought always agree.
constexpr const char* kSaveFileCopy = "SaveFileCopy";

// Gives data only when the copy has to win: it exists, differs from `text` and parses. Nothing
// returned means that the caller keeps what it has. A missing or damaged file is passed as
// nullopt, which equals no copy, so a copy that parses is then used.
std::optional<Saves::DataPreset> FromCopy(const std::string& path,
                                          const std::optional<std::string>& text) {
    if (Prefs::KindOf(kSaveFileCopy) != engine::PreferencesStore::Kind::Text) return std::nullopt;
    const std::string copy = Prefs::GetString(kSaveFileCopy);
    if (text == copy) return std::nullopt;
    std::string error;
    auto data = FromJson(copy, error);
    if (!data) {
        engine::Log::Error("preferences ", Prefs::Store().Path(),
                           ": the copy of the last save is damaged (", error, "); not used");
        return std::nullopt;
    }
    engine::Log::Warning("save file ", path,
                         " differs from the last save the preferences recorded (a save cut "
                         "short, or a damaged file); written again from that save");
    // Writes the repaired file at once. The copy stays in the preferences, so if this write fails
    // the next load finds the same difference.
    engine::Files::WriteAtomic(path, copy);
    return data;
}

// Three ways lead out. Without a file the copy or fresh data is used; a file that parses is used
// unless the copy differs from it; one that cannot be read or parsed is moved aside and treated as
// missing.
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
    // Has to follow MoveAside: FromCopy writes a new file to the same path and would replace the
    // damaged one.
    auto restored = FromCopy(path, std::nullopt);
    engine::Log::Error("save file ", path, " is damaged (", error, "); kept as ",
                       aside.value_or("(could not be moved)"),
                       restored ? "; the last save restored" : "; starting as on a fresh install");
    return restored.value_or(Saves::DataPreset{});
}

std::string NumberText(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

// A stored number: the key's default when absent or of another type, the nearest value of its
// domain when outside it; either logged with the key and the stored text.
double ReadNumber(const Saves::SavedKey& key, double fallback,
                  engine::PreferencesStore::Kind kind) {
    // An absent key is normal on a fresh install and gives the default without a log line.
    const auto stored = Prefs::StoredText(key.Name);
    if (!stored) return fallback;
    if (Prefs::KindOf(key.Name) != kind) {
        engine::Log::Warning(
            "preferences: ", key.Name, " holds ", *stored, ", not a ",
            kind == engine::PreferencesStore::Kind::Int ? "whole number" : "number", "; using ",
            NumberText(fallback));
        return fallback;
    }
    // Both kinds go through a double, which holds an int and a float exactly, so one comparison
    // below can tell whether the value was changed.
    const double value = kind == engine::PreferencesStore::Kind::Int
                             ? static_cast<double>(Prefs::GetInt(key.Name))
                             : static_cast<double>(Prefs::GetFloat(key.Name));
    // A flag counts as true only when it is exactly 1.
    const Range domain = key.Domain.value_or(Range{0, 1});
    // A stored CameraSensitivity of 3 becomes 1 and Coins of -5 become 0; a flag stored as 2
    // becomes 0 and is logged as outside 0 to 1.
    const double kept = key.Domain ? std::clamp(value, domain.Low, domain.High) : value == 1.;
    if (kept != value)
        engine::Log::Warning("preferences: ", key.Name, " holds ", *stored, ", outside ",
                             NumberText(domain.Low), " to ", NumberText(domain.High), "; using ",
                             NumberText(kept));
    return kept;
}

// Switches on the default's position in the variant, so the cases must keep the order of its
// alternatives: int, float, bool, text. Flags are stored as whole numbers. A text has no range
// test here; Load bounds the name afterwards.
Saves::SavedKey::Value ReadKey(const Saves::SavedKey& key) {
    using Kind = engine::PreferencesStore::Kind;
    const auto& fallback = key.Default;
    switch (fallback.index()) {
        case 0:
            return static_cast<int>(ReadNumber(key, std::get<int>(fallback), Kind::Int));
        case 1:
            return static_cast<float>(ReadNumber(key, std::get<float>(fallback), Kind::Float));
        case 2:
            return ReadNumber(key, std::get<bool>(fallback) ? 1 : 0, Kind::Int) == 1;
        default:
            return Prefs::GetString(key.Name, std::get<std::string>(fallback));
    }
}

// The counterpart of ReadKey and bound to the same storage for each type: a flag goes in as 1 or
// 0, because ReadKey expects a whole number there.
void WriteKey(std::string_view name, const Saves::SavedKey::Value& value) {
    std::visit(
        [name](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, int>) Prefs::SetInt(name, v);
            if constexpr (std::is_same_v<T, float>) Prefs::SetFloat(name, v);
            if constexpr (std::is_same_v<T, bool>) Prefs::SetInt(name, v ? 1 : 0);
            if constexpr (std::is_same_v<T, std::string>) Prefs::SetString(name, v);
        },
        value);
}

void Load(Saves::State& s) {
    // Has to come before the table is read, or a new player would get the empty default name. A
    // first start stores a name such as "PLAYER 4821".
    if (!Prefs::HasKey("PlayerName")) {
        Prefs::SetString("PlayerName",
                         "PLAYER " + std::to_string(engine::Random::Range(1111, 9999)));
        Prefs::Save();  // the store writes only when asked: the new name is kept at once
    }
    for (const auto& key : Table())
        std::visit(
            [&s, value = ReadKey(key)](auto field) {
                using T = std::remove_reference_t<decltype(s.*field)>;
                s.*field = std::get<T>(value);
            },
            key.Field);
    s.PlayerName = BoundedNickname(s.PlayerName);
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

    // A list that is absent or not an array is left as it was, without a log line. Otherwise
    // entries that are not whole numbers are dropped: [3, "x", 5] gives 3 and 5.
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
        // Makes the warning and nothing else; the loop in FromJson does the cutting.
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
            // Unsigned numbers are compared as unsigned: 18446744073709551615 taken as signed
            // would be -1 and pass as a small number.
            const bool above = j.is_number_unsigned() ? j.get<std::uint64_t>() > kHigh
                                                      : j.get<std::int64_t>() > kHigh;
            const bool below = !j.is_number_unsigned() && j.get<std::int64_t>() < kLow;
            if (!above && !below) return out = static_cast<int>(j.get<std::int64_t>()), true;
            out = above ? kHigh : kLow;
        } else if (j.is_number_float() && std::isfinite(j.get<double>()) &&
                   std::floor(j.get<double>()) == j.get<double>()) {
            // Also takes a number written with a point or an exponent if it is whole: 5.0 gives 5
            // and 1e12 is clamped to 2147483647, while 2.5 falls to the last branch. The range
            // test precedes the cast, which is undefined for a value that does not fit.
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
        // Inserting a key a second time gives false, so a wrong Level in fifty users makes one
        // line. The set lives as long as the reader, which FromJson creates once per text.
        if (reported_.insert(key).second)
            engine::Log::Warning("save file: ", key, ": ", engine::TruncateUtf8(stored.dump(), 80),
                                 " ", what);
    }

    std::set<std::string> reported_;
};

// Gives a pointer into the parsed tree, or null when the member is absent or of another type; it
// is good while the tree lives. Both null cases look the same to the caller, which then keeps its
// defaults.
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
            // The type goes through an int because the reader has no overload for enumerations;
            // starting from the preset's own value keeps that default when the member is absent or
            // wrong.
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

// FromJson looks the members up by the same names, so one renamed here has to be renamed there
// too.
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

// Fails for two reasons, text that is not JSON and a top level that is not an object, and sets
// `error` for those. Below that a wrong member keeps its default and the rest is still read, so a
// single bad value does not lose the player's data.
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

namespace {

// The save file's next text, written on the preferences' thread after the values it goes
// with. Saves made faster than the disk takes them are written as the last of them.
struct PendingFile {
    std::mutex mutex;
    // Set while a queued job has yet to pick up its text, which is how a second job is avoided.
    std::optional<std::pair<std::string, std::string>> next;  // path, text
    bool failed = false;                                      // the last write
};

// Never destroyed: a scene that outlives main saves from its own destructor.
PendingFile& Pending() {
    static auto* pending = new PendingFile;
    return *pending;
}

void WriteSaveFileSoon(std::string path, std::string text) {
    PendingFile& pending = Pending();
    std::lock_guard lock(pending.mutex);
    // Must be read before `emplace`, after which there is a value in any case. If a job is
    // waiting, it will pick up the newer text: three quick saves can end in one write, of the
    // third.
    const bool queued = pending.next.has_value();
    pending.next.emplace(std::move(path), std::move(text));
    if (queued) return;
    Prefs::QueueWrite([&pending] {
        std::unique_lock lock(pending.mutex);
        // Takes the text and empties `next` under the lock, so a save made from here on queues a
        // job of its own. The lock is then let go for the disk write, so that a save on another
        // thread does not wait for the disk.
        const auto [path, text] = std::move(*pending.next);
        pending.next.reset();
        lock.unlock();
        const bool written = engine::Files::WriteAtomic(path, text);
        lock.lock();
        pending.failed = !written;
    });
}

// A job that is writing has already emptied `next` and not yet set `failed`, so the answer holds
// only once the queued write has finished; SaveAndWait flushes the preferences first for that.
bool SaveFileWritten() {
    PendingFile& pending = Pending();
    std::lock_guard lock(pending.mutex);
    return !pending.failed && !pending.next;
}

}  // namespace

Saves::State& Saves::Loaded_() {
    auto& state = Storage();
    if (!state) {
        // The state is in place before Load and Create run, so a call back into Saves from there
        // finds it instead of starting a second load.
        state.emplace();
        Load(*state);
        GameStatusHelper::Create();
    }
    return *state;
}

// Asks without loading: GameStatusHelper uses it on destruction so as not to load a state just to
// save it.
bool Saves::Loaded() {
    return Storage().has_value();
}
// Drops the state without saving it. References from the accessors below dangle afterwards, and
// the next access loads anew.
void Saves::Unload() {
    Storage().reset();
}

// This and the accessors after it load the state if needed and return a reference into it, good
// until Unload(). Writing through one skips the domain test that Set makes; a number out of its
// domain is saved as it is and pulled back by the next load.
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
float& Saves::NextbotsVolume() {
    return Loaded_().NextbotsVolume;
}
bool& Saves::ChaserIndicator() {
    return Loaded_().ChaserIndicator;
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
// Built from the map's name, not its number, so after renaming a map in its name table the
// player's stored flag is no longer found.
std::string MapOpenedKey(int mapType) {
    return "Map_" + std::string(NameOf(static_cast<Configuration::MapType>(mapType))) + "_Opened";
}
}  // namespace

// These flags are not part of State: they are read straight from the preferences. Four maps are
// open until something else is stored; a stored value overrides that default, and only 1 counts as
// open.
bool Saves::IsMapOpened(int mapType) {
    using T = Configuration::MapType;
    const auto type = static_cast<T>(mapType);
    const bool openAtFirst =
        type == T::Labyrinth || type == T::DeDust2 || type == T::Deathmatch || type == T::Sandbox;
    return Prefs::GetInt(MapOpenedKey(mapType), openAtFirst ? 1 : 0) == 1;
}

void Saves::OpenMap(int mapType, bool opened) {
    Prefs::SetInt(MapOpenedKey(mapType), opened ? 1 : 0);
}

void Saves::Save() {
    State& s = Loaded_();
    s.PlayerName = BoundedNickname(s.PlayerName);
    for (const auto& key : Table()) WriteKey(key.Name, Get(key));
    // The save file's text rides in the same transaction as the values: a save cut short
    // before the file is replaced is completed on the next load (see FromCopy).
    const std::string text = ToJson(s.Data);
    // The same string is stored here and written to the file, because FromCopy compares the two as
    // whole texts.
    Prefs::SetString(kSaveFileCopy, text);
    // Our store writes only when asked; other parts' keys ride along in the same transaction.
    // Both writes run on the store's thread, the file after the values it goes with.
    Prefs::Save();
    WriteSaveFileSoon(Configuration::FILE_PATCH(), text);
}

bool Saves::SaveAndWait() {
    Save();
    // Has to run before SaveFileWritten, whose answer is about finished writes. The result is true
    // only when both the values and the file were written.
    const bool values = Prefs::Flush();
    return values && SaveFileWritten();
}

std::span<const Saves::SavedKey> Saves::Keys() {
    return Table();
}

// Null for an unknown name, which includes the map flags and `Data`, as they have no row.
const Saves::SavedKey* Saves::FindKey(std::string_view name) {
    for (const auto& key : Table())
        if (key.Name == name) return &key;
    return nullptr;
}

Saves::SavedKey::Value Saves::Get(const SavedKey& key) {
    const State& s = Loaded_();
    return std::visit([&s](auto field) -> SavedKey::Value { return s.*field; }, key.Field);
}

// Refuses instead of correcting: Coins of -5 give false here, while the same value found in the
// store is clamped to 0. The type has to match exactly, so a whole 1 for a float key is refused
// too. The state changes after both tests have passed, and the disk at the next Save().
bool Saves::Set(const SavedKey& key, const SavedKey::Value& value) {
    if (value.index() != key.Default.index()) return false;
    const bool inDomain = std::visit(
        [&key](const auto& v) {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::string>)
                return key.Name != "PlayerName" ||
                       engine::TruncateUtf8(v, kMostNicknameLength).size() == v.size();
            else if constexpr (std::is_same_v<T, bool>)
                return true;
            else
                return !key.Domain || (v >= key.Domain->Low && v <= key.Domain->High);
        },
        value);
    if (!inDomain) return false;
    State& s = Loaded_();
    std::visit(
        [&s, &value](auto field) {
            using T = std::remove_reference_t<decltype(s.*field)>;
            s.*field = std::get<T>(value);
        },
        key.Field);
    return true;
}

}  // namespace Orvik::Saves
