/*
 * Follows the lobby's arrival from the first frame to full size, when shown once, shown twice and
 * interrupted. The fixture runs no frame itself, so each test sees the lobby before the map first
 * shows it. The helpers look parts up afresh on each call, because the preview is created by
 * showing the lobby and can be replaced.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "game/match/LobbyArrival.h"
#include "game/match/Map.h"
#include "tests/game/GameFixture.h"

namespace {

// The menu's lobby as the game starts: the map shows it on the first frame.
class LobbyArrivalTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    Map* map = nullptr;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        map = Map::Instance();
        ASSERT_NE(map, nullptr);
    }
    engine::GameObject* Table() const { return map->_lobbyObject->Find("Table"); }
    // Null until a preview exists; Diorama passes that null on.
    engine::GameObject* Preview() const {
        return map->_lobbyPreviewRoot->ChildCount() ? map->_lobbyPreviewRoot->Child(0) : nullptr;
    }
    engine::GameObject* Diorama() const { return Preview() ? Preview()->Find("Diorama") : nullptr; }
    const LobbyArrival& Arrival() const { return *map->_lobbyObject->GetComponent<LobbyArrival>(); }
};

TEST_F(LobbyArrivalTest, TheFirstFrameShowsTheSkyAloneThenTheTurntableGrowsToItsSize) {
    // Taken before any frame runs, since the arrival changes the scale as the table grows.
    const engine::Vec3 tableScale = Table()->GetTransform().LocalScale();
    RunFrames(scene, 1);
    ASSERT_NE(Diorama(), nullptr);
    EXPECT_TRUE(map->_lobbyObject->ActiveSelf());
    EXPECT_FALSE(Table()->ActiveSelf());
    EXPECT_FALSE(Diorama()->ActiveSelf());
    // The diorama exists only from the first frame on, so its full size is read here, while it is
    // still hidden.
    const engine::Vec3 dioramaScale = Diorama()->GetTransform().LocalScale();

    RunFrames(scene, 1);
    EXPECT_TRUE(Table()->ActiveSelf());
    EXPECT_TRUE(Diorama()->ActiveSelf());
    EXPECT_LT(Table()->GetTransform().LocalScale().x, tableScale.x * 0.5f);
    EXPECT_FALSE(Arrival().Arrived());

    // The extra tenth of a second keeps the check clear of the exact frame on which growing ends.
    RunSeconds(scene, LobbyArrival::kGrowSeconds + 0.1f);
    EXPECT_TRUE(Arrival().Arrived());
    EXPECT_EQ(Table()->GetTransform().LocalScale(), tableScale);
    EXPECT_EQ(Diorama()->GetTransform().LocalScale(), dioramaScale);
}

TEST_F(LobbyArrivalTest, ShowingTheLobbyAgainOnItsFrameKeepsTheOnePreview) {
    RunFrames(scene, 1);
    // Would turn false if the second call replaced the preview, which a count of one alone could
    // not tell.
    const engine::Ref<engine::GameObject> first(Preview());
    ASSERT_TRUE(first);
    map->ShowLobby(true);
    RunFrames(scene, 1);
    EXPECT_TRUE(first);
    EXPECT_EQ(map->_lobbyPreviewRoot->ChildCount(), 1);
}

// Hidden and shown again before it grew, or while growing: each part ends at its own size.
TEST_F(LobbyArrivalTest, AnArrivalCutShortEndsAtFullSize) {
    const engine::Vec3 tableScale = Table()->GetTransform().LocalScale();
    // With 0 the lobby is hidden before a frame has run since it was shown; 1 and 3 let the
    // arrival begin first.
    for (int framesGrown : {0, 1, 3}) {
        map->ShowLobby(false);
        RunFrames(scene, 1);
        map->ShowLobby(true);
        RunFrames(scene, framesGrown);
        map->ShowLobby(false);
        RunFrames(scene, 1);
        map->ShowLobby(true);
        RunSeconds(scene, LobbyArrival::kGrowSeconds + 0.1f);
        EXPECT_TRUE(Arrival().Arrived()) << framesGrown;
        EXPECT_TRUE(Table()->ActiveSelf()) << framesGrown;
        // An arrival that took a half-grown table as its full size would end too small here, and
        // smaller with each round.
        EXPECT_EQ(Table()->GetTransform().LocalScale(), tableScale) << framesGrown;
    }
}

}  // namespace
