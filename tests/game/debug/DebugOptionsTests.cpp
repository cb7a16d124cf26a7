/*
 * Works the debug panel over a running match scene, finding entries by name as a user of the panel
 * would. Setting up the scene fills the panel; a test then presses buttons or sets values, and
 * checks the effect in Saves, on the gold display or in the loaded level. The panel and the
 * current options object are reached through static calls, so the setup clears the panel before it
 * builds the scene.
 */
#include <gtest/gtest.h>

#include "engine/ui/DebugPanel.h"
#include "game/debug/DebugOptions.h"
#include "game/match/Map.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/MoneyHolder.h"
#include "tests/game/GameFixture.h"

namespace {

using engine::DebugPanel;

class DebugOptionsTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;

    void SetUp() override {
        // The entries outlive a single test, so they are cleared before the scene registers them
        // again; clearing afterwards would leave the panel empty.
        DebugPanel::Clear();
        ASSERT_NE(BuildMatchScene(scene, 3), nullptr);
        scene.Frame(1.f / 60.f);
        ASSERT_NE(DebugOptions::Current(), nullptr);
    }
    static DebugOptions& Options() { return *DebugOptions::Current(); }
    // Searches all categories and gives null for an unknown name. The tests use the result without
    // a check, so they must ask for a registered entry.
    static const DebugPanel::Entry* Entry(const std::string& name) {
        for (const auto& category : DebugPanel::Categories())
            for (const auto& entry : category.entries)
                if (entry.name == name) return &entry;
        return nullptr;
    }
};

TEST_F(DebugOptionsTest, ThePanelListsEveryEntryByCategoryInOrder) {
    // Pairs in vectors, not maps, so the comparison also fails when a category or an entry is out
    // of order.
    std::vector<std::pair<std::string, std::vector<std::string>>> listed;
    for (const auto& category : DebugPanel::Categories()) {
        std::vector<std::string> names;
        for (const auto& entry : category.entries) names.push_back(entry.name);
        listed.emplace_back(category.name, names);
    }
    const std::vector<std::pair<std::string, std::vector<std::string>>> expected{
        {"Coins", {"Add_100_Coins", "Add_1000_Coins", "Remove_100_Coins"}},
        {"Player Human", {"H_Score", "H_Add_1_Score", "H_Add_10_Score", "H_Add_100_Score"}},
        {"Player Nextbot", {"N_Score", "N_Add_1_Score", "N_Add_10_Score", "N_Add_100_Score"}},
        {"Level", {"Level", "SetLevel"}},
    };
    EXPECT_EQ(listed, expected);
    EXPECT_EQ(Entry("Level")->min, 1.f);
    EXPECT_EQ(Entry("Level")->max, 999.f);
    EXPECT_TRUE(Entry("Level")->whole);
    // A second start-up in the same process registers nothing twice.
    DebugOptions::OnStartup();
    EXPECT_EQ(DebugPanel::Categories().size(), expected.size());
}

TEST_F(DebugOptionsTest, ButtonsChangeGoldAndRankScores) {
    struct Case {
        const char* button;
        int coins, human, nextbot;
    };
    Saves::Coins() = 50;
    // The rows build on each other and must stay in this order. From 50 gold, removing 100 gives
    // -50, as this button does not stop at zero; adding 1000 gives 950, and 100 more gives 1050.
    // Each row also checks that the other two numbers did not move.
    const Case cases[] = {
        {"Remove_100_Coins", -50, 0, 0},     {"Add_1000_Coins", 950, 0, 0},
        {"Add_100_Coins", 1050, 0, 0},       {"H_Add_1_Score", 1050, 1, 0},
        {"H_Add_10_Score", 1050, 11, 0},     {"H_Add_100_Score", 1050, 111, 0},
        {"N_Add_100_Score", 1050, 111, 100}, {"N_Add_10_Score", 1050, 111, 110},
        {"N_Add_1_Score", 1050, 111, 111},
    };
    for (const Case& c : cases) {
        ASSERT_TRUE(DebugPanel::Press(c.button)) << c.button;
        EXPECT_EQ(Saves::Coins(), c.coins) << c.button;
        EXPECT_EQ(Saves::PlayerHumanKills(), c.human) << c.button;
        EXPECT_EQ(Saves::PlayerNextbotKills(), c.nextbot) << c.button;
    }
    // The display runs up to the new amount over kCountSeconds, so it is read a little after that
    // time.
    RunSeconds(scene, MoneyHolder::kCountSeconds + 0.2f);
    EXPECT_EQ(MoneyHolder::Instance()->Shown(), 1050) << "the gold display counts up to it";
    EXPECT_EQ(Entry("H_Score")->text(), "111");
    EXPECT_EQ(Entry("N_Score")->text(), "111");
}

TEST_F(DebugOptionsTest, SetLevelSavesTheLevelAndItsMapAndGoesToTheMenu) {
    struct Case {
        float typed;
        int level, location;
    };
    // The typed level counts from 1 and the stored one from 0, and the location is the stored
    // level modulo 12: 13 is stored as 12 and gives location 0, while 999 is stored as 998 and
    // gives 2, since 998 = 83 * 12 + 2.
    for (const Case& c :
         {Case{13.f, 12, 0}, Case{1.f, 0, 0}, Case{8.f, 7, 7}, Case{999.f, 998, 2}}) {
        std::string problem;
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        // A match is loaded anew for each case, as the previous one ended in the menu and leaving
        // a match is part of what is checked.
        ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::Italy, problem)) << problem;
        scene.Frame(1.f / 60.f);
        Entry("Level")->set(c.typed);
        EXPECT_EQ(Options().Level(), static_cast<int>(c.typed));
        ASSERT_TRUE(DebugPanel::Press("SetLevel"));
        scene.Frame(1.f / 60.f);
        EXPECT_EQ(Saves::Level(), c.level) << c.typed;
        EXPECT_EQ(Saves::Location(), c.location) << c.typed;
        EXPECT_EQ(LoadedLevel(), nullptr) << "the match is left";
        EXPECT_TRUE(Interface::Instance()->Windows().Menu->Opened());
    }
}

TEST_F(DebugOptionsTest, ChangesAreAnnouncedByPropertyName) {
    std::vector<std::string> changed;
    const int token = Options().PropertyChanged.Subscribe(
        [&changed](DebugOptions&, std::string_view name) { changed.emplace_back(name); });
    // 5000 is above the top of the range and becomes 999, and the change is still announced.
    Options().SetLevelNumber(5000);
    EXPECT_EQ(Options().Level(), 999);
    Options().H_Add_1_Score();
    Options().N_Add_1_Score();
    Options().Add_100_Coins();
    // The callback writes to a local vector, so it must be taken off before that vector goes away.
    Options().PropertyChanged.Unsubscribe(token);
    // The names are those of the values that changed, not of the methods called: H_Add_1_Score
    // announces "H_Score".
    EXPECT_EQ(changed, (std::vector<std::string>{"Level", "H_Score", "N_Score", "Coins"}));
}

}  // namespace
