/*
 * Checks how a user brings a dead human back by standing next to the body, and what interrupts
 * that. SetUp starts the round and kills the first human, so each test opens with a body on the
 * ground. The tests then move the user to or from it, let time run and read the trigger's progress
 * and the human's state.
 */
#include "game/data/Saves.h"
#include "game/match/HumanRebornTrigger.h"
#include "tests/game/match/HumanTestsFixture.h"

namespace {

using engine::Vec3;

class RescueTest : public HumanWorld {
protected:
    Human* human = nullptr;
    Player* user = nullptr;

    void SetUp() override {
        HumanWorld::SetUp();
        StartRound();
        human = &FirstHuman();
        user = Player::Instance();
        ASSERT_NE(user, nullptr);
        Kill();
    }
    void Kill() {
        human->GetDamage(1000.f, nullptr);
        ASSERT_TRUE(human->IsDead());
        Run(1.f);  // the body settles
    }
    void MoveUser(Vec3 position) {
        auto* controller = user->GetComponent<engine::CharacterController>();
        controller->SetEnabled(false);
        user->GetTransform().SetPosition(position);
        controller->SetEnabled(true);
    }
    void StandByTheBody() {
        // The hips are read at each call, since the body need not lie where the human stood.
        MoveUser(human->BodyRagdoll()->Hips()->Position() + Vec3(0.6f, 0.f, 0.f));
    }
    void WalkAway() { MoveUser(human->BodyRagdoll()->Hips()->Position() + Vec3(12.f, 0.f, 0.f)); }
    HumanRebornTrigger& Trigger() { return *human->RebornTrigger(); }
};

TEST_F(RescueTest, FourSecondsByTheBodyBringTheHumanBackAndPayFive) {
    // The balance is read beforehand because the reward is checked as a difference.
    const int coins = Saves::Coins();
    StandByTheBody();
    Run(2.f);
    EXPECT_TRUE(Trigger().RebornStarted());
    EXPECT_GT(Trigger().RebornProgress(), 0.3f);
    Run(2.5f);
    EXPECT_FALSE(human->IsDead());
    EXPECT_FLOAT_EQ(human->Health(), 100.f);
    EXPECT_FALSE(human->BodyRagdoll()->IsActive());
    EXPECT_FALSE(human->HelpMessage()->ActiveSelf());
    EXPECT_FALSE(Trigger().CanReborn());
    EXPECT_FLOAT_EQ(Trigger().RebornProgress(), 0.f);
    EXPECT_EQ(Saves::Coins(), coins + 5);
}

TEST_F(RescueTest, LeavingAfterNearlyFourSecondsRescuesNobodyAndStartsOverOnReturn) {
    StandByTheBody();
    Run(3.9f);
    WalkAway();
    Run(0.2f);
    EXPECT_FALSE(Trigger().RebornStarted());
    EXPECT_FLOAT_EQ(Trigger().RebornProgress(), 0.f);
    EXPECT_TRUE(human->IsDead());
    StandByTheBody();
    Run(3.f);
    EXPECT_TRUE(human->IsDead());
    // Three of four seconds is 0.75. Had the first 3.9 s been kept, the human would already be up.
    EXPECT_LT(Trigger().RebornProgress(), 0.8f);
}

TEST_F(RescueTest, TheUsersDeathEndsTheRescue) {
    StandByTheBody();
    Run(2.f);
    // The user stays beside the body for 5 s in all, so only the death can have stopped the
    // rescue.
    user->SetHealth(0.f);
    Run(3.f);
    EXPECT_TRUE(human->IsDead());
    EXPECT_FALSE(Trigger().RebornStarted());
}

TEST_F(RescueTest, AUserPlayingANextbotStartsNothing) {
    user->SetPlayerType(Configuration::PlayerType::Nextbot);
    StandByTheBody();
    Run(5.f);
    EXPECT_FALSE(Trigger().RebornStarted());
    EXPECT_TRUE(human->IsDead());
}

TEST_F(RescueTest, AHumanRescuedAndKilledAgainCanBeRescuedAgain) {
    StandByTheBody();
    Run(4.5f);
    ASSERT_FALSE(human->IsDead());
    // The user leaves before the second death, so the new rescue begins with a fresh approach to
    // the body.
    WalkAway();
    Run(0.5f);
    Kill();
    EXPECT_TRUE(Trigger().CanReborn());
    StandByTheBody();
    Run(4.5f);
    EXPECT_FALSE(human->IsDead());
}

TEST_F(RescueTest, TheZoneOfALivingHumanIsOff) {
    StandByTheBody();
    Run(4.5f);
    ASSERT_FALSE(human->IsDead());
    // The user has not moved since the rescue and stays longer than a full one takes.
    Run(5.f);
    EXPECT_FALSE(Trigger().RebornStarted());
}

}  // namespace
