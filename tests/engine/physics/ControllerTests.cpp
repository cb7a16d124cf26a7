/*
 * Checks how a CharacterController moves through a physics scene: grounding, sliding, steps,
 * slopes, hit reports, layers and other controllers. The fixture puts a walker on a floor at the
 * origin; a test adds obstacles, calls Move directly or through Walk, and compares the resulting
 * position with one worked out from the obstacle's faces. Expected stopping points take the
 * controller's radius as 0.5, with a small allowance for contact slack. Where a test moves another
 * collider by its transform, it runs a physics step before the walker moves again.
 */
#include <gtest/gtest.h>

#include "engine/physics/MeshCollider.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

class ControllerTest : public ::testing::Test, public PhysicsScene {
protected:
    void SetUp() override {
        Floor();
        walker = Controller({0.f, 0.f, 0.f});
    }

    // The transform sits at the bottom of the capsule, so standing on the floor reads as y near 0.
    Vec3 Feet() const { return walker->GetTransform().Position(); }

    // Walks at `speed` along `direction` for `seconds`, falling as the game's humans do.
    void Walk(Vec3 direction, float seconds, float speed = 4.f) {
        // The fall is a constant 0.05 per frame, not accelerating; it keeps the walker pressed to
        // the ground. At the default speed a frame covers about 0.067 forward.
        const float dt = 1.f / 60.f;
        for (float t = 0.f; t < seconds; t += dt) {
            walker->Move(direction * speed * dt + Vec3(0.f, -0.05f, 0.f));
            scene.Frame(dt);
        }
    }

    // A ramp rising along +Z from the origin at `degrees`.
    void Ramp(float degrees) {
        const float angle = glm::radians(degrees);
        // Dividing by the cosine keeps the horizontal run at 6 for any angle. Centred at z = 5,
        // the ramp's middle line goes from height 0 at z = 2 to 6·tan(angle) at z = 8, about 4.2
        // for 35 degrees.
        const float length = 6.f / std::cos(angle);
        auto* ramp = Box("ramp", {0.f, 0.f, 0.f}, {6.f, 0.2f, length});
        GameObject& o = ramp->GetGameObject();
        o.GetTransform().SetRotation(glm::angleAxis(-angle, kRight));
        o.GetTransform().SetPosition({0.f, 3.f * std::tan(angle), 2.f + 3.f});
        ramp->SetEnabled(false);
        ramp->SetEnabled(true);
    }

    CharacterController* walker = nullptr;
};

TEST_F(ControllerTest, IsGroundedAfterAMoveThatEndsOnTheFloor) {
    walker->Move({0.f, -0.1f, 0.f});
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.f, 0.03f);
}

TEST_F(ControllerTest, IsNotGroundedInTheAirOrWhenMovingUp) {
    walker->GetTransform().SetPosition({0.f, 3.f, 0.f});
    walker->Move({0.f, -0.1f, 0.f});
    EXPECT_FALSE(walker->IsGrounded());
    walker->GetTransform().SetPosition({0.f, 0.f, 0.f});
    walker->Move({0.f, -0.1f, 0.f});
    // The walker is on the floor from the move before, so this shows that an upward move clears
    // the grounded state.
    walker->Move({0.f, 0.5f, 0.f});
    EXPECT_FALSE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.5f, 0.03f);
}

TEST_F(ControllerTest, FallsOntoTheFloorAndStopsThere) {
    walker->GetTransform().SetPosition({0.f, 2.f, 0.f});
    // Falling 2 at 0.3 a move takes 7 moves; 20 is just a bound for a walker that never lands.
    for (int i = 0; i < 20 && !walker->IsGrounded(); ++i) walker->Move({0.f, -0.3f, 0.f});
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 0.f, 0.03f);
}

TEST_F(ControllerTest, SlidesAlongAWallItRunsIntoAtAnAngle) {
    Box("wall", {0.f, 1.f, 2.f}, {20.f, 2.f, 1.f});
    walker->Move({0.f, -0.1f, 0.f});
    const CollisionFlags flags = walker->Move({1.f, 0.f, 3.f});
    EXPECT_TRUE(HasFlag(flags, CollisionFlags::Sides));
    // The wall's near face is at 2 - 0.5 = 1.5, and the radius keeps the feet 0.5 short of it. The
    // sideways part of the move must survive almost whole.
    EXPECT_LT(Feet().z, 1.5f - 0.5f + 0.05f);
    EXPECT_GT(Feet().x, 0.9f);
}

