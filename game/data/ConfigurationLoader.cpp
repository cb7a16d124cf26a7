/*
 * Turns the configuration's JSON text into a Configuration, or into null and a list of problems.
 * ConfigurationReader walks the tree by overload: Field finds a key, Value checks and converts by
 * the target's type and, for a class, calls the matching Record, which calls Field again for its
 * members. Faults are gathered in one shared vector while the walk goes on. If the walk added
 * none, Parse swaps out-of-range numbers for shipped ones and then has Validate check the rules
 * that span several entries. LoadResource does the same for a named text asset and logs the
 * problems.
 */
#include "game/data/ConfigurationLoader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <set>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/resources/Resources.h"

using Json = nlohmann::json;
using C = Configuration;

// Walks the JSON tree, keeping the path of the field being read for error lines.
class ConfigurationReader {
public:
    ConfigurationReader(std::vector<std::string>& errors, std::string source)
        : errors_(errors), source_(std::move(source)) {}

    void Fail(const std::string& field, const std::string& what) {
        errors_.push_back(source_ + ": " + field + ": " + what);
    }

    // An absent key leaves `out` with the value it already had and is a fault only when
    // `required`. A key that is present is checked in full either way, so an optional field of the
    // wrong type still fails the load. `find` on a value that is not an object also gives `end()`,
    // which reads here as missing.
    template <class T>
    void Field(const Json& object, const std::string& path, const char* key, T& out,
               bool required = true) {
        const auto it = object.find(key);
        if (it == object.end()) {
            if (required) Fail(Join(path, key), "missing");
            return;
        }
        Value(*it, Join(path, key), out);
    }

    void Value(const Json& j, const std::string& field, float& out) {
        if (!ToFloat(j, out))
            Fail(field, j.is_number() ? "beyond what a float holds" : "not a number");
    }
    // A JSON 3.0 is a floating number and is refused here. The range test has to come before
    // `get<int>()`, which converts without a check: 4294967297 would come out as 1.
    void Value(const Json& j, const std::string& field, int& out) {
        if (!j.is_number_integer())
            Fail(field, "not a whole number");
        else if (!InIntRange(j))
            Fail(field, "beyond the whole numbers the game holds");
        else
            out = j.get<int>();
    }
    void Value(const Json& j, const std::string& field, bool& out) {
        if (j.is_boolean())
            out = j.get<bool>();
        else
            Fail(field, "not true or false");
    }
    // A null counts as an empty text, not as a fault.
    void Value(const Json& j, const std::string& field, std::string& out) {
        if (j.is_string())
            out = j.get<std::string>();
        else if (j.is_null())
            out.clear();
        else
            Fail(field, "not a text");
    }
    // Filled through a local `v`, so a list that fails at its third number does not leave `out`
    // half changed. With three numbers the alpha stays as `v` was built. The size is tested first
    // because indexing a const JSON array past its end is undefined.
    void Value(const Json& j, const std::string& field, engine::Vec4& out) {
        engine::Vec4 v{1.f};
        if (j.is_array() && (j.size() == 3 || j.size() == 4) && ToFloat(j[0], v.r) &&
            ToFloat(j[1], v.g) && ToFloat(j[2], v.b) && (j.size() == 3 || ToFloat(j[3], v.a))) {
            out = v;
        } else {
            Fail(field, "not a colour [r, g, b, a]");
        }
    }
    void Value(const Json& j, const std::string& field, engine::Vec2& out) {
        engine::Vec2 v;
        if (j.is_array() && j.size() == 2 && ToFloat(j[0], v.x) && ToFloat(j[1], v.y))
            out = v;
        else
            Fail(field, "not a vector [x, y]");
    }
    // Takes an enumerator by its exact name or by its number, and a number only if the name table
    // has it: for a LootType, "None" and 20 both give None, while 29 is refused. A number in
    // quotes is looked up as a name, so "20" fails.
    template <class E>
    requires std::is_enum_v<E>
    void Value(const Json& j, const std::string& field, E& out) {
        if (j.is_string()) {
            if (auto v = EnumFromName<E>(j.get<std::string>()))
                out = *v;
            else
                Fail(field, "\"" + j.get<std::string>() + "\" is not a known value");
        } else if (j.is_number_integer() && InIntRange(j) &&
                   IsNamedValue(static_cast<E>(j.get<int>()))) {
            out = static_cast<E>(j.get<int>());
        } else {
            Fail(field, "not a known value");
        }
    }
    // A vector comes here and not to the class overload below because this template is the more
    // specialised one; strings and the engine's vectors go to the plain overloads above.
    template <class T>
    void Value(const Json& j, const std::string& field, std::vector<T>& out) {
        if (!j.is_array()) {
            Fail(field, "not a list");
            return;
        }
        // The list replaces what `out` held instead of adding to it. An entry that fails stays in
        // place, so the index in later lines, such as `_maps[2].Type`, is still the position in
        // the JSON.
        out.clear();
        for (std::size_t i = 0; i < j.size(); ++i) {
            out.emplace_back();
            Value(j[i], field + "[" + std::to_string(i) + "]", out.back());
        }
    }
    // A type without a Record overload fails to compile at the call below, so a new record type is
    // added by writing its Record.
    template <class T>
    requires std::is_class_v<T>
    void Value(const Json& j, const std::string& field, T& out) {
        if (!j.is_object()) {
            Fail(field, "not an object");
            return;
        }
        Record(j, field, out);
    }

