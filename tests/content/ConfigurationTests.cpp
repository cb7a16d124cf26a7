// The shipped configuration holds every field the game reads, within the bounds its consumers rely
// on.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>

#include "tests/content/ShippedContent.h"

using nlohmann::json;

namespace {

// Hands out a reference to the shared document, so the references and iterators the tests take
// into it stay valid.
const json& Config() {
    return content_tests::ShippedContent::Configuration();
}

// Collects one field of each item. The set drops duplicates, so a test compares its size with the
// list's to prove the values distinct: three items named A, B, A give 2, not 3. An item without
// the key makes at() throw, which fails the test.
std::set<std::string> Values(const json& list, const std::string& key) {
    std::set<std::string> out;
    for (const auto& item : list) out.insert(item.at(key).get<std::string>());
    return out;
}

// True for an empty string as well, because nothing other than a space or tab is found in it. A
// line break counts as content.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

TEST(ShippedConfiguration, ParsesAndHoldsEveryFieldOfTheAsset) {
    // Stops the test here, since looking up keys in something that is not an object would only
    // bury the real cause.
    ASSERT_TRUE(Config().is_object()) << "Configuration.json is missing or not valid JSON";
    for (const char* key : {"_jumpTime",
                            "_weaponBulletsCount",
                            "_maps",
                            "_mapSelectionColors",
                            "_players",
                            "_playerSelectionColors",
                            "_playerNonDamageTime",
                            "_lederboardNames",
                            "_leaderboardColors",
                            "_leaderboardPlayerColor",
                            "_nextbots",
                            "_nextbotPowers",
                            "_nextbotDefaultSpeed",
                            "_nextbotFollowSpeed",
                            "_humanDefaultSpeed",
                            "_humanRunSpeed",
                            "_humanSkins",
                            "_bulletDamageSize",
                            "_nextbotRespawnTime",
                            "_roundTime",
                            "_humansRanks",
                            "_nextbotsRanks",
                            "EmptyWeaponIcon",
                            "EmptyWeaponRect",
                            "_storeWeapons",
                            "_playerSkins",
                            "_quests",
                            "_endlessQuests",
                            "_users",
                            "_medalsIcons",
                            "_loadingHints"}) {
        // A non-fatal check, so one run names all the missing keys. They are compared letter for
        // letter, including the spelling of _lederboardNames.
        EXPECT_TRUE(Config().contains(key)) << key;
    }
}

TEST(ShippedConfiguration, HasOneMapEntryPerCampaignMapWithTitleAndPictures) {
    const std::set<std::string> campaign{"BigCity", "Labyrinth",    "Roblox",  "DeDust2",
                                         "Winter",  "Lloydminster", "Ship",    "Deathmatch",
                                         "Sandbox", "Backrooms",    "Parking", "Italy"};
    const json& maps = Config().at("_maps");
    // Together with the comparison of the types below, this rules out duplicates: twelve entries
    // that yield twelve distinct types leave no room for a repeat.
    ASSERT_EQ(maps.size(), 12u);
    EXPECT_EQ(Values(maps, "Type"), campaign);
    for (const auto& map : maps) {
        EXPECT_FALSE(map.at("Name").get<std::string>().empty());
        EXPECT_FALSE(map.at("Preview").get<std::string>().empty());
        EXPECT_FALSE(map.at("Thumbnail").get<std::string>().empty());
    }
}

TEST(ShippedConfiguration, OffersBothSidesWithIconsAndBothSelectionColourPairs) {
    EXPECT_EQ(Values(Config().at("_players"), "Type"), (std::set<std::string>{"Human", "Nextbot"}));
    for (const auto& side : Config().at("_players"))
        EXPECT_FALSE(side.at("Icon").get<std::string>().empty());
    for (const char* pair : {"_mapSelectionColors", "_playerSelectionColors"}) {
        // Each colour is a list of four numbers.
        EXPECT_EQ(Config().at(pair).at("On").size(), 4u) << pair;
        EXPECT_EQ(Config().at(pair).at("Off").size(), 4u) << pair;
        // Equal colours would leave a selected entry looking the same as the others.
        EXPECT_NE(Config().at(pair).at("On"), Config().at(pair).at("Off")) << pair;
    }
}

TEST(ShippedConfiguration, NumbersTheNextbotRosterByStoreIdWithDistinctNamesAndSomeTopSkins) {
    const json& roster = Config().at("_nextbots");
    ASSERT_GE(roster.size(), 36u);
    int topSkins = 0;
    for (size_t i = 0; i < roster.size(); ++i) {
        // StoreId must equal the position in the list, so an id can be used directly as an index;
        // inserting or reordering entries breaks this.
        EXPECT_EQ(roster[i].at("StoreId").get<int>(), static_cast<int>(i));
        EXPECT_GE(roster[i].at("Price").get<int>(), 0);
        topSkins += roster[i].at("TopSkin").get<bool>() ? 1 : 0;
    }
    // Names, previews and sounds are each unique across the roster, shown by the set being as
    // large as the list.
    EXPECT_EQ(Values(roster, "Name").size(), roster.size());
    EXPECT_EQ(Values(roster, "Preview").size(), roster.size());
    EXPECT_EQ(Values(roster, "Sound").size(), roster.size());
    EXPECT_GE(topSkins, 2);
    // Integer division: with 36 entries there may be at most 17 top skins.
    EXPECT_LT(topSkins, static_cast<int>(roster.size()) / 2);
}

TEST(ShippedConfiguration, TheDefaultNextbotIsTheOneCheapestSkinTheStoreLeavesOut) {
    const json& roster = Config().at("_nextbots");
    // min_element returns the first of several equally cheap entries, so it alone cannot show that
    // the cheapest is unique.
    const auto cheapest =
        std::min_element(roster.begin(), roster.end(), [](const json& a, const json& b) {
            return a.at("Price").get<int>() < b.at("Price").get<int>();
        });
    const int lowest = cheapest->at("Price").get<int>();
    // Counts the entries at the lowest price. A second one would make the choice of the default
    // ambiguous.
    EXPECT_EQ(std::count_if(roster.begin(), roster.end(),
                            [&](const json& n) { return n.at("Price") == lowest; }),
              1);
    // The default is identified by its preview picture and not by an id, so renaming the picture
    // means changing both places.
    EXPECT_EQ(Config().at("_playerSkins").at("NextbotDefaultSkin"), cheapest->at("Preview"));
}

TEST(ShippedConfiguration, HasASkinPictureForEveryNextbotStoreIdAndEnoughHumanSkins) {
    const json& skins = Config().at("_playerSkins");
    const json& roster = Config().at("_nextbots");
    // Fatal, because the loop below indexes both lists with the same i and relies on equal
    // lengths.
    ASSERT_EQ(skins.at("Nextbot").size(), roster.size());
    for (size_t i = 0; i < roster.size(); ++i)
        EXPECT_EQ(skins.at("Nextbot")[i].at("Preview"), roster[i].at("Preview"));
    // The menu's offer grants skin 34, the respawn reward draws 0-29, the wheel counts from 11
    // and 3.
    EXPECT_GT(skins.at("Nextbot").size(), 34u);
    EXPECT_GE(skins.at("Human").size(), 8u);
    EXPECT_FALSE(skins.at("HumanDefaultSkin").get<std::string>().empty());
    EXPECT_GE(Config().at("_humanSkins").size(), 1u);
}

// Levels are read in list order. Both ends of a range may stay level but never drop: after 1.0 to
// 1.2, a level of 1.0 to 1.3 passes while 0.9 to 1.3 fails.
TEST(ShippedConfiguration, DifficultyGrowsLevelByLevelWithClosedRanges) {
    const json& powers = Config().at("_nextbotPowers");
    ASSERT_GE(powers.size(), 15u);
    for (size_t i = 0; i < powers.size(); ++i) {
        for (const char* range : {"Speed", "Scale"}) {
            const float from = powers[i].at(range).at("From");
            const float to = powers[i].at(range).at("To");
            EXPECT_GT(from, 0.f) << range << " level " << i;
            // Equal ends are allowed, which gives the level a single fixed value.
            EXPECT_LE(from, to) << range << " level " << i;
            // The first level has no predecessor to compare with.
            if (i > 0) {
                EXPECT_GE(from, powers[i - 1].at(range).at("From").get<float>())
                    << range << " level " << i;
                EXPECT_GE(to, powers[i - 1].at(range).at("To").get<float>())
                    << range << " level " << i;
            }
        }
    }
    // The comparisons above would also accept a list in which nothing ever changes, so the last
    // level must be strictly faster than the first.
    EXPECT_GT(powers.back().at("Speed").at("To").get<float>(),
              powers.front().at("Speed").at("To").get<float>());
}

// The power ranges multiply the two nextbot speeds, so the comparisons use the extremes over all
// levels. With ranges reaching from 0.8 to 1.5, a wander speed of 2 needs a run speed above 3, and
// a chase speed of 4 needs a walk speed below 3.2.
TEST(ShippedConfiguration, ARunningHumanOutrunsAWanderingNextbotButAChasingOneCatchesAWalker) {
    const float wander = Config().at("_nextbotDefaultSpeed");
    const float chase = Config().at("_nextbotFollowSpeed");
    const float walk = Config().at("_humanDefaultSpeed");
    const float run = Config().at("_humanRunSpeed");
    // The starting values lie outside any sensible range, so the first level replaces both.
    float fastest = 0.f;
    float slowest = 1e9f;
    for (const auto& power : Config().at("_nextbotPowers")) {
        fastest = std::max(fastest, power.at("Speed").at("To").get<float>());
        slowest = std::min(slowest, power.at("Speed").at("From").get<float>());
    }
    // Worst case for the runner: the quickest level's wandering nextbot.
    EXPECT_GT(run, wander * fastest);
    // Worst case for the chaser: the slowest level must still catch someone who walks.
    EXPECT_GT(chase * slowest, walk);
    EXPECT_GT(chase, wander);
    EXPECT_GT(run, walk);
}

TEST(ShippedConfiguration, MatchTimingsAndWeaponNumbersArePositive) {
    // Zero is refused as well as negative values.
    for (const char* key :
         {"_jumpTime", "_bulletDamageSize", "_playerNonDamageTime", "_nextbotRespawnTime"}) {
        EXPECT_GT(Config().at(key).get<float>(), 0.f) << key;
    }
    EXPECT_GT(Config().at("_weaponBulletsCount").get<int>(), 0);
    // The first level's round is fixed at 60 s; later rounds are no shorter.
    EXPECT_GE(Config().at("_roundTime").get<int>(), 60);
}

TEST(ShippedConfiguration, GivesEveryBotParticipantADistinctNameAndItsOwnColour) {
    const json& names = Config().at("_lederboardNames");
    ASSERT_GE(names.size(), 40u);
    // JSON values can be ordered, so a set of them finds repeated names directly.
    EXPECT_EQ(std::set<json>(names.begin(), names.end()).size(), names.size());
    // One colour for each name, so the two lists must grow together. Only the count is checked
    // here, not that the colours differ.
    EXPECT_EQ(Config().at("_leaderboardColors").size(), names.size());
    EXPECT_EQ(Config().at("_leaderboardPlayerColor").size(), 4u);
}

TEST(ShippedConfiguration, HasAWeaponForEveryStoreCategoryAndOneBlankEntry) {
    const json& store = Config().at("_storeWeapons");
    std::map<std::string, int> categories;
    // A category seen for the first time starts at zero before it is incremented.
    for (const auto& weapon : store) ++categories[weapon.at("Type").get<std::string>()];
    for (const char* category : {"Pistol", "Rifle", "Sniper", "Launcher", "SMG", "Shotgun"}) {
        // Looking up an absent category inserts it with a count of 0, so it fails here instead of
        // throwing.
        EXPECT_GE(categories[category], 1) << category;
    }
    EXPECT_EQ(categories["None"], 1);
    // The six categories above plus None; a new or misspelled type would raise this to eight.
    EXPECT_EQ(categories.size(), 7u);
    EXPECT_EQ(Values(store, "Weapon").size(), store.size())
        << "one catalogue entry per weapon kind";
}

TEST(ShippedConfiguration, SellsTheWeaponsThatRewardsAndOffersGrant) {
    const std::set<std::string> sold = Values(Config().at("_storeWeapons"), "Weapon");
    for (const char* weapon : {"Weapon_6", "Weapon_11", "Weapon_15", "Weapon_16", "Weapon_17",
                               "Weapon_18", "Weapon_19"}) {
        // A granted weapon that is missing from the catalogue would have no entry to take its
        // price, icon or skins from.
        EXPECT_TRUE(sold.count(weapon)) << weapon;
    }
}

TEST(ShippedConfiguration, GivesEveryRealWeaponAPriceAnIconRectAndSkinsWithMaterials) {
    for (const auto& weapon : Config().at("_storeWeapons")) {
        const std::string kind = weapon.at("Weapon");
        // The price and the icon rect are required of the blank entry too, which is why these
        // checks come before the skip.
        EXPECT_GT(weapon.at("Price").get<int>(), 0) << kind;
        EXPECT_EQ(weapon.at("IconRect").at("Position").size(), 2u) << kind;
        EXPECT_EQ(weapon.at("IconRect").at("Scale").size(), 2u) << kind;
        // The blank entry needs no skins.
        if (weapon.at("Type") == "None") continue;
        // The three menu weapons swap to their second skin when picked up.
        const size_t wanted =
            (kind == "Weapon_17" || kind == "Weapon_18" || kind == "Weapon_19") ? 2u : 1u;
        ASSERT_GE(weapon.at("Skins").size(), wanted) << kind;
        for (const auto& skin : weapon.at("Skins")) {
            // Without this, a skin with no parts would pass, because the loop over its parts would
            // check nothing.
            ASSERT_FALSE(skin.at("_renderer").at("Parts").empty()) << kind;
            for (const auto& part : skin.at("_renderer").at("Parts"))
                EXPECT_FALSE(part.at("Materials").empty()) << kind;
        }
    }
    EXPECT_FALSE(Config().at("EmptyWeaponIcon").get<std::string>().empty());
    EXPECT_EQ(Config().at("EmptyWeaponRect").at("Scale").size(), 2u);
}

TEST(ShippedConfiguration, HasThreeMedalsAndEnoughDistinctLoadingHints) {
    EXPECT_EQ(Config().at("_medalsIcons").size(), 3u);
    const json& hints = Config().at("_loadingHints");
    EXPECT_GE(hints.size(), 8u);
    // Compares the number of distinct hints with the number of hints, so a repeated one fails.
    EXPECT_EQ(std::set<json>(hints.begin(), hints.end()).size(), hints.size());
    // Catches hints made only of spaces or tabs, which a plain empty check would let through.
    for (const auto& hint : hints) EXPECT_FALSE(Blank(hint.get<std::string>()));
}

}  // namespace
