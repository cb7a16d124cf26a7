/*
 * Exercises SimpleWeapon and the projectiles it fires: line of sight, the round count, damage and
 * credit, and shots that have no direction or are refused. A gun with a muzzle one unit above it
 * hangs on a dummy shooter high in the air, and targets or walls are set out along x from there.
 * Tests that aim or fire step one frame first, after everything has been placed.
 */
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/match/Projectile.h"
#include "game/match/SimpleWeapon.h"
#include "tests/game/match/HumanTestsFixture.h"

namespace {

using engine::Vec3;

// High above the map, where only what a test places can be hit.
constexpr Vec3 kSky{0.f, 120.f, 0.f};

class WeaponTest : public HumanWorld {
protected:
    TargetDummy* shooter = nullptr;

    // Sets shooter as a side effect, which the credit check reads later. Call it once per test, as
    // a second call would replace shooter and put another dummy on the same spot.
    SimpleWeapon& Gun(Loot::Type type = Loot::Type::Weapon_1) {
        shooter = &Dummy(kSky, {});
        engine::GameObject* gun = scene.CreateObject("Gun", &shooter->GetGameObject());
        engine::GameObject* muzzle = scene.CreateObject("Muzzle", gun);
        muzzle->GetTransform().SetLocalPosition({0.f, 1.f, 0.f});
        SimpleWeapon::Settings settings;
        settings.WeaponType = type;
        settings.Projectile = "Prefabs/Projectiles/Bullet";
        return *gun->AddComponent<SimpleWeapon>(settings);
    }
    void Wall(Vec3 position) {
        engine::GameObject* wall = scene.CreateObject("Wall", &level->GetGameObject());
        wall->GetTransform().SetPosition(position);
        wall->AddComponent<engine::BoxCollider>()->SetSize({0.5f, 6.f, 6.f});
    }
};

struct LineCase {
    const char* name;
    float targetDistance;
    bool wall;
    bool canShoot;
};

class LineOfFireTest : public WeaponTest, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineOfFireTest, SeesTheNextbotOnlyThroughOpenAirWithinThirtyUnits) {
    SimpleWeapon& gun = Gun();
    TargetDummy& target = Dummy(kSky + Vec3(GetParam().targetDistance, 0.f, 0.f));
    // For a target at 12 the wall stands at x 6, raised one unit to the height of the muzzle.
    if (GetParam().wall) Wall(kSky + Vec3(GetParam().targetDistance * 0.5f, 1.f, 0.f));
    scene.Frame(kFrame);
    EXPECT_EQ(gun.CanShoot(target.GetTransform(), 1.f), GetParam().canShoot);
}

// The first two cases share the distance 12, so only the wall can change the answer, while 32 lies
// just past the limit of thirty. The names become part of the test names and must be unique.
INSTANTIATE_TEST_SUITE_P(Weapon, LineOfFireTest,
                         ::testing::Values(LineCase{"Open", 12.f, false, true},
                                           LineCase{"BehindAWall", 12.f, true, false},
                                           LineCase{"TooFar", 32.f, false, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(WeaponTest, ClearedThenGivenThreeRoundsHoldsThree) {
    SimpleWeapon& gun = Gun();
    gun.AddBullets(30);
    // A Clear that kept the 30 rounds would leave a count other than 3 after the next call.
    gun.Clear();
    gun.AddBullets(3);
    EXPECT_EQ(gun.BulletsCount(), 3);
}

TEST_F(WeaponTest, ABulletOnANextbotDealsFiveTimesTheBulletDamageToTheShootersCredit) {
    StartRound();
    SimpleWeapon& gun = Gun();
    TargetDummy& target = Dummy(kSky + Vec3(10.f, 0.f, 0.f));
    scene.Frame(kFrame);
    gun.Fire(target.GetTransform().Position(), 1.f);
    EXPECT_EQ(gun.BulletsCount(), 0);  // shots use no rounds
    // One second lets the bullet cross the ten units. The single hit and the empty projectile list
    // then show that it does not outlive its hit.
    Run(1.f);
    EXPECT_EQ(target.Hits, 1);
    EXPECT_FLOAT_EQ(target.Damage, 5.f * Configuration::Data()->BulletDamageSize());
    EXPECT_EQ(target.LastFrom, shooter);
    EXPECT_TRUE(scene.FindObjectsOfType<Projectile>().empty());
}

TEST_F(WeaponTest, AShotAtItsOwnMuzzleLeavesWithoutSpeed) {
    SimpleWeapon& gun = Gun();
    scene.Frame(kFrame);
    // Aiming at the muzzle itself gives a direction of zero length. Normalising that would yield
    // NaN, which never compares equal to the zero velocity expected below.
    gun.Fire(gun.MuzzlePosition(), 0.f);
    const auto shots = scene.FindObjectsOfType<Projectile>();
    ASSERT_EQ(shots.size(), 1u);
    EXPECT_EQ(shots[0]->GetComponent<engine::Rigidbody>()->Velocity(), Vec3(0.f));
}

TEST_F(WeaponTest, AWeaponOfAnotherKindCannotFire) {
    SimpleWeapon& gun = Gun(Loot::Type::Weapon_7);
    scene.Frame(kFrame);
    gun.Fire(kSky + Vec3(5.f, 0.f, 0.f), 0.f);
    EXPECT_TRUE(scene.FindObjectsOfType<Projectile>().empty());
}

}  // namespace