// The cases put the step offset at 0.25 or more and below 0.5.
struct StepCase {
    float height;
    bool climbs;
};

class ControllerStepTest : public ControllerTest, public ::testing::WithParamInterface<StepCase> {};

TEST_P(ControllerStepTest, ClimbsOnlyStepsNoTallerThanTheStepOffset) {
    const float h = GetParam().height;
    // Centred at half its height, the box rests on the floor with its top at h; its front face is
    // at 7 - 5 = 2. An unhindered walk of 1.5 seconds covers 6, enough to get well onto it.
    Box("step", {0.f, h / 2.f, 7.f}, {6.f, h, 10.f});
    Walk(kForward, 1.5f);
    if (GetParam().climbs) {
        EXPECT_NEAR(Feet().y, h, 0.05f);
        EXPECT_GT(Feet().z, 2.5f);
    } else {
        EXPECT_NEAR(Feet().y, 0.f, 0.05f);
        EXPECT_LT(Feet().z, 2.f - 0.5f + 0.05f);
    }
}

INSTANTIATE_TEST_SUITE_P(Heights, ControllerStepTest,
                         ::testing::Values(StepCase{0.1f, true}, StepCase{0.25f, true},
                                           StepCase{0.5f, false}, StepCase{1.f, false}));

// The cases bracket the slope limit between 35 and 55 degrees.
struct SlopeCase {
    float degrees;
    bool climbs;
};

class ControllerSlopeTest : public ControllerTest,
                            public ::testing::WithParamInterface<SlopeCase> {};

TEST_P(ControllerSlopeTest, WalksUpSlopesUpToTheSlopeLimitOnly) {
    Ramp(GetParam().degrees);
    // Two seconds cover 8, of which the first 2 are flat floor. A blocked walker may still ride up
    // slightly at the ramp's foot, hence the 0.35.
    Walk(kForward, 2.f);
    if (GetParam().climbs)
        EXPECT_GT(Feet().y, 1.f);
    else
        EXPECT_LT(Feet().y, 0.35f);
}

INSTANTIATE_TEST_SUITE_P(Angles, ControllerSlopeTest,
                         ::testing::Values(SlopeCase{20.f, true}, SlopeCase{35.f, true},
                                           SlopeCase{55.f, false}, SlopeCase{70.f, false}));

TEST_F(ControllerTest, ReportsEachColliderItRunsIntoToTheHitHandler) {
    Box("wall", {0.f, 1.f, 2.f}, {20.f, 2.f, 1.f});
    std::vector<ControllerColliderHit> hits;
    walker->SetHitHandler([&hits](const ControllerColliderHit& h) { hits.push_back(h); });
    walker->Move({0.f, -0.05f, 2.f});
    // One move meets both colliders: the wall is reported first, then the floor, once each.
    // Normals point from the collider towards the walker.
    ASSERT_EQ(hits.size(), 2u);
    EXPECT_EQ(hits[0].gameObject->Name(), "wall");
    EXPECT_NEAR(hits[0].normal.z, -1.f, 1e-3f);
    EXPECT_NEAR(hits[0].moveDirection.z, 1.f, 1e-3f);
    EXPECT_NEAR(hits[0].point.z, 1.5f, 0.02f);
    EXPECT_EQ(hits[1].gameObject->Name(), "floor");
    EXPECT_NEAR(hits[1].normal.y, 1.f, 1e-3f);
}

TEST_F(ControllerTest, ADisabledControllerNeitherMovesNorCollides) {
    walker->SetEnabled(false);
    EXPECT_EQ(walker->Move({1.f, 0.f, 0.f}), CollisionFlags::None);
    EXPECT_EQ(Feet(), Vec3(0.f));
    // The ray passes through the walker's middle, so an empty result means the disabled controller
    // is gone from queries too; the same ray finds it once enabled again.
    const auto hit = world.Raycast({-5.f, 1.f, 0.f}, kRight, 10.f);
    EXPECT_FALSE(hit.has_value());
    walker->SetEnabled(true);
    EXPECT_EQ(world.Raycast({-5.f, 1.f, 0.f}, kRight, 10.f)->collider, walker);
}

TEST_F(ControllerTest, IsPushedOutOfGeometryThatMovedIntoIt) {
    auto* crate = Box("crate", {3.f, 1.f, 0.f}, {2.f, 2.f, 2.f});
    // The crate now spans x from 0 to 2 and overlaps half the walker. The move below has no
    // sideways part, so any change in x comes from being pushed out, to about -0.5.
    crate->GetTransform().SetPosition({1.f, 1.f, 0.f});
    Steps(1);
    walker->Move({0.f, -0.05f, 0.f});
    EXPECT_LT(Feet().x, -0.45f);
}

