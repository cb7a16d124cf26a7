/*
 * Checks how bodies move and what they report: gravity, forces, explosions, kinematic pushing,
 * teleports, fast bodies and contacts. Most numbers come from the fixed step of 0.02 s, so a test
 * sets up its bodies, runs a set number of steps and compares with a value worked out by hand.
 * Gravity is switched off where it would blur the motion under test. Contacts are read from
 * ContactLog components added before the stepping starts.
 */
#include <gtest/gtest.h>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

class RigidbodyTest : public ::testing::Test, public PhysicsScene {
protected:
    Rigidbody* Crate(const std::string& name, Vec3 position, float mass = 1.f) {
        Box(name, position, {1.f, 1.f, 1.f});
        // The object is looked up again by name, so crates within one test need different names.
        auto* body = scene.Find(name)->AddComponent<Rigidbody>();
        body->SetMass(mass);
        return body;
    }
};

TEST_F(RigidbodyTest, FallsUnderGravityAndComesToRestOnABox) {
    Box("table", {0.f, 0.f, 0.f}, {4.f, 1.f, 4.f});
    Rigidbody* crate = Crate("crate", {0.f, 5.f, 0.f});
    Steps(10);
    // Ten steps make 0.2 s, a fall of about 0.196 m. Moving step by step with the speed already
    // updated gives 9.81 x 0.02 x 0.02 x 55 = 0.216 instead, and the tolerance of 0.03 covers that
    // difference.
    EXPECT_NEAR(crate->GetTransform().Position().y, 5.f - 0.5f * 9.81f * 0.2f * 0.2f, 0.03f);
    EXPECT_NEAR(crate->Velocity().y, -9.81f * 0.2f, 1e-3f);
    Steps(150);
    // The table's top is at 0.5 and the crate's half height is 0.5, so it rests with its centre at
    // 1.
    EXPECT_NEAR(crate->GetTransform().Position().y, 1.f, 0.05f);
    EXPECT_NEAR(glm::length(crate->Velocity()), 0.f, 0.05f);
}

TEST_F(RigidbodyTest, ReportsTheCollisionOnceToBothObjectsWithPointAndNormal) {
    auto* table = Box("table", {0.f, 0.f, 0.f}, {4.f, 1.f, 4.f});
    auto* tableLog = table->GetGameObject().AddComponent<ContactLog>();
    Rigidbody* crate = Crate("crate", {0.f, 2.f, 0.f});
    auto* crateLog = crate->GetGameObject().AddComponent<ContactLog>();
    Steps(100);
    // The crate goes on lying on the table for the rest of the hundred steps, yet the contact
    // counts once.
    ASSERT_EQ(crateLog->collisions.size(), 1u);
    ASSERT_EQ(tableLog->collisions.size(), 1u);
    const Collision& hit = crateLog->collisions[0];
    EXPECT_EQ(hit.other, &table->GetGameObject());
    EXPECT_NEAR(hit.point.y, 0.5f, 0.05f);
    // Each side gets the normal pointing towards itself: up for the crate, down for the table. The
    // relative velocity is that of the approach, before the contact stops it; a 1 m drop gives
    // roughly 4.4 m/s downwards.
    EXPECT_NEAR(hit.normal.y, 1.f, 1e-3f);
    EXPECT_LT(hit.relativeVelocity.y, -1.f);
    EXPECT_NEAR(tableLog->collisions[0].normal.y, -1.f, 1e-3f);
    EXPECT_EQ(tableLog->collisions[0].other, &crate->GetGameObject());
}