    void Record(const Json& j, const std::string& p, C::SelectionColorPreset& r) {
        Field(j, p, "On", r.On);
        Field(j, p, "Off", r.Off);
    }
    void Record(const Json& j, const std::string& p, C::MapInfoPreset& r) {
        Field(j, p, "Name", r.Name);
        Field(j, p, "Type", r.Type);
        Field(j, p, "Preview", r.Preview);
        Field(j, p, "Thumbnail", r.Thumbnail);
    }
    void Record(const Json& j, const std::string& p, C::PlayerInfoPreset& r) {
        Field(j, p, "Name", r.Name);
        Field(j, p, "Type", r.Type);
        Field(j, p, "Icon", r.Icon);
    }
    void Record(const Json& j, const std::string& p, C::NextbotInfoPreset& r) {
        Field(j, p, "Name", r.Name);
        Field(j, p, "Preview", r.Preview);
        Field(j, p, "Sound", r.Sound);
        Field(j, p, "Price", r.Price);
        Field(j, p, "StoreId", r.StoreId);
        Field(j, p, "TopSkin", r.TopSkin, false);
    }
    void Record(const Json& j, const std::string& p, C::RangePreset& r) {
        Field(j, p, "From", r.From);
        Field(j, p, "To", r.To);
    }
    void Record(const Json& j, const std::string& p, C::NextbotPowerPreset& r) {
        Field(j, p, "Speed", r.Speed);
        Field(j, p, "Scale", r.Scale);
    }
    void Record(const Json& j, const std::string& p, C::RankPreset& r) {
        Field(j, p, "RewardTitle", r.RewardTitle);
        Field(j, p, "RewardDescription", r.RewardDescription);
        Field(j, p, "RankName", r.RankName);
        Field(j, p, "RankIcon", r.RankIcon);
        Field(j, p, "TargetScore", r.TargetScore);
        Field(j, p, "RewardIcon", r.RewardIcon);
        Field(j, p, "RewardType", r.RewardType);
        Field(j, p, "RewardId", r.RewardId);
    }
    void Record(const Json& j, const std::string& p, C::RectPreset& r) {
        Field(j, p, "Position", r.Position);
        Field(j, p, "Scale", r.Scale);
    }
    // The skin is built in a local preset and handed to WeaponSkin's constructor at the end, so
    // `r` is replaced in one step and stays untouched when `_renderer` or its `Parts` has the
    // wrong shape.
    void Record(const Json& j, const std::string& p, WeaponSkin& r) {
        WeaponSkin::SkinPreset renderer;
        const auto it = j.find("_renderer");
        if (it == j.end() || !it->is_object()) {
            Fail(Join(p, "_renderer"), "missing");
            return;
        }
        const auto parts = it->find("Parts");
        if (parts == it->end() || !parts->is_array()) {
            Fail(Join(p, "_renderer.Parts"), "not a list");
            return;
        }
        for (std::size_t i = 0; i < parts->size(); ++i) {
            // The entry is added first so that Field can fill its Materials in place. A part that
            // is not an object has no such key and is reported as missing it.
            renderer.Parts.emplace_back();
            Field((*parts)[i], p + "._renderer.Parts[" + std::to_string(i) + "]", "Materials",
                  renderer.Parts.back().Materials);
        }
        r = WeaponSkin(std::move(renderer));
    }
    void Record(const Json& j, const std::string& p, C::StoreWeaponPreset& r) {
        Field(j, p, "Title", r.Title);
        Field(j, p, "Type", r.Type);
        Field(j, p, "Weapon", r.Weapon);
        Field(j, p, "Price", r.Price);
        Field(j, p, "Icon", r.Icon);
        Field(j, p, "IconRect", r.IconRect);
        // `Skins` is a shared pointer: Field writes through it, so the list has to exist first,
        // and each weapon gets one of its own.
        r.Skins = std::make_shared<std::vector<WeaponSkin>>();
        Field(j, p, "Skins", *r.Skins);
    }
    void Record(const Json& j, const std::string& p, C::PlayerSkinPreset& r) {
        Field(j, p, "Preview", r.Preview);
    }
    void Record(const Json& j, const std::string& p, C::PlayerSkins& r) {
        Field(j, p, "HumanDefaultSkin", r.HumanDefaultSkin);
        Field(j, p, "NextbotDefaultSkin", r.NextbotDefaultSkin);
        Field(j, p, "Human", r.Human);
        Field(j, p, "Nextbot", r.Nextbot);
    }
    // Every member here is optional, and an absent one keeps its default. QuestData holds the four
    // enumeration values as int, so they go through ReadEnumAsInt to be checked against their
    // names first.
    void Record(const Json& j, const std::string& p, QuestData& r) {
        Field(j, p, "Asset", r.Asset, false);
        ReadEnumAsInt<C::PlayerType>(j, p, "PlayerType", r.PlayerType);
        ReadEnumAsInt<C::PlayerType>(j, p, "TargetType", r.TargetType);
        Field(j, p, "RankId", r.RankId, false);
        Field(j, p, "WeaponId", r.WeaponId, false);
        Field(j, p, "MapId", r.MapId, false);
        ReadEnumAsInt<QuestInfo_SubscribeSocial::Social>(j, p, "SocialType", r.SocialType);
        ReadEnumAsInt<QuestInfo_WatchAds::AdType>(j, p, "Type", r.AdType);
    }
    void Record(const Json& j, const std::string& p, C::QuestInfoPreset& r) {
        Field(j, p, "Title", r.Title);
        Field(j, p, "Type", r.Type);
        Field(j, p, "Data", r.Data, false);
        Field(j, p, "TargetValue", r.TargetValue);
        Field(j, p, "GoldReward", r.GoldReward);
        Field(j, p, "Id", r.Id);
    }
    void Record(const Json& j, const std::string& p, Saves::UserDataPreset& r) {
        Field(j, p, "Nickname", r.Nickname);
        Field(j, p, "Level", r.Level);
        Field(j, p, "Coins", r.Coins);
        Field(j, p, "SurvivalTime", r.SurvivalTime);
    }

private:
    // Only values a float holds: a wider double would be undefined in the conversion.
    static bool ToFloat(const Json& j, float& out) {
        if (!j.is_number()) return false;
        const double value = j.get<double>();
        if (!std::isfinite(value) || std::fabs(value) > std::numeric_limits<float>::max())
            return false;
        out = static_cast<float>(value);
        return true;
    }
    // Expects a whole number; the callers test `is_number_integer()` first. Unsigned values are
    // compared as unsigned because 18446744073709551615 read as a signed 64-bit number would be -1
    // and pass.
    static bool InIntRange(const Json& j) {
        if (j.is_number_unsigned())
            return j.get<std::uint64_t>() <= std::numeric_limits<int>::max();
        const auto value = j.get<std::int64_t>();
        return value >= std::numeric_limits<int>::min() && value <= std::numeric_limits<int>::max();
    }
    // An absent key returns silently and keeps `out`. On a bad value Value reports the fault and
    // `out` becomes 0; nobody sees that 0, as Parse then returns null.
    template <class E>
    void ReadEnumAsInt(const Json& j, const std::string& p, const char* key, int& out) {
        const auto it = j.find(key);
        if (it == j.end()) return;
        E value{};
        Value(*it, Join(p, key), value);
        out = static_cast<int>(value);
    }
    static std::string Join(const std::string& path, const char* key) {
        return path.empty() ? key : path + "." + key;
    }

