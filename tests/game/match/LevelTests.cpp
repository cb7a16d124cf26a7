/*
 * Exercises a running level on the Sandbox map: rebuilding the roster, the fall-out trigger, the
 * lobby preview, sandbox spawning and random zone points. The fixture builds the match scene,
 * picks the human side, hides the lobby, loads the map and steps one frame before it reads the
 * current level. The tests then act on that level directly, and step frames wherever a result,
 * such as a destroyed object going away, only shows once the scene advances.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

// The sandbox field: open, quick to build, with every marker a level has.
class LevelTest : public ::testing::Test {
protected:
    // Declared before the scene, so it is constructed first and destroyed last.
    CleanInstall install;
    engine::Scene scene;
    Level* level = nullptr;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        Map::Instance()->ShowLobby(false);
        Map::Instance()->LoadMap(Configuration::MapType::Sandbox);
        // The level makes its roster as it starts, on the frame after the load, so the player
        // lists are ready only after this step.
        Frames(1);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) scene.Frame(1.f / 60.f);
    }
};

TEST_F(LevelTest, CreatingPlayersAgainLeavesExactlyOneRoster) {
    // A reference that turns false once its object is destroyed, which is what the end of the test
    // checks.
    engine::Ref<engine::GameObject> leftover(scene.CreateObject("Body", &level->GetGameObject()));
    level->ObjectsToDestroy.emplace_back(leftover.Get());
    const auto firstNextbot = level->Nextbots.front();
    level->CreatePlayers();
    EXPECT_TRUE(level->ObjectsToDestroy.empty());
    // The list empties at once, but the old objects are checked only after a frame has carried out
    // their destruction.
    Frames(1);
    EXPECT_FALSE(firstNextbot);
    EXPECT_FALSE(leftover);
    EXPECT_EQ(scene.FindObjectsOfType<Nextbot>().size(), level->Nextbots.size());
    // With the user on the human side, 14 bots and one Player make up 15 humans.
    EXPECT_EQ(scene.FindObjectsOfType<Human>().size(), 14u);
    EXPECT_EQ(scene.FindObjectsOfType<Player>().size(), 1u);
}

TEST_F(LevelTest, LevelsBeyondTheCurveUseItsLastPower) {
    const auto& last = Configuration::Data()->NextbotPowers().back();
    // Set before CreatePlayers, which works out the speeds of the new roster from the saved level.
    Saves::Level() = 500;
    level->CreatePlayers();
    for (const auto& nextbot : level->Nextbots) {
        EXPECT_GE(nextbot->SpeedMult(), last.Speed.From);
        EXPECT_LE(nextbot->SpeedMult(), last.Speed.To);
    }
}

// Both agents are dropped to y = -30 twice, before and after the clock starts. The first nextbot
// is kept when the others are destroyed, since its survival is checked at the end.
TEST_F(LevelTest, TheFallOutTriggerKillsHumansUncreditedOnceTheClockRunsAndSparesNextbots) {
    Human* human = level->Humans.front().Get();
    Nextbot* nextbot = level->Nextbots.front().Get();
    human->ForceMoveToPoint({0.f, -30.f, 0.f});
    nextbot->ForceMoveToPoint({0.f, -30.f, 0.f});
    Frames(5);
    EXPECT_FALSE(human->IsDead());  // before the round clock runs, nobody is hurt
    // No hunter left to end the round early; then the countdown, then the clock.
    for (std::size_t i = 1; i < level->Nextbots.size(); ++i)
        engine::Destroy(&level->Nextbots[i]->GetGameObject());
    auto* window = static_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get());
    ASSERT_NE(window, nullptr);
    window->StartGame();
    // Allows 12 seconds, 720 frames, for the countdown and stops at the first frame on which the
    // clock runs.
    for (int i = 0; i < 60 * 12 && !window->RoundTimerActive(); ++i) Frames(1);
    ASSERT_TRUE(window->RoundTimerActive());
    // Placed below the field again, as many frames have passed since the first drop.
    human->ForceMoveToPoint({0.f, -30.f, 0.f});
    nextbot->ForceMoveToPoint({0.f, -30.f, 0.f});
    Frames(5);
    EXPECT_TRUE(human->IsDead());
    EXPECT_FALSE(nextbot->IsDead());
    for (const auto& n : level->Nextbots) {
        // References to the destroyed nextbots are false and must be skipped.
        if (n) {
            // A score of 0 on the remaining nextbot shows that the fall was credited to no hunter.
            EXPECT_EQ(n->PlayerInfo()->Score, 0);
        }
    }
}

TEST_F(LevelTest, TheLobbyHidesWithoutLoadingAndShowsTheCampaignMap) {
    Map* map = Map::Instance();
    map->ShowLobby(false);  // the map showed it on its first frame
    Frames(1);
    EXPECT_EQ(map->_lobbyPreviewRoot->ChildCount(), 0);
    EXPECT_FALSE(map->_lobbyObject->ActiveSelf());
    // The saved location decides which map the lobby previews; 1 gives the Labyrinth.
    Saves::Location() = 1;
    map->ShowLobby(true);
    Frames(1);
    ASSERT_EQ(map->_lobbyPreviewRoot->ChildCount(), 1);
    EXPECT_EQ(map->_lobbyPreviewRoot->Child(0)->Name(), "Lobby_Labyrinth");
    EXPECT_TRUE(map->_lobbyObject->ActiveSelf());
}

TEST_F(LevelTest, ASandboxNextbotAppearsInFrontOfTheUserEvenFacingAWall) {
    Player* player = Player::Instance();
    ASSERT_NE(player, nullptr);
    // A wall right in front of the user.
    engine::GameObject* wall = scene.CreateObject("Wall");
    // The wall stands three units ahead, so a spawn point straight ahead of the user is
    // obstructed.
    wall->GetTransform().SetPosition(player->GetTransform().Position() +
                                     player->GetTransform().Forward() * 3.f);
    wall->GetTransform().SetLocalScale({20.f, 6.f, 1.f});
    wall->AddComponent<engine::BoxCollider>();
    const std::size_t before = level->Nextbots.size();
    level->SandboxSpawnNextbot(Configuration::Data()->Nextbots().front());
    ASSERT_EQ(level->Nextbots.size(), before + 1);
    Nextbot* added = level->Nextbots.back().Get();
    EXPECT_EQ(added->PlayerInfo()->Name, "");
    // Exactly 1, not a value drawn from the range of a level's power.
    EXPECT_FLOAT_EQ(added->SpeedMult(), 1.f);
    EXPECT_LT(glm::distance(added->GetTransform().Position(), player->GetTransform().Position()),
              60.f);
}

TEST_F(LevelTest, ZonePointsWithoutAHitComeStraightFromTheBox) {
    const BoxZone* zone =
        level->GetGameObject().Find(Level::kNextbotsZone)->GetComponent<BoxZone>();
    const engine::Vec3 centre = zone->GetTransform().Position();
    for (int i = 0; i < 50; ++i) {
        const engine::Vec3 p = level->GetRandomPointInNextbotsZone();
        // A point may lie up to half the box from its centre: a zone 6 wide allows 3 to either
        // side, plus a thousandth for rounding. Height is not checked.
        EXPECT_LE(std::abs(p.x - centre.x), zone->Size.x / 2.f + 1e-3f);
        EXPECT_LE(std::abs(p.z - centre.z), zone->Size.z / 2.f + 1e-3f);
    }
}

}  // namespace