TEST_F(RigidbodyTest, ABodyThrownAtACharacterControllerReportsTheHitToBoth) {
    world.SetGravity(Vec3(0.f));
    GameObject* human = Object("human", {0.f, 0.f, 5.f});
    human->AddComponent<CharacterController>();
    auto* humanLog = human->AddComponent<ContactLog>();
    GameObject* ball = Object("ball", {0.f, 0.f, 0.f});
    ball->AddComponent<SphereCollider>()->SetRadius(0.2f);
    auto* body = ball->AddComponent<Rigidbody>();
    auto* ballLog = ball->AddComponent<ContactLog>();
    body->SetVelocity({0.f, 0.f, 20.f});
    // At 20 m/s the ball covers 0.4 m a step, 12 m in all, so it would pass the character at z = 5
    // if nothing stopped it. The character must not be shoved, hence the exact check on its
    // position at the end.
    Steps(30);
    ASSERT_EQ(ballLog->collisions.size(), 1u);
    EXPECT_EQ(ballLog->collisions[0].other, human);
    EXPECT_NEAR(ballLog->collisions[0].normal.z, -1.f, 1e-2f);
    EXPECT_NEAR(ballLog->collisions[0].relativeVelocity.z, 20.f, 0.5f);
    EXPECT_EQ(humanLog->collisions.size(), 1u);
    EXPECT_EQ(human->GetTransform().Position().z, 5.f);
}

struct ModeCase {
    ForceMode mode;
    float expectedSpeed;  // after one step, for a push of 10 on a 2 kg body
};

class ForceModeTest : public RigidbodyTest, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ForceModeTest, EachModeChangesTheVelocityByItsOwnRule) {
    world.SetGravity(Vec3(0.f));
    Rigidbody* crate = Crate("crate", {0.f, 0.f, 0.f}, 2.f);
    crate->AddForce({10.f, 0.f, 0.f}, GetParam().mode);
    Steps(1);
    EXPECT_NEAR(crate->Velocity().x, GetParam().expectedSpeed, 1e-3f);
}

// The 2 kg body separates the modes that divide by mass from those that don't, and the 0.02 s step
// separates the lasting pushes from the instant ones: 0.1, 0.2, 5 and 10.
INSTANTIATE_TEST_SUITE_P(Modes, ForceModeTest,
                         ::testing::Values(ModeCase{ForceMode::Force, 10.f / 2.f * 0.02f},
                                           ModeCase{ForceMode::Acceleration, 10.f * 0.02f},
                                           ModeCase{ForceMode::Impulse, 10.f / 2.f},
                                           ModeCase{ForceMode::VelocityChange, 10.f}));

TEST_F(RigidbodyTest, ExplosionPushesAwayFromItsCentreAndLiftsWithTheUpwardsModifier) {
    world.SetGravity(Vec3(0.f));
    Rigidbody* crate = Crate("crate", {3.f, 0.f, 0.f});
    crate->AddExplosionForce(10.f, Vec3(0.f), 10.f, 0.f, ForceMode::VelocityChange);
    // The velocity is read without a step, because a VelocityChange push takes effect at once.
    EXPECT_GT(crate->Velocity().x, 0.f);
    EXPECT_NEAR(crate->Velocity().y, 0.f, 1e-4f);
    // Cleared so that the second blast is measured alone. An upwards modifier of 3 acts as if the
    // blast sat 3 units lower, at (0, -3, 0); seen from there the crate at x = 3 lies at 45
    // degrees, so x and y gain the same speed.
    crate->SetVelocity(Vec3(0.f));
    crate->AddExplosionForce(10.f, Vec3(0.f), 10.f, 3.f, ForceMode::VelocityChange);
    EXPECT_NEAR(crate->Velocity().x, crate->Velocity().y, 1e-3f);
}

struct FalloffCase {
    float x;      // body centre; its near face is half a unit closer
    float speed;  // expected, for force 10 and radius 10
};

class ExplosionFalloffTest : public RigidbodyTest,
                             public ::testing::WithParamInterface<FalloffCase> {};

TEST_P(ExplosionFalloffTest, ForceFallsOffLinearlyToNothingAtTheRadius) {
    world.SetGravity(Vec3(0.f));
    Rigidbody* crate = Crate("crate", {GetParam().x, 0.f, 0.f});
    crate->AddExplosionForce(10.f, Vec3(0.f), 10.f, 0.f, ForceMode::VelocityChange);
    EXPECT_NEAR(crate->Velocity().x, GetParam().speed, 1e-3f);
}

