// Both rank ladders climb in order and pay rewards the menu can actually grant.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "tests/content/ShippedContent.h"

using nlohmann::json;

namespace {

// The field is the ladder's key in the configuration. The skin list is its key under
// "_playerSkins" and also supplies the suffix of the test names.
struct Ladder {
    const char* field;
    const char* skinList;
};

void PrintTo(const Ladder& ladder, std::ostream* out) {
    *out << ladder.field;
}

class ShippedRankLadder : public ::testing::TestWithParam<Ladder> {
protected:
    const json& Ranks() const {
        return content_tests::ShippedContent::Configuration().at(GetParam().field);
    }
    // The size of this side's own skin list bounds the ids of its skin rewards.
    size_t SkinCount() const {
        return content_tests::ShippedContent::Configuration()
            .at("_playerSkins")
            .at(GetParam().skinList)
            .size();
    }
};

// An empty string counts as blank, and so does one of spaces and tabs alone, because the search
// then finds no other character.
bool Blank(const std::string& text) {
    return text.find_first_not_of(" \t") == std::string::npos;
}

TEST_P(ShippedRankLadder, HasAboutTwentyEntriesInStrictlyAscendingTargetScoreFromZero) {
    // Fatal, because the next line reads the first entry, and indexing a const JSON array does not
    // check its bounds.
    ASSERT_GE(Ranks().size(), 15u);
    EXPECT_EQ(Ranks()[0].at("TargetScore").get<int>(), 0);
    // Starts at 1 so that each entry has a predecessor. Two equal neighbouring scores fail as
    // well.
    for (size_t i = 1; i < Ranks().size(); ++i) {
        EXPECT_LT(Ranks()[i - 1].at("TargetScore").get<int>(),
                  Ranks()[i].at("TargetScore").get<int>())
            << i;
    }
}

TEST_P(ShippedRankLadder, StartsWithANamedRankAndMixesInAFewMilestones) {
    EXPECT_FALSE(Blank(Ranks()[0].at("RankName")));
    int milestones = 0;
    // A rank with a blank name is counted as a milestone.
    for (const auto& rank : Ranks()) milestones += Blank(rank.at("RankName")) ? 1 : 0;
    EXPECT_GE(milestones, 2);
    // Allows at most half the ladder, rounded down: with 21 entries the limit is 21 / 2 + 1 = 11,
    // so 10 milestones pass and 11 fail.
    EXPECT_LT(milestones, static_cast<int>(Ranks().size()) / 2 + 1);
}

TEST_P(ShippedRankLadder, UsesEveryRewardType) {
    std::set<std::string> types;
    for (const auto& rank : Ranks()) types.insert(rank.at("RewardType").get<std::string>());
    // Equality works both ways: a reward type that is never used fails, and so does one outside
    // these five.
    EXPECT_EQ(types, (std::set<std::string>{"None", "Gold", "Map", "Skin", "Weapon"}));
}

TEST_P(ShippedRankLadder, WritesEveryRewardSoItCanBePaid) {
    for (const auto& rank : Ranks()) {
        const std::string type = rank.at("RewardType");
        const int id = rank.at("RewardId");
        const std::string description = rank.at("RewardDescription");
        SCOPED_TRACE(rank.dump());
        if (type == "Gold") {
            size_t used = 0;
            // stoi stops at the first character that is not part of the number and stores how many
            // it consumed. "500 gold" gives 500 and leaves " gold", which the check below rejects,
            // while trailing spaces pass. Text without a leading number throws, which fails the
            // test.
            const int amount = std::stoi(description, &used);
            EXPECT_GT(amount, 0);
            EXPECT_TRUE(Blank(description.substr(used)))
                << "gold description must be a whole number";
        } else if (type == "Map") {
            EXPECT_GE(id, 0);
            EXPECT_LE(id, 2);
        } else if (type == "Weapon") {
            EXPECT_EQ(id, 0) << "only reward id 0 grants a weapon";
        } else if (type == "Skin") {
            EXPECT_GE(id, 0);
            // Ids count from 0, so an id equal to the number of skins is already out of range.
            EXPECT_LT(static_cast<size_t>(id), SkinCount());
        }
        // Only named ranks need an icon; a milestone may leave it empty.
        if (!Blank(rank.at("RankName"))) {
            EXPECT_FALSE(rank.at("RankIcon").get<std::string>().empty());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(BothSides, ShippedRankLadder,
                         ::testing::Values(Ladder{"_humansRanks", "Human"},
                                           Ladder{"_nextbotsRanks", "Nextbot"}),
                         [](const auto& info) { return std::string(info.param.skinList); });

}  // namespace