    std::vector<std::string>& errors_;
    std::string source_;
};

// Returns a configuration only when the text is an object, the fields read without a fault and
// Validate finds no problem; otherwise null, with at least one line added to `errors`. Numbers
// replaced by shipped values are logged as warnings and do not fail the load.
std::unique_ptr<Configuration> ConfigurationLoader::Parse(const std::string& text,
                                                          const std::string& source,
                                                          std::vector<std::string>& errors) {
    // With exceptions switched off by the last argument, broken JSON comes back as a discarded
    // value, which the next line tests.
    const Json root = Json::parse(text, nullptr, false);
    if (root.is_discarded() || !root.is_object()) {
        errors.push_back(source + ": not a JSON object");
        return nullptr;
    }
    auto c = std::make_unique<Configuration>();
    ConfigurationReader r(errors, source);
    // The caller's vector may hold older lines, so failure is judged by its growth, not by whether
    // it is empty.
    const std::size_t before = errors.size();
    r.Field(root, "", "_jumpTime", c->_jumpTime);
    r.Field(root, "", "_weaponBulletsCount", c->_weaponBulletsCount);
    r.Field(root, "", "_maps", c->_maps);
    r.Field(root, "", "_mapSelectionColors", c->_mapSelectionColors);
    r.Field(root, "", "_players", c->_players);
    r.Field(root, "", "_playerSelectionColors", c->_playerSelectionColors);
    r.Field(root, "", "_playerNonDamageTime", c->_playerNonDamageTime);
    r.Field(root, "", "_lederboardNames", c->_lederboardNames);
    r.Field(root, "", "_leaderboardColors", c->_leaderboardColors);
    r.Field(root, "", "_leaderboardPlayerColor", c->_leaderboardPlayerColor);
    r.Field(root, "", "_nextbots", c->_nextbots);
    r.Field(root, "", "_nextbotPowers", c->_nextbotPowers);
    r.Field(root, "", "_nextbotDefaultSpeed", c->_nextbotDefaultSpeed);
    r.Field(root, "", "_nextbotFollowSpeed", c->_nextbotFollowSpeed);
    r.Field(root, "", "_humanDefaultSpeed", c->_humanDefaultSpeed);
    r.Field(root, "", "_humanRunSpeed", c->_humanRunSpeed);
    r.Field(root, "", "_humanSkins", c->_humanSkins);
    r.Field(root, "", "_bulletDamageSize", c->_bulletDamageSize);
    // One of the two top-level keys that may be absent; the other is `_loadingHints`. The default
    // it then keeps still passes through FallBackOutOfRange.
    r.Field(root, "", "_nextbotRespawnTime", c->_nextbotRespawnTime, false);
    r.Field(root, "", "_roundTime", c->_roundTime);
    r.Field(root, "", "_humansRanks", c->_humansRanks);
    r.Field(root, "", "_nextbotsRanks", c->_nextbotsRanks);
    r.Field(root, "", "EmptyWeaponIcon", c->_emptyWeaponIcon);
    r.Field(root, "", "EmptyWeaponRect", c->_emptyWeaponRect);
    r.Field(root, "", "_storeWeapons", c->_storeWeapons);
    r.Field(root, "", "_playerSkins", c->_playerSkins);
    r.Field(root, "", "_quests", c->_quests);
    r.Field(root, "", "_endlessQuests", c->_endlessQuests);
    r.Field(root, "", "_users", c->_users);
    r.Field(root, "", "_medalsIcons", c->_medalsIcons);
    r.Field(root, "", "_loadingHints", c->_loadingHints, false);
    // Stops before Validate: with fields unread, lists could be empty or short and give further
    // lines that merely echo the first fault.
    if (errors.size() != before) return nullptr;
    FallBackOutOfRange(*c, source);
    auto problems = Validate(*c, source);
    errors.insert(errors.end(), problems.begin(), problems.end());
    return problems.empty() ? std::move(c) : nullptr;
}