// Distance is measured to the near face: a centre at 2.5 is 2 away and gets 10 x (1 - 2/10) = 8.
// At 10.4 the centre is outside the radius but the face, at 9.9, is still inside and gets 0.1. At
// 12 the face is 11.5 away and gets nothing.
INSTANTIATE_TEST_SUITE_P(Distances, ExplosionFalloffTest,
                         ::testing::Values(FalloffCase{0.5f, 10.f}, FalloffCase{2.5f, 8.f},
                                           FalloffCase{5.5f, 5.f}, FalloffCase{10.4f, 0.1f},
                                           FalloffCase{12.f, 0.f}));

TEST_F(RigidbodyTest, AKinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
    world.SetGravity(Vec3(0.f));
    Rigidbody* pusher = Crate("pusher", {-2.f, 0.f, 0.f});
    pusher->SetIsKinematic(true);
    Rigidbody* crate = Crate("crate", {0.f, 0.f, 0.f});
    // The pusher travels 2 units in all. The first one closes the gap between the faces (-1.5 to
    // -0.5), and the second carries the crate along, so it ends near x = 1.
    for (int i = 0; i < 20; ++i) {
        pusher->GetTransform().Translate({0.1f, 0.f, 0.f});
        Steps(1);
    }
    EXPECT_NEAR(pusher->GetTransform().Position().x, 0.f, 1e-4f);
    EXPECT_GT(crate->GetTransform().Position().x, 0.9f);
    const Vec3 before = pusher->Velocity();
    pusher->AddForce({100.f, 0.f, 0.f}, ForceMode::VelocityChange);
    // Compared with the velocity read just before, so the check does not depend on what a body
    // that follows its transform reports.
    EXPECT_EQ(pusher->Velocity(), before);
}

TEST_F(RigidbodyTest, MovingADynamicBodyByHandTeleportsIt) {
    Rigidbody* crate = Crate("crate", {0.f, 10.f, 0.f});
    Steps(5);
    crate->GetTransform().SetPosition({5.f, 20.f, 0.f});
    Steps(1);
    EXPECT_NEAR(crate->GetTransform().Position().x, 5.f, 1e-4f);
    // Even if the crate keeps its falling speed, about 1.2 m/s by the sixth step, it drops some
    // 0.024 in this one, well inside the margin. Sweeping back to the old height would fail.
    EXPECT_GT(crate->GetTransform().Position().y, 19.9f);
}

TEST_F(RigidbodyTest, ContinuousDetectionStopsAFastBodyAtAThinWallAndReportsTheHit) {
    world.SetGravity(Vec3(0.f));
    Box("wall", {5.f, 0.f, 0.f}, {0.1f, 4.f, 4.f});
    GameObject* bullet = Object("bullet", {0.f, 0.f, 0.f});
    bullet->AddComponent<SphereCollider>()->SetRadius(0.05f);
    auto* body = bullet->AddComponent<Rigidbody>();
    body->SetCollisionDetectionMode(CollisionDetectionMode::Continuous);
    auto* log = bullet->AddComponent<ContactLog>();
    // One step at this speed is 8 m, from x = 0 to x = 8, so checking end positions alone would
    // jump over a wall 0.1 thick at x = 5.
    body->SetVelocity({400.f, 0.f, 0.f});
    Steps(5);
    EXPECT_LT(bullet->GetTransform().Position().x, 5.f);
    ASSERT_EQ(log->collisions.size(), 1u);
    EXPECT_EQ(log->collisions[0].other->Name(), "wall");
}

TEST_F(RigidbodyTest, DestroyingTheBodyLeavesTheColliderStatic) {
    Rigidbody* crate = Crate("crate", {0.f, 5.f, 0.f});
    Collider* collider = crate->GetComponent<Collider>();
    scene.Destroy(crate);
    Steps(1);
    // Taken after the step that follows the destruction, so any last movement is already in it;
    // from here on the collider must stay exactly in place.
    const float y = collider->GetTransform().Position().y;
    Steps(20);
    EXPECT_TRUE(collider->IsRegistered());
    EXPECT_EQ(collider->AttachedRigidbody(), nullptr);
    EXPECT_EQ(collider->GetTransform().Position().y, y);
}

}  // namespace
