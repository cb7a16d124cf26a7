/*
 * Plays weapons through the character as a player would: pull the trigger or reload, run frames,
 * then read ammunition and state. Most tests equip one weapon by index in a RangeScene and shorten
 * its magazine directly to reach an edge quickly. Two more groups need no range: one plays arm
 * animations in a bare scene and logs their events, the other parses tuning text and reads the
 * shipped file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "engine/anim/AnimationEventListener.h"
#include "engine/anim/Animator.h"
#include "kit/anim/KitAnimatorControllers.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/Weapon.h"
#include "kit/weapons/WeaponTuning.h"
#include "tests/kit/RangeScene.h"

namespace {

// The cast is unchecked, so the character must be holding a kit::Weapon. The reference stays with
// the weapon held at the time of the call and does not follow a later switch.
kit::Weapon& Held(RangeScene& range) {
    return *static_cast<kit::Weapon*>(range.character->GetEquippedWeapon());
}

// Indexes of the range's weapons, in the order of the tuning file.
constexpr int kPistol = 0, kRifle = 2, kSniper = 4, kLauncher = 5;

TEST(Weapon, FillAmmunitionCountsRoundsWithinTheMagazine) {
    RangeScene range(kRifle);
    kit::Weapon& rifle = Held(range);
    ASSERT_EQ(rifle.GetAmmunitionTotal(), 30);
    struct Case {
        int before, amount, after;
    };
    // An amount of 0 means a full magazine. Other amounts are added and kept between 0 and 30: 28
    // + 5 stops at 30, and 10 - 20 stops at 0.
    for (const Case c : {Case{10, 0, 30}, Case{10, 5, 15}, Case{28, 5, 30}, Case{10, -20, 0}}) {
        rifle.ammunitionCurrent = c.before;
        rifle.FillAmmunition(c.amount);
        EXPECT_EQ(rifle.GetAmmunitionCurrent(), c.after) << c.before << " + " << c.amount;
    }
}

TEST(Weapon, FiringTheLastRoundSetsTheSlideBackAndAnEmptyWeaponOnlyClicks) {
    RangeScene range(kPistol);
    kit::Weapon& pistol = Held(range);
    pistol.ammunitionCurrent = 1;
    // Holding for 0 s is a single pull.
    range.character->HoldTrigger(0.f);
    range.Run(0.1f);
    EXPECT_EQ(pistol.GetAmmunitionCurrent(), 0);
    EXPECT_TRUE(pistol.GetAnimator()->GetBool("Slide Back"));
    // Lets the time between shots pass, so that the second pull is stopped by the empty magazine
    // and not by the rate of fire.
    range.Run(0.5f);
    range.character->HoldTrigger(0.f);
    range.Run(0.1f);
    EXPECT_EQ(pistol.GetAmmunitionCurrent(), 0);
    // One round did leave earlier, so the count has gone back to 0 since; a shot from the empty
    // pistol would raise it again.
    EXPECT_EQ(range.character->GetShotsFired(), 0);
}

TEST(Weapon, AHeldTriggerFiresAtTheRateOfFireAutomaticOrNot) {
    struct Case {
        int weapon;
        float seconds;
    };
    for (const Case c : {Case{kRifle, 1.f}, Case{kPistol, 1.f}}) {
        RangeScene range(c.weapon);
        kit::Weapon& weapon = Held(range);
        // Far more than a second of fire can use, so neither weapon runs dry and the rate alone
        // limits it.
        weapon.ammunitionCurrent = 1000;
        // Rounds a minute turned into seconds between shots: 600 would give 0.1 s.
        const float interval = 60.f / weapon.GetRateOfFire();
        range.character->HoldTrigger(c.seconds);
        int fired = 0;
        // -1 marks that no shot has been seen yet, so the first one sets no interval.
        float lastShot = -1.f, closest = 1e9f;
        // Steps single frames instead of calling Run, because a shot is noticed as a drop in
        // ammunition from one frame to the next.
        for (float t = 0.f; t < c.seconds; t += 1.f / 60.f) {
            const int before = weapon.GetAmmunitionCurrent();
            range.scene.Frame(1.f / 60.f);
            if (weapon.GetAmmunitionCurrent() < before) {
                if (lastShot >= 0.f) closest = std::min(closest, t - lastShot);
                lastShot = t;
                ++fired;
            }
        }
        // Never faster than the rate; slower only by waiting for the frame past the interval.
        EXPECT_GE(closest, interval - 1e-3f) << weapon.Name();
        // The extra 1 is for the shot at time 0. With an interval of 0.1 s, one second allows at
        // most 11 shots and, by the next check, needs at least 8.
        EXPECT_LE(fired, c.seconds / interval + 1.f) << weapon.Name();
        EXPECT_GE(fired, 0.8f * c.seconds / interval) << weapon.Name();
    }
}

TEST(Weapon, AReloadRefillsTheMagazineAndEndsWithItsAnimation) {
    RangeScene range(kRifle);
    kit::Weapon& rifle = Held(range);
    rifle.ammunitionCurrent = 3;
    range.character->TryReload();
    EXPECT_TRUE(range.character->IsReloading());
    range.Run(0.5f);
    // Half a second in, the count is unchanged: the rounds arrive partway through the reload, not
    // when it is asked for.
    EXPECT_EQ(rifle.GetAmmunitionCurrent(), 3);
    range.Run(2.f);
    EXPECT_EQ(rifle.GetAmmunitionCurrent(), 30);
    EXPECT_FALSE(range.character->IsReloading());
}

TEST(Weapon, ABoltActionWorksItsBoltAfterEveryShotAndCannotFireMeanwhile) {
    RangeScene range(kSniper);
    kit::Weapon& sniper = Held(range);
    range.character->HoldTrigger(0.f);
    range.Run(0.1f);
    EXPECT_TRUE(range.character->IsBolting());
    // This pull comes while the bolt is still being worked, so the count below must show one shot
    // gone, not two.
    range.character->HoldTrigger(0.f);
    range.Run(0.1f);
    EXPECT_EQ(sniper.GetAmmunitionCurrent(), 4);
    range.Run(1.5f);
    EXPECT_FALSE(range.character->IsBolting());
}

TEST(Weapon, TheLauncherReloadsItselfWhenEmpty) {
    RangeScene range(kLauncher);
    kit::Weapon& launcher = Held(range);
    range.character->HoldTrigger(0.f);
    // Short enough to catch the launcher empty. No reload is asked for, so the round present three
    // seconds later came from the launcher's own reload.
    range.Run(0.2f);
    EXPECT_EQ(launcher.GetAmmunitionCurrent(), 0);
    range.Run(3.f);
    EXPECT_EQ(launcher.GetAmmunitionCurrent(), 1);
}

// Records the events an animator raises on its object.
class EventLog : public engine::Component, public engine::AnimationEventListener {
public:
    void OnAnimationEvent(const std::string& name) override { events.push_back(name); }
    // In order of arrival with repeats kept, so a missing, doubled or swapped event fails the
    // comparison.
    std::vector<std::string> events;
};

// Plays each reload state directly, with no character or weapon, at frame lengths from 50 ms down
// to about 7 ms. Long frames can pass several events at once and must still raise each of them
// once and in order.
TEST(ArmsAnimations, ReloadEventsComeInOrderAtAnyFrameRate) {
    struct Case {
        const char* state;
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases{
        {"Reload",
         {"Set Active Magazine 0", "Set Active Magazine 1", "Fill Ammunition",
          "Animation Ended Reload"}},
        {"Reload Empty",
         {"Set Active Magazine 0", "Set Active Magazine 1", "Fill Ammunition", "Slide Back 0",
          "Animation Ended Reload"}},
    };
    for (const Case& c : cases)
        for (float fps : {20.f, 30.f, 60.f, 144.f}) {
            engine::Time::Reset();
            engine::Scene scene;
            engine::GameObject* arms = scene.CreateObject("Arms");
            auto* animator = arms->AddComponent<engine::Animator>(kit::BuildArmsController({}));
            // Has to sit on the animator's own object to receive its events.
            auto* log = arms->AddComponent<EventLog>();
            animator->Play(c.state, animator->GetLayerIndex(kit::kLayerActions));
            // Three seconds at any rate, 60 frames at 20 fps and 432 at 144, which has to outlast
            // the animation for its final event to appear.
            for (int i = 0; i < static_cast<int>(fps * 3.f); ++i) scene.Frame(1.f / fps);
            EXPECT_EQ(log->events, c.expected) << c.state << " at " << fps << " fps";
        }
}

TEST(WeaponTuning, ABrokenFileIsReportedWithTheRecordsReadBeforeIt) {
    struct Case {
        const char* text;
        std::size_t records;
        const char* error;
    };
    // Parsing stops at the first bad record and keeps those before it: the unknown shape at index
    // 1 leaves one record, while a fault at index 0 leaves none. Indexes in the messages start at
    // 0.
    for (const Case c : {
             Case{R"({"Weapons": [{"Name": "A"}, {"Name": "B", "Shape": "Pistol"}]})", 2, ""},
             Case{"not json", 0, "not a JSON object"},
             Case{R"({"Weapons": [{"Name": "A"}, {"Shape": "Banana"}]})", 1,
                  "weapon 1: no weapon shape"},
             Case{R"({"Weapons": [{"MagazineSize": 0}]})", 0, "weapon 0: ShotCount"},
             Case{R"({"Weapons": [{"Spread": "wide"}]})", 0, "weapon 0:"},
         }) {
        std::string error;
        const auto records = kit::WeaponTuning::Parse(c.text, error);
        EXPECT_EQ(records.size(), c.records) << c.text;
        // Compares only the beginning, so the message may go on with details not fixed here.
        EXPECT_TRUE(error.starts_with(c.error)) << c.text << ": " << error;
    }
}

TEST(WeaponTuning, TheShippedFileHoldsEveryShape) {
    // Must come before All(), which reads the shipped file; no RangeScene sets the root here.
    engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
    std::set<kit::WeaponShape> shapes;
    for (const auto& t : kit::WeaponTuning::All()) shapes.insert(t.shape);
    // The set drops repeated shapes, so several weapons may share one, but each shape needs at
    // least one weapon.
    EXPECT_EQ(shapes.size(), static_cast<std::size_t>(kit::kWeaponShapeCount));
}

}  // namespace
