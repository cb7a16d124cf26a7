/*
 * Checks raycasts, sphere overlaps and collider bounds against three colliders laid in a row along
 * +X. The fixture builds the row afresh for each test, and the ray table shoots along it with
 * different masks, trigger switches and reaches, so the name that comes back shows which allowed
 * collider was met first. Queries made straight after setup need no step, while a transform moved
 * later is seen by a query after the next step. Tests that need other shapes place them away from
 * the row.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/Physics.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

// Along +X from the origin: a trigger at 3 (layer 2), a box at 6 (layer 21), a box at 9.
class QueryTest : public ::testing::Test, public PhysicsScene {
protected:
    void SetUp() override {
        zone = Trigger("zone", {3.f, 0.f, 0.f}, 0.5f);
        // The builder puts the zone on layer 0, so it has to be moved to layer 2 here for the
        // masks below to tell it apart from the far box.
        zone->GetGameObject().SetLayer(2);
        near = Box("near", {6.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, 21);
        far = Box("far", {9.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    }

    std::vector<std::string> Names(const std::vector<Collider*>& colliders) {
        std::vector<std::string> out;
        for (Collider* c : colliders) out.push_back(c->GetGameObject().Name());
        return out;
    }

    SphereCollider* zone = nullptr;
    BoxCollider* near = nullptr;
    BoxCollider* far = nullptr;
};

struct RayCase {
    const char* name;
    LayerMask mask;
    bool triggers;
    float maxDistance;
    const char* hit;  // null: nothing
    float distance;
};

class RaycastTest : public QueryTest, public ::testing::WithParamInterface<RayCase> {};

// The direction has length 2 on purpose: the expected distances are in world units, so the near
// box must come back at 5.5 and not at 2.75. The normal faces back along the ray, hence -1 on x.
TEST_P(RaycastTest, HitsTheFirstColliderTheMaskAndDistanceAllow) {
    const RayCase& c = GetParam();
    const auto hit =
        world.Raycast({0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, c.maxDistance, c.mask, c.triggers);
    if (!c.hit) {
        EXPECT_FALSE(hit.has_value());
        return;
    }
    ASSERT_TRUE(hit.has_value());
    EXPECT_EQ(hit->collider->GetGameObject().Name(), c.hit);
    EXPECT_NEAR(hit->distance, c.distance, 1e-3f);
    EXPECT_NEAR(hit->point.x, c.distance, 1e-3f);
    EXPECT_NEAR(hit->normal.x, -1.f, 1e-3f);
}

// Each distance is the centre less the half size: 3 - 0.5 = 2.5, 6 - 0.5 = 5.5 and 9 - 0.5 = 8.5.
// TooShort has to skip triggers as well, because a reach of 5 stops before the near box but would
// still meet the zone at 2.5.
INSTANTIATE_TEST_SUITE_P(
    Cases, RaycastTest,
    ::testing::Values(RayCase{"TriggersIncluded", kAllLayers, true, 100.f, "zone", 2.5f},
                      RayCase{"TriggersSkipped", kAllLayers, false, 100.f, "near", 5.5f},
                      RayCase{"LayerMasked", ~LayerBit(2) & ~LayerBit(21), true, 100.f, "far",
                              8.5f},
                      RayCase{"OnlyLayer21", LayerBit(21), true, 100.f, "near", 5.5f},
                      RayCase{"TooShort", kAllLayers, false, 5.f, nullptr, 0.f},
                      RayCase{"EmptyMask", 0u, true, 100.f, nullptr, 0.f}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(QueryTest, RaycastWithAZeroDirectionFindsNothing) {
    EXPECT_FALSE(world.Raycast({0.f, 0.f, 0.f}, Vec3(0.f)).has_value());
}

TEST_F(QueryTest, RaycastSeesAColliderMovedSinceTheLastStepOnlyAfterTheStep) {
    // Lifted to y = 5 the box spans 4.5 to 5.5, clear of the ray at y = 0, yet the world still
    // answers from the old pose until a step picks up the transform. The layer 0 mask leaves the
    // far box as the sole candidate.
    far->GetTransform().SetPosition({9.f, 5.f, 0.f});
    EXPECT_EQ(world.Raycast({0.f, 0.f, 0.f}, kRight, 100.f, LayerBit(0))->collider, far);
    Steps(1);
    EXPECT_FALSE(world.Raycast({0.f, 0.f, 0.f}, kRight, 100.f, LayerBit(0)).has_value());
}

// The sphere is centred on the near box, so an order by distance would put "near" first; creation
// order puts "zone" there.
TEST_F(QueryTest, OverlapSphereListsCollidersInCreationOrder) {
    EXPECT_EQ(Names(world.OverlapSphere({6.f, 0.f, 0.f}, 8.f)),
              (std::vector<std::string>{"zone", "near", "far"}));
}

TEST_F(QueryTest, OverlapSphereHonoursTheMaskAndTheTriggerSwitch) {
    EXPECT_EQ(Names(world.OverlapSphere({6.f, 0.f, 0.f}, 8.f, kAllLayers, false)),
              (std::vector<std::string>{"near", "far"}));
    EXPECT_EQ(Names(world.OverlapSphere({6.f, 0.f, 0.f}, 8.f, LayerBit(2) | LayerBit(0))),
              (std::vector<std::string>{"zone", "far"}));
}

TEST_F(QueryTest, OverlapSphereCountsOnlyCollidersItActuallyTouches) {
    // This sphere covers x from 6.4 to 8.4, which cuts into the near box (up to 6.5) and stops
    // short of the far one (from 8.5). The next covers 6.6 to 8.4 and fits in the gap between
    // them. A zero radius finds nothing even at the centre of a box.
    EXPECT_EQ(Names(world.OverlapSphere({7.4f, 0.f, 0.f}, 1.f)), std::vector<std::string>{"near"});
    EXPECT_TRUE(world.OverlapSphere({7.5f, 0.f, 0.f}, 0.9f).empty());
    EXPECT_TRUE(world.OverlapSphere({6.f, 0.f, 0.f}, 0.f).empty());
}

TEST_F(QueryTest, TheFacadeQueriesTheCurrentScenesWorld) {
    EXPECT_EQ(Physics::World(), &world);
    EXPECT_EQ(Physics::Raycast({0.f, 0.f, 0.f}, kRight, 100.f, kAllLayers, false)->collider, near);
    EXPECT_EQ(Physics::OverlapSphere({9.f, 0.f, 0.f}, 0.6f).size(), 1u);
}

TEST_F(QueryTest, AChangedCentreMovesTheColliderAtOnce) {
    // Unlike a moved transform, a new centre needs no step. The box used to end at z = 0.5, so a
    // tiny sphere at z = 3 can find it just at its new place.
    far->SetCenter({0.f, 0.f, 3.f});
    EXPECT_EQ(world.OverlapSphere({9.f, 0.f, 3.f}, 0.1f), std::vector<Collider*>{far});
    EXPECT_EQ(far->Bounds().Center(), Vec3(9.f, 0.f, 3.f));
}

TEST_F(QueryTest, BoundsFollowTheObjectsScaleAndRotation) {
    GameObject* block = Object("block", {0.f, 10.f, 0.f});
    block->GetTransform().SetLocalScale({4.f, 2.f, 1.f});
    // A quarter turn about the up axis swaps the x and z extents, so the unit box scaled to 4 x 2
    // x 1 gets world bounds of 1 x 2 x 4.
    block->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.f), kUp));
    const Bounds bounds = block->AddComponent<BoxCollider>()->Bounds();
    EXPECT_NEAR(bounds.Size().x, 1.f, 1e-3f);
    EXPECT_NEAR(bounds.Size().y, 2.f, 1e-3f);
    EXPECT_NEAR(bounds.Size().z, 4.f, 1e-3f);
}

TEST_F(QueryTest, RaysHitATriangleMeshFromAboveAndBelow) {
    GameObject* ground = Object("ground", {0.f, -2.f, 0.f});
    ground->GetTransform().SetLocalScale({2.f, 1.f, 2.f});
    ground->AddComponent<MeshCollider>()->SetMesh(
        {{-1.f, 0.f, -1.f}, {1.f, 0.f, -1.f}, {0.f, 0.f, 1.f}}, {0, 2, 1});
    // With the scale of 2 the triangle's tip lies at z = 2 rather than 1, so a hit at z = 1.5 and
    // a miss at 2.5 show that the scale reaches the mesh. The drop from y = 5 to y = -2 gives the
    // distance of 7.
    const auto down = world.Raycast({0.f, 5.f, 1.5f}, -kUp);
    ASSERT_TRUE(down.has_value());
    EXPECT_EQ(down->collider->GetGameObject().Name(), "ground");
    EXPECT_NEAR(down->distance, 7.f, 1e-3f);
    EXPECT_TRUE(world.Raycast({0.f, -5.f, 0.f}, kUp, 10.f).has_value());
    EXPECT_FALSE(world.Raycast({0.f, 5.f, 2.5f}, -kUp).has_value());
}

TEST_F(QueryTest, ABrokenMeshLeavesAnEmptyColliderThatTouchesNothing) {
    GameObject* ground = Object("ground", {0.f, -2.f, 0.f});
    auto* mesh = ground->AddComponent<MeshCollider>();
    // Index 7 points past the three vertices, and that one bad index makes the collider drop the
    // whole mesh and stay out of the world.
    mesh->SetMesh({{-1.f, 0.f, -1.f}, {1.f, 0.f, -1.f}, {0.f, 0.f, 1.f}}, {0, 2, 7});
    EXPECT_EQ(mesh->TriangleCount(), 0);
    EXPECT_FALSE(mesh->IsRegistered());
    EXPECT_FALSE(world.Raycast({0.f, 5.f, 0.f}, -kUp).has_value());
}

}  // namespace
