/*
 * Checks that bullet holes, casings and projectiles come from pools of fixed size. Each test
 * builds a RangeScene, reaches a pool through its Instance(), asks for more than it holds and then
 * runs frames to see the items fade, fall or return. For the holes and casings, an unchanged
 * object count shows that reuse took the place of creation.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/physics/Rigidbody.h"
#include "kit/bullets/Casings.h"
#include "kit/bullets/ImpactEffects.h"
#include "kit/bullets/Projectile.h"
#include "kit/bullets/Target.h"
#include "tests/kit/RangeScene.h"

namespace {

TEST(ImpactEffects, HolesFadeAwayAndTheOldestIsReusedWhenAllAreShowing) {
    RangeScene range;
    kit::ImpactEffects& impacts = *kit::ImpactEffects::Instance();
    // Counted once the range is built, so the objects of the pools are already in it.
    const int objects = range.scene.ObjectCount();
    // No frame runs between the spawns, so none can fade: the last 40 have to take over holes
    // still showing.
    for (int i = 0; i < kit::ImpactEffects::kDecals + 40; ++i)
        impacts.Spawn({0.f, 1.f, 20.f}, {0.f, 0.f, -1.f}, kit::Surface::Concrete);
    EXPECT_EQ(impacts.LiveCount(), kit::ImpactEffects::kDecals);
    EXPECT_EQ(range.scene.ObjectCount(), objects);
    EXPECT_GT(impacts.ParticleCount(), 0);
    range.Run(impacts.decalSeconds + 0.5f);
    EXPECT_EQ(impacts.LiveCount(), 0);
}

TEST(Casings, ThrownCasingsFallOnTheFloorAndTheOldestIsThrownAgain) {
    RangeScene range;
    kit::Casings& casings = *kit::Casings::Instance();
    const int objects = range.scene.ObjectCount();
    // Starting points are 0.12 apart along x, so that the casings do not all begin inside one
    // another. The last ten reuse casings already thrown.
    for (int i = 0; i < kit::Casings::kSize + 10; ++i)
        casings.Eject({-4.f + 0.12f * static_cast<float>(i), 1.5f, 3.f},
                      engine::Quat(1.f, 0.f, 0.f, 0.f), {1.f, 1.f, 0.f});
    EXPECT_EQ(casings.LiveCount(), kit::Casings::kSize);
    EXPECT_EQ(range.scene.ObjectCount(), objects);
    range.Run(2.f);
    for (auto* body : range.scene.FindObjectsOfType<engine::Rigidbody>()) {
        // Other bodies share the scene, and only the casings have to be on the floor.
        if (body->GetGameObject().Name() != "Casing") continue;
        const float y = body->GetTransform().Position().y;
        EXPECT_GT(y, -0.05f);  // on the floor, not through it
        EXPECT_LT(y, 0.3f) << body->GetTransform().Position().x << " "
                           << body->GetTransform().Position().z;
    }
}

TEST(Projectile, ABulletHitsThePlateItIsFiredAtAndGoesBackToThePool) {
    RangeScene range;
    kit::ProjectilePool& pool = *kit::ProjectilePool::Instance();
    kit::Target* target = nullptr;
    // Several kinds of target may stand in the range; the name selects the one wanted, and the
    // last match is kept.
    for (kit::Target* t : range.scene.FindObjectsOfType<kit::Target>())
        if (t->GetGameObject().Name() == "Target") target = t;
    ASSERT_TRUE(target);
    // The plate's centre is taken 0.45 above the target's origin. The bullet starts at the same x
    // and y, so flying straight along z is enough to hit it.
    const engine::Vec3 plate = target->GetTransform().Position() + engine::Vec3(0.f, 0.45f, 0.f);
    const engine::Vec3 from{plate.x, plate.y, 1.f};
    std::set<kit::Projectile*> used;
    // A set drops repeats, so kSize + 5 takes leave exactly kSize addresses if the pool hands out
    // every bullet before giving one twice.
    for (int i = 0; i < kit::ProjectilePool::kSize + 5; ++i) used.insert(&pool.Take());
    EXPECT_EQ(used.size(), static_cast<std::size_t>(kit::ProjectilePool::kSize));
    pool.Take().Launch(from, {0.f, 0.f, 400.f}, 10.f, nullptr);
    // The earlier takes were never launched and do not count as flying.
    EXPECT_EQ(pool.FlyingCount(), 1);
    // At 400 units a second this allows up to 80 units of flight.
    range.Run(0.2f);
    EXPECT_EQ(pool.FlyingCount(), 0);
    EXPECT_EQ(target->Hits(), 1);
    EXPECT_GE(kit::ImpactEffects::Instance()->LiveCount(), 1);
}

}  // namespace