namespace {

// True when the trimmed text as a whole is a number that fits an int. `from_chars` stops at the
// first character it cannot use, so "500 gold" leaves `ptr` short of `end` and fails; a leading +
// or a number too large, such as 3000000000, is an error.
bool IsInteger(const std::string& text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    const auto last = text.find_last_not_of(" \t\r\n");
    if (first == std::string::npos) return false;
    int value = 0;
    const char* begin = text.data() + first;
    const char* end = text.data() + last + 1;
    auto [ptr, error] = std::from_chars(begin, end, value);
    return error == std::errc() && ptr == end;
}

// Scores must rise strictly: 0, 100, 100 gives a line for index 2. The first rank has nothing to
// be compared with, and an empty list gives a single line.
void CheckRanks(const std::vector<C::RankPreset>& ranks, const std::string& field,
                std::vector<std::string>& out) {
    if (ranks.empty()) out.push_back(field + ": empty");
    for (std::size_t i = 0; i < ranks.size(); ++i) {
        const auto& rank = ranks[i];
        const std::string at = field + "[" + std::to_string(i) + "]";
        if (i > 0 && rank.TargetScore <= ranks[i - 1].TargetScore)
            out.push_back(at + ".TargetScore: not above the rank before it");
        if (rank.RewardType == C::RankRewardType::Gold && !IsInteger(rank.RewardDescription))
            out.push_back(at + ".RewardDescription: a Gold reward needs a whole number, not \"" +
                          rank.RewardDescription + "\"");
    }
}

}  // namespace

