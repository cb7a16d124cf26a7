#include <gtest/gtest.h>

#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/Interface.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/LoadingWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using MapType = Configuration::MapType;
using Side = Configuration::PlayerType;

class MenuWindowTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::string problem;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 7), nullptr); }
    static MenuWindow& Menu() { return *MenuWindow::Find(); }
    static std::string LoadedMapName() {
        return LoadedLevel() ? LoadedLevel()->GetGameObject().Name() : "";
    }
};

TEST_F(MenuWindowTest, AFreshInstallShowsLevelOneAndPlaysBigCityForEitherSide) {
    for (const Side side : {Side::Nextbot, Side::Human}) {
        scene.Frame(1.f / 60.f);
        ASSERT_TRUE(Menu().Opened());
        EXPECT_EQ(Menu().LevelText(), "Level 1");
        EXPECT_TRUE(Map::Instance()->_lobbyObject->ActiveSelf());
        ASSERT_TRUE(Menu().Play(side, problem)) << problem;
        EXPECT_EQ(MenuWindow::SelectedMap, MapType::BigCity);
        EXPECT_NE(LoadedMapName().find("BigCity"), std::string::npos) << LoadedMapName();
        EXPECT_FALSE(Menu().Opened());
        EXPECT_TRUE(LoadingWindow::Find()->Opened());
        EXPECT_EQ(MenuWindow::SelectedPlayer, side);
        ASSERT_TRUE(MatchFlow::LeaveMatch(problem)) << problem;
        EXPECT_TRUE(Menu().Opened());
        EXPECT_FALSE(LoadingWindow::Find()->Opened()) << "leaving must stop the loading";
    }
}

TEST_F(MenuWindowTest, TheMenuNamesTheCampaignsMapAndLevelFromTheSave) {
    const auto order = Configuration::MapsOrder();
    struct Case {
        int location;
        int level;
        MapType map;
        const char* label;
    };
    for (const Case& c : {Case{1, 1, order[1], "Level 2"}, Case{11, 20, order[11], "Level 21"},
                          Case{12, 0, order[0], "Level 1"}}) {
        Saves::Location() = c.location;
        Saves::Level() = c.level;
        Menu().Show();
        EXPECT_EQ(MenuWindow::SelectedMap, c.map) << c.location;
        EXPECT_EQ(Menu().LevelText(), c.label);
    }
}

TEST_F(MenuWindowTest, AMapLoadedBeforeTheFirstFrameKeepsTheMenuAway) {
    ASSERT_TRUE(MatchFlow::LoadMap(MapType::Italy, problem)) << problem;
    scene.Frame(1.f / 60.f);
    EXPECT_FALSE(Menu().Opened());
}

}  // namespace
