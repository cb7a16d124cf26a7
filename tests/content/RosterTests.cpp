// The generated rivals, the names they come from and the nickname colours.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/generators/ColourVision.h"
#include "content/generators/LeaderboardPalette.h"
#include "tests/content/ShippedContent.h"

using content::ColourVision;
using content_tests::ShippedContent;
using nlohmann::json;

namespace {

// Takes the channels in array order, so the array must hold four numbers.
content::Rgba Colour(const json& c) {
    return content::Rgba(c[0].get<float>(), c[1].get<float>(), c[2].get<float>(),
                         c[3].get<float>());
}

TEST(ShippedUsernames, HoldTwoDisjointListsOfAtLeast199DistinctNames) {
    const json& names = ShippedContent::Usernames();
    // A missing file reads as null and a broken one as a discarded value. Neither is an object, so
    // the test stops here with a clear message before at() can throw.
    ASSERT_TRUE(names.is_object()) << "usernames.txt is missing or not valid JSON";
    EXPECT_TRUE(names.at("version").is_string());
    // One set serves both lists, so a name repeated within a list and a name shared between the
    // lists both fail to insert.
    std::set<std::string> all;
    for (const char* list : {"male", "female"}) {
        EXPECT_GE(names.at(list).size(), 199u) << list;
        for (const auto& name : names.at(list))
            EXPECT_TRUE(all.insert(name.get<std::string>()).second) << name;
    }
    EXPECT_FALSE(all.count("Player")) << "the rating finds the user's own row by this text";
}

TEST(ShippedRivals, Are199DistinctUsersWithinTheGeneratorsRanges) {
    const json& users = ShippedContent::Configuration().at("_users");
    ASSERT_EQ(users.size(), 199u);
    std::set<std::string> nicknames;
    for (const auto& user : users) {
        const int level = user.at("Level");
        EXPECT_TRUE(nicknames.insert(user.at("Nickname").get<std::string>()).second) << user.dump();
        EXPECT_GE(level, 1);
        EXPECT_LE(level, 29);
        EXPECT_GE(user.at("Coins").get<int>(), 0);
        EXPECT_LE(user.at("Coins").get<int>(), 319);
        // The range moves up by 120 with each level: level 1 allows 150 to 499, level 29 allows
        // 3510 to 3859. A time that fits one level can therefore be wrong for another.
        EXPECT_GE(user.at("SurvivalTime").get<int>(), 30 + level * 120);
        EXPECT_LE(user.at("SurvivalTime").get<int>(), 379 + level * 120);
    }
}

TEST(ShippedRivals, TakeTheirNicknamesFromTheUsernames) {
    // Both lists are merged, since a rival may come from either.
    std::set<std::string> names;
    for (const char* list : {"male", "female"}) {
        for (const auto& name : ShippedContent::Usernames().at(list))
            names.insert(name.get<std::string>());
    }
    for (const auto& user : ShippedContent::Configuration().at("_users"))
        EXPECT_TRUE(names.count(user.at("Nickname")));
}

TEST(ShippedNicknameColours, ReadOnTheDarkHudAndStayApartForEveryKindOfSight) {
    const json& colours = ShippedContent::Configuration().at("_leaderboardColors");
    const content::Rgba player =
        Colour(ShippedContent::Configuration().at("_leaderboardPlayerColor"));
    // ΔE 9 is a clear difference at nickname size; the worst kind of sight is the one measured.
    constexpr float kApart = 9.f;
    for (size_t i = 0; i < colours.size(); ++i) {
        const content::Rgba a = Colour(colours[i]);
        // Luminance is checked for each colour alone, the distances below for pairs, because
        // colours that are bright enough can still look alike.
        EXPECT_GE(ColourVision::Luminance(a), content::LeaderboardPalette::kMinLuminance)
            << colours[i];
        // The player's own colour is kept outside the list, so the pairs below would not cover it.
        EXPECT_GE(ColourVision::WorstDistance(a, player), kApart) << colours[i];
        // Starting after i visits each pair once and never compares a colour with itself, which
        // would give a distance of 0. Three colours give the pairs 0-1, 0-2 and 1-2.
        for (size_t j = i + 1; j < colours.size(); ++j) {
            EXPECT_GE(ColourVision::WorstDistance(a, Colour(colours[j])), kApart)
                << colours[i] << " " << colours[j];
        }
    }
}

}  // namespace