// Checks rules that span several entries and changes nothing. Problems are gathered without the
// source, which the last loop puts in front of each.
std::vector<std::string> ConfigurationLoader::Validate(const Configuration& c,
                                                       const std::string& source) {
    std::vector<std::string> out;
    for (const auto type : C::MapsOrder())
        if (std::none_of(c._maps.begin(), c._maps.end(),
                         [type](const auto& m) { return m.Type == type; }))
            out.push_back("_maps: no entry for " + std::string(NameOf(type)));
    for (const auto side : {C::PlayerType::Human, C::PlayerType::Nextbot})
        if (c.GetPlayerInfo(side).Type != side)
            out.push_back("_players: no entry for " + std::string(NameOf(side)));
    // 6 nextbots and 15 humans make 21 names.
    const std::size_t roster = kMostNextbotsPerMap + kHumansPerMatch;
    if (c._lederboardNames.size() < roster)
        out.push_back("_lederboardNames: " + std::to_string(c._lederboardNames.size()) +
                      " names, a match needs " + std::to_string(roster));
    if (c._leaderboardColors.size() < c._lederboardNames.size())
        out.push_back("_leaderboardColors: fewer colours than _lederboardNames");
    if (c._nextbots.size() < static_cast<std::size_t>(kMostNextbotsPerMap))
        out.push_back("_nextbots: fewer kinds than the " + std::to_string(kMostNextbotsPerMap) +
                      " nextbots of the busiest map");
    // The set drops duplicates, so equal sizes mean that the ids differ. N different whole numbers
    // with lowest 0 and highest N-1 are then exactly 0 to N-1: ids 0, 1, 3 for three kinds fail on
    // the highest, 0, 1, 1 on the size. The emptiness test guards `*begin()`, which an empty set
    // does not have.
    std::set<int> storeIds;
    for (const auto& n : c._nextbots) storeIds.insert(n.StoreId);
    if (storeIds.size() != c._nextbots.size() ||
        (!storeIds.empty() &&
         (*storeIds.begin() != 0 || *storeIds.rbegin() != static_cast<int>(storeIds.size()) - 1)))
        out.push_back("_nextbots: StoreId must number the kinds 0 to N-1, each once");
    if (c._nextbotPowers.empty()) out.push_back("_nextbotPowers: empty");
    CheckRanks(c._humansRanks, "_humansRanks", out);
    CheckRanks(c._nextbotsRanks, "_nextbotsRanks", out);
    if (c._endlessQuests.size() < 3) out.push_back("_endlessQuests: fewer than 3");
    if (c._medalsIcons.size() < 3) out.push_back("_medalsIcons: fewer than 3");
    if (c._humanSkins.empty()) out.push_back("_humanSkins: empty");
    if (c._playerSkins.Nextbot.size() < c._nextbots.size())
        out.push_back("_playerSkins.Nextbot: fewer pictures than nextbot kinds");
    for (auto& line : out) line = source + ": " + line;
    return out;
}

