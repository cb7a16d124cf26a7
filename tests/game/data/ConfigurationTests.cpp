/*
 * Tests the configuration's lookups and the rules its loader applies. A document from
 * ValidConfiguration() is altered, written out as text and parsed by Load, which gives either a
 * configuration or null with error lines. Broken structure is refused with one exact line, while a
 * number outside its playable range is replaced by the shipped value and logged as a warning. The
 * lookup tests share a fixture that parses the unaltered document.
 */
#include <gtest/gtest.h>

#include <set>

#include "game/data/ConfigurationLoader.h"
#include "game/match/Loot.h"
#include "tests/game/GameFixture.h"

using nlohmann::json;

namespace {

// Goes through text so that the parser sees what it would read from a file. The file name given
// here is the prefix of its messages.
std::unique_ptr<Configuration> Load(const json& j, std::vector<std::string>& errors) {
    return ConfigurationLoader::Parse(j.dump(), "Configuration.json", errors);
}

// Member order matters: `install` comes first so that the data directory and preferences exist
// before the rest and outlive it, and `errors` must precede `config`, whose initializer fills it.
class ConfigurationTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::vector<std::string> errors;
    std::unique_ptr<Configuration> config = Load(ValidConfiguration(), errors);
    // A null configuration ends the test here, before a body can dereference it, and shows the
    // first error.
    void SetUp() override { ASSERT_NE(config, nullptr) << (errors.empty() ? "" : errors[0]); }
};

TEST_F(ConfigurationTest, RoundTimeIsSixtySecondsOnTheFirstLevelOnly) {
    Saves::Level() = 0;
    // The configuration says 120; the first level overrides it.
    EXPECT_EQ(config->RoundTime(), 60);
    Saves::Level() = 1;
    EXPECT_EQ(config->RoundTime(), 120);
}

TEST_F(ConfigurationTest, MapsOrderIsAFreshCampaignArrayEachCall) {
    auto order = Configuration::MapsOrder();
    EXPECT_EQ(order[0], Configuration::MapType::BigCity);
    EXPECT_EQ(order[7], Configuration::MapType::Deathmatch);
    EXPECT_EQ(order[8], Configuration::MapType::Sandbox);
    EXPECT_EQ(order[11], Configuration::MapType::Italy);
    // Changes the local copy; the next call must not see it.
    order[0] = Configuration::MapType::None;
    EXPECT_EQ(Configuration::MapsOrder()[0], Configuration::MapType::BigCity);
}

TEST_F(ConfigurationTest, LookupsThatFindNothingGiveTheEmptyRecordOrTheNextbotLists) {
    const auto missing = config->GetStoreWeapon(Loot::Type::Weapon_2);
    // The empty record's Weapon reads Jump, so that field alone does not tell a caller that
    // nothing was found; the null Skins does.
    EXPECT_EQ(missing.Weapon, Loot::Type::Jump);
    EXPECT_EQ(missing.Skins, nullptr);
    const auto found = config->GetStoreWeapon(Loot::Type::Weapon_6);
    ASSERT_NE(found.Skins, nullptr);
    EXPECT_EQ(found.Skins->at(0).GetRenderer().Parts.at(0).Materials.at(0), "Materials/Gold");
    EXPECT_EQ(config->GetMapInfo(Configuration::MapType::None).Name, "");
    // Compares addresses because both rank tables hold equal contents in this document, so
    // comparing values could not show which one was returned.
    EXPECT_EQ(&config->GetRanksInfo(Configuration::PlayerType::None),
              &config->GetRanksInfo(Configuration::PlayerType::Nextbot));
    EXPECT_EQ(&config->GetPlayerSkins(Configuration::PlayerType::None),
              &config->GetPlayerSkins(Configuration::PlayerType::Nextbot));
    EXPECT_EQ(config->GetDefaultPlayerSkin(Configuration::PlayerType::Human), "h");
    EXPECT_FLOAT_EQ(config->NextbotRespawnTime(), 5.f);  // not set: the default
    EXPECT_EQ(config->GetPlayerInfo(Configuration::PlayerType::Nextbot).Name, "Nextbot");
}

TEST_F(ConfigurationTest, LeaderboardPlayersNameEveryBotOnceWithNoScore) {
    const auto players = config->GetLeaderboardPlayers();
    ASSERT_EQ(players.size(), 21u);
    std::set<std::string> names;
    for (const auto& p : players) {
        EXPECT_EQ(p->Score, 0);
        names.insert(p->Name);
    }
    // A set drops repeats, so 21 entries mean 21 different names.
    EXPECT_EQ(names.size(), 21u);
}

// One way to break a valid document. `change` should break a single rule, since the test expects
// exactly one error line.
struct Violation {
    const char* name;
    void (*change)(json& j);
    const char* expected;  // the error line
};

// GoogleTest finds this through the argument's namespace, so it must stay beside Violation.
// Without it, a case would be printed as raw bytes.
void PrintTo(const Violation& v, std::ostream* out) {
    *out << v.name;
}

class ConfigurationViolationTest : public ::testing::TestWithParam<Violation> {};

TEST_P(ConfigurationViolationTest, IsOneLineNamingTheFileAndTheField) {
    json j = ValidConfiguration();
    GetParam().change(j);
    std::vector<std::string> errors;
    EXPECT_EQ(Load(j, errors), nullptr);
    // Comparing the whole list also proves that one mistake does not set off further errors.
    EXPECT_EQ(errors, std::vector<std::string>{GetParam().expected});
}

