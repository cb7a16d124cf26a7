// The quests counted from play itself: a match started from the menu, a pickup the user takes,
// a human the user's nextbot catches, a round's end and a spin of the wheel, each raised where
// it happens and counted once by the quests window the interface attached.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/physics/CharacterController.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Loot.h"
#include "game/match/LootManager.h"
#include "game/match/Map.h"
#include "game/tools/Actions.h"
#include "game/tools/GameClock.h"
#include "game/ui/match/RespawnWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/menu/QuestsWindow.h"
#include "game/ui/menu/RouletteWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using Side = Configuration::PlayerType;

class QuestsEventsTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    std::string problem;
    std::int64_t now = 0;

    // A match scene on the day the quests list starts at `startIndex`.
    void Open(int startIndex) {
        setenv("TZ", "UTC", 1);
        tzset();
        now = *GameClock::ParseIso("2026-12-25T10:00:00Z");
        GameClock::SetSource([this] { return now; });
        engine::Prefs::SetInt("QuestsStartIndex", startIndex);
        ASSERT_NE(BuildMatchScene(scene, 11), nullptr);
        scene.Frame(1.f / 60.f);
    }
    void TearDown() override {
        GameClock::SetSource(nullptr);
        Actions::Quests::OnTaskComplete = nullptr;
        unsetenv("TZ");
        tzset();
    }
    void Play(Side side) {
        ASSERT_TRUE(MenuWindow::Find()->Play(side, problem)) << problem;
        scene.Frame(1.f / 60.f);
        ASSERT_NE(LoadedLevel()->User(), nullptr);
    }
    static std::vector<int> Values() {
        return {QuestsWindow::GetTaskValue(0), QuestsWindow::GetTaskValue(1),
                QuestsWindow::GetTaskValue(2)};
    }
    static Loot& First(LootType type) {
        for (const auto& [loot, list] : LootManager::Instance()->AllLoot())
            if (loot->MyType() == type) return *loot;
        ADD_FAILURE() << "no " << NameOf(type);
        return *LootManager::Instance()->AllLoot().front().first;
    }
    static engine::Collider& UserBody() {
        auto* user = dynamic_cast<engine::Component*>(LoadedLevel()->User());
        return *user->GetComponent<engine::CharacterController>();
    }
};

TEST_F(QuestsEventsTest, AHumansMatchCountsItsStartItsRefillsAndItsEnd) {
    Open(0);  // start 2 matches, pick up 3 refills, survive a round as a human
    Play(Side::Human);
    EXPECT_EQ(Values(), (std::vector{1, 0, 0}));
    First(LootType::Jump).OnTriggerEnter(UserBody());
    EXPECT_EQ(Values(), (std::vector{1, 1, 0}));
    First(LootType::Coin).OnTriggerEnter(UserBody());  // not a refill
    EXPECT_EQ(Values(), (std::vector{1, 1, 0}));
    RespawnWindow::Find()->Show(true);
    EXPECT_EQ(Values(), (std::vector{1, 1, 1}));
    EXPECT_TRUE(QuestsWindow::Find()->HaveReward());
    RespawnWindow::Find()->Respawn();  // the next match starts from the round's end
    scene.Frame(1.f / 60.f);
    EXPECT_GE(QuestsWindow::GetTaskValue(0), 1);
}

TEST_F(QuestsEventsTest, ANextbotsCatchesTheWheelAndTheRoundsEndCountAsTheirSides) {
    Open(3);  // catch 5 humans as a nextbot, spin the wheel, play 2 rounds as a nextbot
    Play(Side::Nextbot);
    // Past the loading and the countdown, on the round's clock: humans can be caught.
    ASSERT_TRUE(RunFramesUntil(
        scene, [] { return LoadedLevel()->Phase() == RoundPhase::Clock; }, 40.f));
    IPlayer* user = LoadedLevel()->User();
    ASSERT_GE(LoadedLevel()->Humans.size(), 2u);
    ASSERT_EQ(user->PlayerType(), Side::Nextbot);
    ASSERT_FALSE(LoadedLevel()->Humans[0]->IsDead());
    LoadedLevel()->Humans[0]->GetDamage(1000.f, user);
    LoadedLevel()->Humans[1]->GetDamage(1000.f, nullptr);  // nobody's catch
    EXPECT_EQ(Values(), (std::vector{1, 0, 0}));
    Saves::Coins() = RouletteWindow::kPrice;
    RouletteWindow::Find()->Show();
    RouletteWindow::Find()->Spin(false);
    EXPECT_EQ(Values(), (std::vector{1, 1, 0}));
    RespawnWindow::Find()->Show(true);
    EXPECT_EQ(Values(), (std::vector{1, 1, 1}));
}

}  // namespace
