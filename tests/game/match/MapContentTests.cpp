/*
 * Checks the content of each map in the game's map order: roster, navigation, room for loot and
 * baked geometry. A test loads its map for a chosen side, steps one frame so the level starts, and
 * then queries the level together with the scene's navigation and physics. Loot points and zone
 * points are random, so those tests draw several and ask for a result that must hold for each, or
 * for enough of them.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/match/Human.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/tools/NavMeshTools.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

// Every shipped map, loaded into a real scene with physics and navigation.
class ShippedMapTest : public ::testing::TestWithParam<Configuration::MapType> {
protected:
    CleanInstall install;
    engine::Scene scene;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 11), nullptr); }
    // The side is set before the load because the roster depends on it. The result can be null, so
    // callers assert on it. A test may call this again to load the map for the other side.
    Level* Load(Configuration::PlayerType side) {
        MenuWindow::SelectedPlayer = side;
        Map::Instance()->LoadMap(GetParam());
        scene.Frame(1.f / 60.f);
        return Map::Instance()->CurrentLevel.Get();
    }
    const engine::Navigation& Navigation() const { return *scene.GetSystem<engine::Navigation>(); }
};

TEST_P(ShippedMapTest, LoadsWithItsWholeRosterOnEitherSide) {
    for (const auto side : {Configuration::PlayerType::Human, Configuration::PlayerType::Nextbot}) {
        Level* level = Load(side);
        ASSERT_NE(level, nullptr);
        const int count = level->NextbotsSpawnCount();
        EXPECT_GE(count, 3);
        EXPECT_LE(count, 6);
        const bool human = side == Configuration::PlayerType::Human;
        // The user takes a place on the chosen side: a count of 4 gives 4 nextbots when the user
        // is human and 3 when the user is a nextbot.
        EXPECT_EQ(level->Nextbots.size(), static_cast<std::size_t>(human ? count : count - 1));
        // Likewise 14 human bots beside a human user, or 15 when the user hunts.
        EXPECT_EQ(level->Humans.size(), human ? 14u : 15u);
        ASSERT_NE(Player::Instance(), nullptr);
        EXPECT_EQ(Player::Instance()->PlayerType(), side);
        // The first records name the nextbots, the next ones the humans.
        std::set<std::string> names;
        for (const auto& n : level->Nextbots) names.insert(n->PlayerInfo()->Name);
        for (const auto& h : level->Humans) names.insert(h->PlayerInfo()->Name);
        // A set keeps one copy of a repeated name, so equal sizes mean that no two bots share one.
        EXPECT_EQ(names.size(), level->Nextbots.size() + level->Humans.size());
    }
}

TEST_P(ShippedMapTest, NavigationJoinsTheZonesAndTheLootArea) {
    Level* level = Load(Configuration::PlayerType::Human);
    ASSERT_NE(level, nullptr);
    const auto loot = Navigation().GetAreaFromName("Loot");
    const auto walkable = Navigation().GetAreaFromName("Walkable");
    const engine::Vec3 humans = level->GetRandomPointInHumansZone();
    const engine::Vec3 nextbots = level->GetRandomPointInNextbotsZone();
    // Both agent types are tried, since a gap or ledge that one can pass may stop the other.
    for (int agent = 0; agent < 2; ++agent) {
        // Both zones lie on the open floor, where the loot goes.
        const auto from = Navigation().SamplePosition(humans, 3.f, loot, agent);
        // Sampling looks for the loot area alone, so a zone point with no such floor within reach
        // gives no position and fails below.
        const auto to = Navigation().SamplePosition(nextbots, 4.f, loot, agent);
        ASSERT_TRUE(from && to) << "agent " << agent;
        // The way between the points may cross plain walkable floor as well as the loot area. Only
        // a complete path proves that the goal is reached.
        const auto path =
            Navigation().CalculatePath(from->position, to->position, walkable | loot, agent);
        EXPECT_EQ(path.status, engine::NavPathStatus::Complete)
            << "agent " << agent << " from " << from->position.x << " " << from->position.z
            << " to " << to->position.x << " " << to->position.z;
        for (int i = 0; i < 10; ++i) {
            // Each random point must both lie within 2 units of the loot area and be reachable
            // from the humans' zone, so an island of loot floor fails.
            const engine::Vec3 point = level->GetRandomMapPoint();
            const auto onLoot = Navigation().SamplePosition(point, 2.f, loot, agent);
            ASSERT_TRUE(onLoot) << "agent " << agent;
            EXPECT_EQ(Navigation()
                          .CalculatePath(from->position, onLoot->position, walkable | loot, agent)
                          .status,
                      engine::NavPathStatus::Complete)
                << "agent " << agent << " to the loot point " << point.x << " " << point.y << " "
                << point.z;
        }
    }
}

TEST_P(ShippedMapTest, LootFindsFreeSpotsAroundItsManager) {
    Level* level = Load(Configuration::PlayerType::Human);
    ASSERT_NE(level, nullptr);
    const engine::GameObject* manager = level->GetGameObject().Find("LootManager");
    ASSERT_NE(manager, nullptr);
    const auto& physics = *scene.GetSystem<engine::PhysicsWorld>();
    int free = 0;
    for (int i = 0; i < 40; ++i) {
        // Draws from the loot area within the level's spawner radius around the manager.
        const engine::Vec3 point = Tovrin::Tools::NavMeshTools::RandomPoint(
            manager->GetTransform().Position(), level->SpawnerRadius(), "Loot");
        // A ray cast straight down from 10 units above the point, against the no-loot layer alone.
        // A hit means that the point lies under or in a forbidden volume.
        const auto blocked = physics.Raycast(point + engine::Vec3(0.f, 10.f, 0.f), {0.f, -1.f, 0.f},
                                             100.f, engine::LayerBit(Layers::kNoLoot), true);
        free += blocked ? 0 : 1;
    }
    // Six refills and four cars must find room quickly, coins and the bar anywhere.
    EXPECT_GE(free, 20);
    // Aims the same ray at each no-loot volume. Without this, a volume that rays pass through
    // would make the points above look free. A map with no such volume has nothing to check here.
    for (const engine::GameObject* blocker : level->GetGameObject().Children()) {
        if (blocker->Name() != "NoLoot") continue;
        const engine::Vec3 top = blocker->GetTransform().Position() + engine::Vec3(0.f, 10.f, 0.f);
        // Starts 10 units above the volume's position, as the loot rays start above their points.
        EXPECT_TRUE(
            physics.Raycast(top, {0.f, -1.f, 0.f}, 100.f, engine::LayerBit(Layers::kNoLoot), true))
            << "no-loot volume at " << top.x << " " << top.z;
    }
}

// The baked geometry is one mesh with a slot per material, which the sun's depth map draws in
// one call.
TEST_P(ShippedMapTest, ItsBakedGeometryIsOneMeshWithASlotPerMaterial) {
    Level* level = Load(Configuration::PlayerType::Human);
    ASSERT_NE(level, nullptr);
    const engine::GameObject* geometry = level->GetGameObject().Find("BakedGeometry");
    ASSERT_NE(geometry, nullptr);
    const auto* renderer = geometry->GetComponent<engine::MeshRenderer>();
    ASSERT_NE(renderer, nullptr);
    // No child objects means that no piece of the geometry was left outside the single mesh.
    EXPECT_TRUE(geometry->Children().empty());
    const auto& materials = renderer->Materials();
    EXPECT_GT(materials.size(), 1u);
    // Each submesh is drawn with the material in the same slot, so the two counts must agree.
    EXPECT_EQ(renderer->GetMesh()->SubMeshes().size(), materials.size());
    for (const auto& material : materials) EXPECT_NE(material, nullptr);
}

// A map added to the order is tested without a change here. Its name becomes part of the test's
// name, so it must be unique and hold only characters that GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Maps, ShippedMapTest, ::testing::ValuesIn(Configuration::MapsOrder()),
                         [](const auto& info) { return std::string(NameOf(info.param)); });

}  // namespace