// Several changes sit right at a limit. RanksNotAscending lowers the third score from 20 to 10,
// equal to the second, so ties are refused. TooFewNextbots removes the last kind, which leaves
// StoreId 0 to 4 unbroken and keeps the numbering rule quiet. BeyondAnInt uses 2^32, which would
// wrap to 0 in 32 bits, and 1e300 fits a double but not a float.
INSTANTIATE_TEST_SUITE_P(
    Rules, ConfigurationViolationTest,
    ::testing::Values(
        Violation{"MissingMap", [](json& j) { j["_maps"].erase(3); },
                  "Configuration.json: _maps: no entry for DeDust2"},
        Violation{"UnknownEnum", [](json& j) { j["_maps"][0]["Type"] = "Moon"; },
                  "Configuration.json: _maps[0].Type: \"Moon\" is not a known value"},
        Violation{"RanksNotAscending", [](json& j) { j["_humansRanks"][2]["TargetScore"] = 10; },
                  "Configuration.json: _humansRanks[2].TargetScore: not above the rank before it"},
        Violation{"GoldNotAnInteger",
                  [](json& j) { j["_nextbotsRanks"][0]["RewardDescription"] = "50 gold"; },
                  "Configuration.json: _nextbotsRanks[0].RewardDescription: a Gold reward needs a "
                  "whole number, not \"50 gold\""},
        Violation{"TooFewNames", [](json& j) { j["_lederboardNames"].erase(0); },
                  "Configuration.json: _lederboardNames: 20 names, a match needs 21"},
        Violation{"TooFewColours", [](json& j) { j["_leaderboardColors"].erase(0); },
                  "Configuration.json: _leaderboardColors: fewer colours than _lederboardNames"},
        Violation{
            "TooFewNextbots", [](json& j) { j["_nextbots"].erase(5); },
            "Configuration.json: _nextbots: fewer kinds than the 6 nextbots of the busiest map"},
        Violation{
            "StoreIdsWithAGap", [](json& j) { j["_nextbots"][5]["StoreId"] = 9; },
            "Configuration.json: _nextbots: StoreId must number the kinds 0 to N-1, each once"},
        Violation{"NoPowers", [](json& j) { j["_nextbotPowers"] = json::array(); },
                  "Configuration.json: _nextbotPowers: empty"},
        Violation{"MissingField", [](json& j) { j.erase("_jumpTime"); },
                  "Configuration.json: _jumpTime: missing"},
        Violation{"WrongType", [](json& j) { j["_roundTime"] = "long"; },
                  "Configuration.json: _roundTime: not a whole number"},
        Violation{"BeyondAnInt", [](json& j) { j["_roundTime"] = 4294967296; },
                  "Configuration.json: _roundTime: beyond the whole numbers the game holds"},
        Violation{"BeyondAFloat", [](json& j) { j["_jumpTime"] = 1e300; },
                  "Configuration.json: _jumpTime: beyond what a float holds"}),
    [](const auto& info) { return std::string(info.param.name); });

// `log` is the message without its common prefix, and `shipped` the value expected in place of the
// bad one. `read` returns double so that whole and fractional fields share one table.
struct OutOfRange {
    const char* field;
    json value;
    const char* log;
    double shipped;
    double (*read)(const Configuration& c);
};

TEST_F(ConfigurationTest, ANumberTheGameCannotPlayWithIsLoggedAndTakesTheShippedValue) {
    // On level 0 RoundTime() would give 60 whatever was loaded.
    Saves::Level() = 1;  // past the first level's short round
    const OutOfRange cases[] = {
        {"_roundTime", -1, "_roundTime: -1 is outside [1, 3600]; using 150", 150,
         [](const Configuration& c) { return double(c.RoundTime()); }},
        {"_weaponBulletsCount", -1, "_weaponBulletsCount: -1 is outside [1, 1000]; using 30", 30,
         [](const Configuration& c) { return double(c.WeaponBulletsCount()); }},
        {"_humanRunSpeed", -100, "_humanRunSpeed: -100 is outside [0.1, 50]; using 7", 7,
         [](const Configuration& c) { return double(c.HumanRunSpeed()); }},
        {"_nextbotFollowSpeed", 0, "_nextbotFollowSpeed: 0 is outside [0.1, 50]; using 6.5", 6.5,
         [](const Configuration& c) { return double(c.NextbotFollowSpeed()); }},
    };
    for (const auto& c : cases) {
        // Starts from a valid document for each case, so one bad number is tested at a time.
        json j = ValidConfiguration();
        j[c.field] = c.value;
        std::vector<std::string> errors;
        ::testing::internal::CaptureStderr();
        const auto config = Load(j, errors);
        // Ends the capture before the assertion below, which could otherwise leave the test with
        // stderr still captured.
        const std::string log = ::testing::internal::GetCapturedStderr();
        ASSERT_NE(config, nullptr) << c.field;
        // The whole output is compared, so a second warning would fail the case.
        EXPECT_EQ(log, "warning: Configuration.json: " + std::string(c.log) + "\n");
        // Values that came through a float are compared as doubles. 7 and 6.5 are exact in both; a
        // new case with a value such as 0.1 would not match.
        EXPECT_DOUBLE_EQ(c.read(*config), c.shipped) << c.field;
    }
}

}  // namespace
