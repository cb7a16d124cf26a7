/*
 * Fires rockets high above the ground and checks when they arm, what sets them off, whom the blast
 * hurts or pushes and when they are removed. Targets and floor are placed relative to kSky, which
 * is also the height of the slab's top. Shot returns a Ref because a rocket can be removed while a
 * test still holds it; the tests read that Ref as a boolean to learn whether it is still there.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/match/ProjectileScript.h"
#include "tests/game/match/HumanTestsFixture.h"

namespace {

using engine::Vec3;

constexpr Vec3 kSky{0.f, 120.f, 0.f};

class ProjectileTest : public HumanWorld {
protected:
    // A slab to land on, tagged as asked.
    engine::GameObject& Floor(const char* tag = "Untagged") {
        engine::GameObject* floor = scene.CreateObject("Floor", &level->GetGameObject());
        floor->SetTag(tag);
        // The slab is half a metre thick and lowered by half of that, which puts its top at kSky.
        floor->GetTransform().SetPosition(kSky - Vec3(0.f, 0.25f, 0.f));
        floor->AddComponent<engine::BoxCollider>()->SetSize({20.f, 0.5f, 20.f});
        return *floor;
    }
    engine::Ref<ProjectileScript> Shot(float height) {
        engine::GameObject* shot =
            engine::Resources::Instantiate("Prefabs/Projectiles/Rocket", &level->GetGameObject(),
                                           kSky + Vec3(0.f, height, 0.f), engine::Quat(1, 0, 0, 0));
        // From 3 m up this speed reaches the slab in about a quarter of a second, by which time
        // the rocket has armed.
        shot->GetComponent<engine::Rigidbody>()->SetVelocity({0.f, -12.f, 0.f});
        return shot->GetComponent<ProjectileScript>();
    }
    engine::Rigidbody& Crate(Vec3 position, const char* tag) {
        engine::GameObject* crate = scene.CreateObject("Crate", &level->GetGameObject());
        crate->SetTag(tag);
        crate->GetTransform().SetPosition(position);
        crate->AddComponent<engine::BoxCollider>()->SetSize(Vec3(0.5f));
        return *crate->AddComponent<engine::Rigidbody>();
    }
};

TEST_F(ProjectileTest, ANextbotTouchedBeforeArmingIsPassedThrough) {
    StartRound();
    TargetDummy& close = Dummy(kSky + Vec3(1.5f, -1.f, 0.f));
    Run(kFrame);
    auto shot = Shot(0.f);
    // At 25 m/s the rocket crosses the 1.5 m to the dummy in 0.06 s, so by 0.12 s it is past it
    // and still unarmed.
    shot->GetComponent<engine::Rigidbody>()->SetVelocity({25.f, 0.f, 0.f});
    Run(0.12f);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->Armed());
    EXPECT_FALSE(shot->hasCollided);
    EXPECT_EQ(close.Hits, 0);
    Run(0.1f);
    EXPECT_TRUE(shot->Armed());
}

TEST_F(ProjectileTest, NeverExplodesOnTheUsersCollider) {
    Floor("Player");
    auto shot = Shot(3.f);
    Run(1.f);
    ASSERT_TRUE(shot);
    EXPECT_FALSE(shot->hasCollided);
}

TEST_F(ProjectileTest, AnArmedHitDamagesOncePerNextbotColliderAndSparesTheUser) {
    StartRound();
    Floor();
    TargetDummy& twoBodies =
        Dummy(kSky + Vec3(3.f, 0.f, 0.f), {Vec3(0.f, 1.f, 0.f), Vec3(0.f, 2.5f, 0.f)});
    engine::Rigidbody& user = Crate(kSky + Vec3(-2.f, 0.3f, 0.f), "Player");
    engine::Rigidbody& crate = Crate(kSky + Vec3(0.f, 0.3f, 2.f), "Untagged");
    Run(0.2f);
    auto shot = Shot(3.f);
    bool exploded = false;
    for (float t = 0.f; t < 1.5f && !exploded; t += kFrame) {
        Run(kFrame);
        // The rocket may already be gone when the frame ends, so a lost Ref counts as an explosion
        // too and is tested before hasCollided is read.
        exploded = !shot || shot->hasCollided;
    }
    ASSERT_TRUE(exploded);
    Run(kFrame);
    EXPECT_FALSE(shot);  // removed at the end of the frame of a hit on a nextbot
    // One nextbot with two colliders takes two hits, each worth five times the bullet damage.
    EXPECT_EQ(twoBodies.Hits, 2);
    EXPECT_FLOAT_EQ(twoBodies.Damage, 2.f * 5.f * Configuration::Data()->BulletDamageSize());
    // Both crates lie 2 m from the impact, so only their tags explain why one is thrown and the
    // other stays.
    EXPECT_GT(glm::length(crate.Velocity()), 1.f);
    EXPECT_LT(glm::length(user.Velocity()), 0.5f);
}

TEST_F(ProjectileTest, AShotThatHitsNothingIsRemovedThirtySecondsAfterArming) {
    auto shot = Shot(0.f);
    shot->GetComponent<engine::Rigidbody>()->SetIsKinematic(true);  // hangs in the sky
    // Arming takes a fraction of a second, so removal falls shortly after 30 s: the rocket is
    // there at 29 s and gone by 30.5 s.
    Run(29.f);
    EXPECT_TRUE(shot);
    Run(1.5f);
    EXPECT_FALSE(shot);
}

}  // namespace