TEST_F(ControllerTest, AnotherControllerStandsInItsWay) {
    CharacterController* other = Controller({0.f, 0.f, 2.f});
    walker->Move({0.f, 0.f, 3.f});
    // Two radii of 0.5 keep the centres 1 apart, so the walker stops at 2 - 1 = 1 and the other is
    // not shoved along.
    EXPECT_NEAR(Feet().z, 1.f, 0.05f);
    EXPECT_EQ(other->GetTransform().Position().z, 2.f);
}

// The other controller moves by less than its broadphase box's slack: each walk meets it
// where it stands now, and one passing beside it is not held up.
TEST_F(ControllerTest, AnotherControllerMovedALittleStandsWhereItIsNow) {
    CharacterController* other = Controller({0.f, 0.f, 2.f});
    walker->Move({0.f, -0.1f, 0.f});
    // The stops should be 1.3 and 0.8. Meeting the other at its old place, z = 2, would give 1.0,
    // outside the tolerance both times.
    for (const float z : {2.3f, 1.8f}) {
        other->GetTransform().SetPosition({0.f, 0.f, z});
        Steps(1);
        walker->GetTransform().SetPosition({0.f, 0.f, 0.f});
        walker->Move({0.f, 0.f, 3.f});
        EXPECT_NEAR(Feet().z, z - 1.f, 0.05f);
    }
    other->GetTransform().SetPosition({1.05f, 0.f, 2.f});  // 0.05 m clear of the path
    Steps(1);
    walker->GetTransform().SetPosition({0.f, 0.f, 0.f});
    walker->Move({0.f, 0.f, 3.f});
    EXPECT_NEAR(Feet().z, 3.f, 1e-4f);
}

TEST_F(ControllerTest, LayersThatDoNotCollideLetItThrough) {
    Box("glass", {0.f, 1.f, 2.f}, {20.f, 2.f, 1.f}, 5);
    world.SetLayerCollision(0, 5, false);
    walker->Move({0.f, 0.f, 4.f});
    EXPECT_NEAR(Feet().z, 4.f, 1e-4f);
}

TEST_F(ControllerTest, AShorterCapsuleFitsUnderALowCeiling) {
    Box("ceiling", {0.f, 2.f, 3.f}, {6.f, 1.f, 2.f});  // underside at 1.5
    walker->Move({0.f, -0.1f, 0.f});
    walker->Move({0.f, 0.f, 3.f});
    EXPECT_LT(Feet().z, 2.f - 0.5f + 0.05f);
    walker->SetHeight(1.f);
    // The centre is half the new height, so the capsule spans 0 to 1 above the feet and clears the
    // underside at 1.5.
    walker->SetCenter({0.f, 0.5f, 0.f});
    walker->Move({0.f, 0.f, 3.f});
    EXPECT_GT(Feet().z, 2.5f);
}

TEST_F(ControllerTest, VelocityIsTheLastMoveOverTheFrameTime) {
    walker->Move({0.f, -0.1f, 0.f});
    scene.Frame(0.02f);
    walker->Move({0.1f, 0.f, 0.f});
    // 0.1 moved over a frame time of 0.02 is 5 per second.
    EXPECT_NEAR(walker->Velocity().x, 5.f, 0.01f);
}

TEST_F(ControllerTest, WalksOnATriangleMeshGround) {
    GameObject* ground = Object("ground", {0.f, 2.f, 0.f});
    // Both triangles are wound so that their normals point up. The mesh lies at y = 2, above the
    // fixture's floor, so ending at 2 shows that the mesh itself carried the walker.
    ground->AddComponent<MeshCollider>()->SetMesh(
        {{-10.f, 0.f, -10.f}, {10.f, 0.f, -10.f}, {10.f, 0.f, 10.f}, {-10.f, 0.f, 10.f}},
        {0, 2, 1, 0, 3, 2});
    walker->GetTransform().SetPosition({0.f, 3.f, 0.f});
    // The drop of 1 is used up in the fourth move; the rest press into the ground and must lose
    // none of their 0.2 sideways, giving 10 × 0.2 = 2.
    for (int i = 0; i < 10; ++i) walker->Move({0.2f, -0.3f, 0.f});
    EXPECT_TRUE(walker->IsGrounded());
    EXPECT_NEAR(Feet().y, 2.f, 0.03f);
    EXPECT_NEAR(Feet().x, 2.f, 0.01f);
}

}  // namespace