void ConfigurationLoader::FallBackOutOfRange(Configuration& c, const std::string& source) {
    // What the game can play with; outside it a value takes the shipped one.
    struct Range {
        const char* field;
        float Configuration::*value;
        float low, high, shipped;
    };
    // The bounds belong to the range. A `_jumpTime` of 0 is below 0.1 and becomes 6, not the
    // nearest bound; a `_playerNonDamageTime` of 0 is allowed and stays.
    const Range ranges[] = {
        {"_jumpTime", &C::_jumpTime, 0.1f, 600.f, 6.f},
        {"_playerNonDamageTime", &C::_playerNonDamageTime, 0.f, 60.f, 3.f},
        {"_nextbotDefaultSpeed", &C::_nextbotDefaultSpeed, 0.1f, 50.f, 4.f},
        {"_nextbotFollowSpeed", &C::_nextbotFollowSpeed, 0.1f, 50.f, 6.5f},
        {"_humanDefaultSpeed", &C::_humanDefaultSpeed, 0.1f, 50.f, 3.5f},
        {"_humanRunSpeed", &C::_humanRunSpeed, 0.1f, 50.f, 7.f},
        {"_bulletDamageSize", &C::_bulletDamageSize, 0.f, 1000.f, 10.f},
        {"_nextbotRespawnTime", &C::_nextbotRespawnTime, 0.f, 600.f, 5.f},
    };
    const auto report = [&source](const char* field, const auto& value, const auto& low,
                                  const auto& high, const auto& shipped) {
        engine::Log::Warning(source, ": ", field, ": ", value, " is outside [", low, ", ", high,
                             "]; using ", shipped);
    };
    for (const Range& r : ranges) {
        float& value = c.*r.value;
        // Asks whether the value is inside, not outside: a NaN fails both comparisons and so gets
        // the shipped value as well.
        if (value >= r.low && value <= r.high) continue;
        report(r.field, value, r.low, r.high, r.shipped);
        value = r.shipped;
    }
    struct WholeRange {
        const char* field;
        int Configuration::*value;
        int low, high, shipped;
    };
    // Ints need a table of their own, because a pointer to member is tied to its member's type. A
    // `_roundTime` of 0 or 4000 becomes 150, while 1 and 3600 are kept.
    const WholeRange wholeRanges[] = {
        {"_weaponBulletsCount", &C::_weaponBulletsCount, 1, 1000, 30},
        {"_roundTime", &C::_roundTime, 1, 3600, 150},
    };
    for (const WholeRange& r : wholeRanges) {
        int& value = c.*r.value;
        if (value >= r.low && value <= r.high) continue;
        report(r.field, value, r.low, r.high, r.shipped);
        value = r.shipped;
    }
}

// LoadText gets the bare name; the path built for Parse serves as the label in front of messages.
// Without a text the result is null before anything is parsed.
std::unique_ptr<Configuration> ConfigurationLoader::LoadResource(const std::string& name) {
    const auto text = engine::Resources::LoadText(name);
    if (!text) return nullptr;
    std::vector<std::string> errors;
    auto configuration =
        Parse(*text, engine::Resources::ContentRoot() + "/" + name + ".json", errors);
    for (const auto& e : errors) engine::Log::Error(e);
    return configuration;
}
