/*
 * Runs human characters in a real level frame by frame and checks wandering, fleeing, weapons,
 * flight, damage and death. A test usually starts the round, keeps one human active and places a
 * dummy nextbot at a chosen distance, then lets time pass and reads the human's phase, target or
 * body. The round has to be started first, since humans stay idle and take no damage before it.
 * Kills are followed further, into the killer's score and the user's saved totals.
 */
#include "engine/physics/Rigidbody.h"
#include "game/data/Saves.h"
#include "game/match/HumanRebornTrigger.h"
#include "game/match/SimpleWeapon.h"
#include "game/tools/Actions.h"
#include "game/ui/menu/QuestsWindow.h"
#include "tests/game/match/HumanTestsFixture.h"

namespace {

using engine::Vec3;

class HumanTest : public HumanWorld {
protected:
    // The human alone at its spot: the others are put away.
    Human& Lone() {
        for (std::size_t i = 1; i < level->Humans.size(); ++i)
            level->Humans[i]->GetGameObject().SetActive(false);
        return FirstHuman();
    }
    // The offset is along x only, so the distance to the human is exactly the number given and
    // directions in the tests are easy to follow.
    Vec3 Beside(const Human& human, float distance) const {
        return human.GetTransform().Position() + Vec3(distance, 0.f, 0.f);
    }
};

TEST_F(HumanTest, WandersAtItsWalkingPaceOnceTheGameIsOn) {
    Human& human = Lone();
    const Vec3 start = human.GetTransform().Position();
    // Two seconds pass before the round starts, to show that waiting alone does not set the human
    // moving.
    Run(2.f);
    EXPECT_STREQ(human.Phase(), "idle");  // nothing before the game status is Game
    StartRound();
    Run(3.f);
    EXPECT_STREQ(human.Phase(), "wander");
    EXPECT_NE(human.Path().status, engine::NavPathStatus::Invalid);
    EXPECT_GT(glm::distance(human.GetTransform().Position(), start), 1.f);
}

struct FleeCase {
    float distance;
    bool flees;
};

class HumanFleeTest : public HumanTest, public ::testing::WithParamInterface<FleeCase> {};

TEST_P(HumanFleeTest, RunsFromANextbotOnlyWithinTheEightUnitSearch) {
    StartRound();
    Human& human = Lone();
    TargetDummy& dummy = Dummy(Beside(human, GetParam().distance));
    dummy.GetGameObject().SetActive(true);
    // Keep the dummy at its distance while the human moves.
    for (int frame = 0; frame < 90; ++frame) {
        // Both move otherwise: a fleeing human would soon leave the search range and the result
        // would depend on its speed. Placing the dummy again before each frame keeps the case at
        // its distance.
        dummy.GetTransform().SetPosition(Beside(human, GetParam().distance));
        Run(HumanWorld::kFrame);
    }
    EXPECT_EQ(human.TargetNextbot() != nullptr, GetParam().flees);
    EXPECT_STREQ(human.Phase(), GetParam().flees ? "flee" : "wander");
    if (GetParam().flees) {
        EXPECT_FLOAT_EQ(human.MoveSpeed(), Configuration::Data()->HumanRunSpeed());
    }
}

// 7.5 and 8.5 sit on either side of the eight-unit limit; 5 and 12 are clear cases.
INSTANTIATE_TEST_SUITE_P(Human, HumanFleeTest,
                         ::testing::Values(FleeCase{5.f, true}, FleeCase{7.5f, true},
                                           FleeCase{8.5f, false}, FleeCase{12.f, false}));

TEST_F(HumanTest, StopsFleeingOnceTheNextbotIsLeftFarBehind) {
    StartRound();
    Human& human = Lone();
    TargetDummy& dummy = Dummy(Beside(human, 4.f));
    // The human must have noticed the dummy first, otherwise losing the target would prove
    // nothing.
    Run(1.f);
    ASSERT_NE(human.TargetNextbot(), nullptr);
    dummy.GetTransform().SetPosition(Beside(human, 14.f));
    Run(1.f);
    EXPECT_EQ(human.TargetNextbot(), nullptr);
    EXPECT_FALSE(human.RunAway());
    // The target is dropped first and the phase is checked a second later, which leaves the human
    // time to go back to wandering.
    Run(1.f);
    EXPECT_STREQ(human.Phase(), "wander");
}

TEST_F(HumanTest, PickingUpTheHeldWeaponAddsRoundsAndAnotherReplacesIt) {
    Human& human = FirstHuman();
    const int rounds = Configuration::Data()->WeaponBulletsCount();
    human.PickUpLoot(Loot::Type::Weapon_3);
    ASSERT_NE(human.CurrentWeapon(), nullptr);
    // The same type again keeps the weapon and adds a full load, so the count is twice the
    // configured rounds.
    human.PickUpLoot(Loot::Type::Weapon_3);
    EXPECT_EQ(human.CurrentWeapon()->WeaponType(), Loot::Type::Weapon_3);
    EXPECT_EQ(human.CurrentWeapon()->BulletsCount(), 2 * rounds);
    // The pointer is kept across the swap because the replaced weapon is not destroyed: it is
    // emptied and switched off, and can still be read below.
    SimpleWeapon* old = human.CurrentWeapon();
    human.PickUpLoot(Loot::Type::Weapon_2);
    EXPECT_EQ(human.CurrentWeapon()->WeaponType(), Loot::Type::Weapon_2);
    EXPECT_EQ(human.CurrentWeapon()->BulletsCount(), rounds);
    EXPECT_EQ(old->BulletsCount(), 0);
    EXPECT_FALSE(old->GetGameObject().ActiveSelf());
    human.PickUpLoot(Loot::Type::Coin);  // not the human's business
    EXPECT_EQ(human.CurrentWeapon()->WeaponType(), Loot::Type::Weapon_2);
}

struct ArmedCase {
    const char* name;
    Loot::Type pickup;
    bool shoots;
};

class HumanArmedTest : public HumanTest, public ::testing::WithParamInterface<ArmedCase> {};

TEST_P(HumanArmedTest, AimsAndFiresOnlyWithAWeaponAndANextbotInReach) {
    StartRound();
    Human& human = Lone();
    human.PickUpLoot(GetParam().pickup);
    TargetDummy& dummy = Dummy(Beside(human, 5.f));
    bool aimed = false;
    for (float t = 0.f; t < 4.f; t += kFrame) {
        dummy.GetTransform().SetPosition(Beside(human, 5.f));
        Run(kFrame);
        // Remembers aiming in any frame, since the human may have stopped again by the time the
        // loop ends.
        aimed = aimed || human.Shooting();
    }
    EXPECT_EQ(aimed, GetParam().shoots);
    EXPECT_EQ(dummy.Hits > 0, GetParam().shoots);
    if (GetParam().shoots) {
        EXPECT_EQ(dummy.LastFrom, &human);
    }
}

// The unarmed case picks up Jump, which is loot but no weapon, so it goes through the same call as
// the others and still leaves the human unable to fire.
INSTANTIATE_TEST_SUITE_P(Human, HumanArmedTest,
                         ::testing::Values(ArmedCase{"Pistol", Loot::Type::Weapon_1, true},
                                           ArmedCase{"Rocket", Loot::Type::Weapon_2, true},
                                           ArmedCase{"Unarmed", Loot::Type::Jump, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HumanTest, AJetpackLiftsTheHumanUntilItsFlightTimeRunsOut) {
    StartRound();
    Human& human = Lone();
    human.PickUpLoot(Loot::Type::Jump);
    EXPECT_FLOAT_EQ(human.JumpTime(), Configuration::Data()->JumpTime());
    float highest = human.GetTransform().Position().y;
    bool flew = false;
    // Flight starts when the human decides, so the loop watches up to 20 seconds and keeps both
    // the fact of flying and the greatest height, as the human may be down again at the end.
    for (float t = 0.f; t < 20.f; t += kFrame) {
        Run(kFrame);
        flew = flew || human.JumpActive();
        highest = std::max(highest, human.GetTransform().Position().y);
    }
    EXPECT_TRUE(flew);
    EXPECT_GT(highest, 5.f);
    EXPECT_LT(human.JumpTime(), Configuration::Data()->JumpTime());
}

TEST_F(HumanTest, DamageIsIgnoredWhileTheRoundClockIsNotRunning) {
    Human& human = FirstHuman();
    SetGameStatus(Interface::StatusOfGame::Game);  // countdown not yet over
    // 500 is five times the full health, so a hit that got through would kill and could not be
    // missed.
    human.GetDamage(500.f, nullptr);
    EXPECT_FLOAT_EQ(human.Health(), 100.f);
    StartRound();
    human.GetDamage(30.f, nullptr);
    EXPECT_FLOAT_EQ(human.Health(), 70.f);
    // Damage stops again as soon as the round is over, so the 70 left from the hit in between must
    // stay.
    SetGameStatus(Interface::StatusOfGame::RoundEnd);
    human.GetDamage(500.f, nullptr);
    EXPECT_FLOAT_EQ(human.Health(), 70.f);
}

TEST_F(HumanTest, AFallOutDeathGivesNoCreditAndNoPush) {
    StartRound();
    Human& human = Lone();
    const Vec3 where = human.GetTransform().Position();
    // A null attacker stands for a death that nobody caused.
    human.GetDamage(1000.f, nullptr);
    ASSERT_TRUE(human.IsDead());
    EXPECT_TRUE(human.BodyRagdoll()->IsActive());
    EXPECT_TRUE(human.HelpMessage()->ActiveSelf());
    EXPECT_TRUE(human.RebornTrigger()->CanReborn());
    Run(1.5f);
    const Vec3 hips = human.BodyRagdoll()->Hips()->Position();
    // Heights are set to 0 on both sides, so the body's drop to the ground does not count and only
    // a sideways push would.
    EXPECT_LT(glm::distance(Vec3(hips.x, 0.f, hips.z), Vec3(where.x, 0.f, where.z)), 1.5f);
    EXPECT_EQ(Saves::PlayerScore(), 0);
    // The dead human is put on the level's list of objects to destroy.
    EXPECT_NE(std::find(level->ObjectsToDestroy.begin(), level->ObjectsToDestroy.end(),
                        &human.GetGameObject()),
              level->ObjectsToDestroy.end());
}

TEST_F(HumanTest, AHumanKilledCreditsItsKillerAndIsPushedAwayFromIt) {
    StartRound();
    Human& human = Lone();
    const Vec3 where = human.GetTransform().Position();
    // The killer stands 3 units away towards negative x, so a push away from it must carry the
    // body towards positive x. That is why the check below looks at x alone.
    TargetDummy& killer = Dummy(where - Vec3(3.f, 0.f, 0.f));
    killer.GetGameObject().SetActive(true);
    human.GetDamage(1000.f, &killer);
    EXPECT_EQ(killer.PlayerInfo()->Score, 1);
    Run(0.5f);
    EXPECT_GT(human.BodyRagdoll()->Hips()->Position().x, where.x + 1.f);
    EXPECT_EQ(Saves::PlayerScore(), 0);  // the user killed nobody
}

TEST_F(HumanTest, AHumanKilledByTheUsersNextbotCountsForTheUser) {
    StartRound();
    Human& human = Lone();
    Player* user = Player::Instance();
    ASSERT_NE(user, nullptr);
    // The user has to play as a nextbot here, as the kill is counted under the nextbot total.
    user->SetPlayerType(Configuration::PlayerType::Nextbot);
    int quests = 0;
    // The callback is shared by the whole process and holds a reference to the local counter, so
    // it is taken off right after the kill. It counts Kill tasks and adds 0 for other types.
    Actions::Quests::OnTaskComplete = [&quests](QuestsWindow::QuestType type, std::any) {
        quests += type == QuestsWindow::QuestType::Kill;
    };
    human.GetDamage(1000.f, user);
    Actions::Quests::OnTaskComplete = nullptr;
    // One kill is recorded in four places: the saved score, the nextbot total (by the formula's
    // amount), the quest callback and the user's score in this match.
    EXPECT_EQ(Saves::PlayerScore(), 1);
    EXPECT_EQ(Saves::PlayerNextbotKills(), Configuration::Formulas::GetKillExperience());
    EXPECT_EQ(quests, 1);
    EXPECT_EQ(user->PlayerInfo()->Score, 1);
}

}  // namespace
