// The daily and endless quest lists cover every quest kind, each with the data asset its kind
// reads.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "tests/content/ShippedContent.h"

using nlohmann::json;

namespace {

const json& Config() {
    return content_tests::ShippedContent::Configuration();
}

const std::map<std::string, std::string>& AssetOfType() {
    static const std::map<std::string, std::string> assets{
        {"WinRound", "QuestInfo_WinRound"},
        {"StartMatch", "QuestInfo_StartMatch"},
        {"GetPlayerRank", "QuestInfo_GetPlayerRank"},
        {"Kill", "QuestInfo_Kill"},
        {"GetNextbotRank", "QuestInfo_GetNextbotRank"},
        {"SpinFortuneWheel", "QuestInfo_SpinFortuneWheel"},
        {"PickUpWeapon", "QuestInfo_PickUpWeapon"},
        {"BuyWeapon", "QuestInfo_BuyWeapon"},
        {"OpenMap", "QuestInfo_OpenMap"},
        {"SubcribeSocial", "QuestInfo_SubscribeSocial"},
        {"WatchAds", "QuestInfo_WatchAds"}};
    return assets;
}

int NamedRanks(const char* field) {
    int named = 0;
    for (const auto& rank : Config().at(field))
        named += rank.at("RankName").get<std::string>().empty() ? 0 : 1;
    return named;
}

TEST(ShippedQuests, HoldAtLeastThirtyDailyQuestsAndThreeEndlessOnes) {
    EXPECT_GE(Config().at("_quests").size(), 30u);
    EXPECT_GE(Config().at("_endlessQuests").size(), 3u);
}

TEST(ShippedQuests, UseEveryQuestTypeEachWithItsOwnDataAsset) {
    std::set<std::string> used;
    for (const char* list : {"_quests", "_endlessQuests"}) {
        for (const auto& quest : Config().at(list)) {
            const std::string type = quest.at("Type");
            ASSERT_TRUE(AssetOfType().count(type)) << type;
            EXPECT_EQ(quest.at("Data").at("Asset"), AssetOfType().at(type)) << quest.at("Id");
            used.insert(type);
        }
    }
    EXPECT_EQ(used.size(), AssetOfType().size());
}

TEST(ShippedQuests, HaveUniqueIdsReachableTargetsAndGoldRewards) {
    std::set<std::string> ids;
    for (const char* list : {"_quests", "_endlessQuests"}) {
        for (const auto& quest : Config().at(list)) {
            EXPECT_TRUE(ids.insert(quest.at("Id").get<std::string>()).second) << quest.at("Id");
            EXPECT_GE(quest.at("TargetValue").get<int>(), 1) << quest.at("Id");
            EXPECT_GT(quest.at("GoldReward").get<int>(), 0) << quest.at("Id");
            EXPECT_FALSE(quest.at("Title").get<std::string>().empty()) << quest.at("Id");
        }
    }
}

TEST(ShippedQuests, AskOnlyForThingsTheGameCanReportWhateverThePlayerHasDone) {
    // Only these pickups lie on maps; only these maps are unlocked by rank rewards.
    const std::set<int> pickups{0, 24, 25};
    const std::set<int> unlockableMaps{2, 4, 5};
    for (const auto& quest : Config().at("_quests")) {
        const json& data = quest.at("Data");
        const std::string type = quest.at("Type");
        SCOPED_TRACE(quest.at("Id").get<std::string>());
        if (type == "PickUpWeapon") {
            EXPECT_TRUE(pickups.count(data.at("WeaponId").get<int>()));
        }
        if (type == "OpenMap") {
            EXPECT_TRUE(unlockableMaps.count(data.at("MapId").get<int>()));
        }
        // A named weapon may be owned already; any new weapon can still be bought.
        if (type == "BuyWeapon") {
            EXPECT_EQ(data.at("WeaponId"), -1);
        }
        // A rank quest counts a rank-up from any rank at or below its RankId: at or above the
        // top rank, every rank-up counts, so the quest can be finished whatever the rank today.
        if (type == "GetPlayerRank") {
            EXPECT_GE(data.at("RankId").get<int>(), NamedRanks("_humansRanks"));
        }
        if (type == "GetNextbotRank") {
            EXPECT_GE(data.at("RankId").get<int>(), NamedRanks("_nextbotsRanks"));
        }
        if (type == "Kill") {
            EXPECT_EQ(data.at("TargetType"), "Human");
        }
    }
}

// A round counts for a round quest when it ends, lost or won: a title that asks for a win
// or for staying alive would be done by a round the player lost.
TEST(ShippedQuests, RoundQuestsAskForRoundsPlayedNotWon) {
    for (const char* list : {"_quests", "_endlessQuests"})
        for (const auto& quest : Config().at(list)) {
            if (quest.at("Type") != "WinRound") continue;
            const std::string title = quest.at("Title");
            for (const char* promise : {"Survive", "survive", "Win ", "win ", "Won", "won"})
                EXPECT_EQ(title.find(promise), std::string::npos)
                    << quest.at("Id") << ": " << title;
        }
}

}  // namespace
