/*
 * Puts a nextbot into a small arena built from JSON and checks how it picks and drops targets,
 * touches, hops, dies, sounds to a listener and frees itself when stuck. Load has to run before
 * level or bot is used: it sets the user's side, registers and instantiates the arena and fills
 * both pointers. StartRound then begins the countdown, and the chase tests run 10.5 seconds to get
 * past it. Other tests skip the round and drive the bot directly with calls such as SetTarget,
 * Jump or TryToTouchPlayer.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"
#include "game/match/Nextbot.h"
#include "game/match/StuckMonitor.h"
#include "game/player/Movement.h"
#include "game/player/Player.h"
#include "game/tools/AudioGroups.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

using engine::Vec3;

namespace {

// A flat 60 x 60 m field and, beyond a 10 m gap, an island that no path reaches. Two
// nextbots (one beside a nextbot user) appear at (0, 0, -10); humans near (0, 0, 10); the
// user at (0, 0, 20).
std::string ArenaMap(bool experimental) {
    // Both boxes are 1 m thick and centred at y = -0.5, so their tops lie at y = 0. The field ends
    // at z = 30 and the island spans z = 40 to 50, which makes the gap. The nextbots' zone has no
    // size, which pins their spawn to a single point that the hop test relies on.
    const nlohmann::json map = {
        {"boxes",
         {{{"p", {0, -0.5, 0}}, {"s", {60, 1, 60}}}, {{"p", {0, -0.5, 45}}, {"s", {10, 1, 10}}}}},
        {"areas", {{{"p", {0, 0.3, 0}}, {"s", {58, 1.2, 58}}, {"area", "Loot"}}}},
        {"level",
         {{"_nextbotsSpawnCount", 2},
          {"_experimentalHumanMoves", experimental},
          {"_nextbotsAgentType", 1}}},
        {"playersSpawnCenter", {0, 0, 0}},
        {"humansZone", {{"p", {0, 0.5, 10}}, {"s", {8, 1, 2}}}},
        {"nextbotsZone", {{"p", {0, 0, -10}}, {"s", {0, 0, 0}}}},
        {"playerSpawn", {{"p", {0, 0.05, 20}}}},
    };
    return map.dump();
}

// A participant that only counts what reaches it: the touch contract without a human's rules.
class CountingTarget : public engine::Component, public IPlayer {
public:
    CountingTarget() { _playerType = Configuration::PlayerType::Human; }
    int Touches = 0;
    engine::Transform& RootObject() override { return GetTransform(); }
    void Death() override {}
    // Each call counts once whatever its size, and no health is lost, so the target stays up to
    // reveal a second touch.
    void GetDamage(float, IPlayer*) override { ++Touches; }
    void PickUpLoot(Loot::Type) override {}
};

class NextbotArena : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    Level* level = nullptr;
    Nextbot* bot = nullptr;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 5), nullptr); }
    void Load(Configuration::PlayerType side, bool experimental = false) {
        MenuWindow::SelectedPlayer = side;
        // The builder below captures this text by value, so it does not depend on a local that
        // ends with Load.
        const std::string text = ArenaMap(experimental);
        // Kept out of "Maps", which holds exactly the shipped maps.
        engine::Resources::RegisterTemplate("Fixtures/Map_Arena", [text](engine::GameObject& root) {
            MapLoader::BuildMap(root, text, "Fixtures/Map_Arena.json");
        });
        Map::Instance()->ShowLobby(false);
        engine::Resources::Instantiate("Fixtures/Map_Arena", &Map::Instance()->GetGameObject());
        SwitchOffLoot();
        Frames(2);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        ASSERT_FALSE(level->Nextbots.empty());
        // Tests follow the first nextbot of the roster; a second one, where the user does not take
        // its place, roams the same field.
        bot = level->Nextbots[0].Get();
    }
    void Frames(int count) { RunFrames(scene, count); }
    void Seconds(float seconds) { RunSeconds(scene, seconds); }
    // Callers assert the result, so a condition that does not come true in time fails the test
    // there instead of at a later check.
    template <class F>
    bool RunUntil(F done, float seconds) {
        return RunFramesUntil(scene, done, seconds);
    }
    void StartRound() {
        SetGameStatus(Interface::StatusOfGame::Game);
        Window().StartGame();
    }
    static GameWindow& Window() {
        return *dynamic_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get());
    }
    // With a human user this leaves the user as the one living human to hunt. With a nextbot user
    // it leaves nobody.
    void KillComputerHumans() {
        for (auto& human : level->Humans) human->SetHealth(0.f);
    }
    // The position is written while the controller is off, so the controller resumes from the new
    // place. A player without a controller is simply moved.
    static void Place(IPlayer& player, Vec3 position) {
        auto* controller = player.RootObject().Owner().GetComponent<engine::CharacterController>();
        if (controller) controller->SetEnabled(false);
        player.RootObject().SetPosition(position);
        if (controller) controller->SetEnabled(true);
    }
    // Standing on a character controller (as humans do, noticed by triggers) or, `still`,
    // a plain capsule that only the touch's sphere finds.
    CountingTarget& AddCountingTarget(Vec3 position, bool still = false) {
        engine::GameObject* object = scene.CreateObject("Counting", &level->GetGameObject());
        object->SetTag("Human");
        object->GetTransform().SetPosition(position);
        if (still) {
            object->AddComponent<engine::CapsuleCollider>()->SetCenter({0.f, 0.9f, 0.f});
        } else {
            auto* body = object->AddComponent<engine::CharacterController>();
            // A height of 1.8 around a centre at 0.9 puts the capsule's feet at the object's own
            // position.
            body->SetHeight(1.8f);
            body->SetRadius(0.35f);
            body->SetCenter({0.f, 0.9f, 0.f});
        }
        return *object->AddComponent<CountingTarget>();
    }
};

TEST_F(NextbotArena, TargetChoicesFallOnAHumanUserAboutThirtyOneTimesInAHundred) {
    Load(Configuration::PlayerType::Human);
    const int draws = 3000;
    int onUser = 0;
    for (int i = 0; i < draws; ++i) {
        // Clearing the target makes each draw start from the same state, whatever the one before
        // it chose.
        bot->SetTarget(nullptr);
        bot->ChooseTarget();
        if (bot->Target() == Player::Instance()) ++onUser;
    }
    // 31 in 100 outright, and the user's own share (1 of 15) of the rest.
    const double expected = 0.31 + 0.69 / 15.0;
    // The expected share is 0.31 + 0.046 = 0.356. Over 3000 draws its standard error is about
    // 0.0087, so the tolerance of 0.03 spans more than three of them.
    EXPECT_NEAR(static_cast<double>(onUser) / draws, expected, 0.03);
}

TEST_F(NextbotArena, WithNoLivingHumanANextbotUserLeavesTheNextbotWandering) {
    Load(Configuration::PlayerType::Nextbot);
    KillComputerHumans();
    SetGameStatus(Interface::StatusOfGame::Game);  // no clock to end it
    Seconds(6.f);
    const Vec3 start = bot->GetTransform().Position();
    Seconds(10.f);
    EXPECT_EQ(bot->Target(), nullptr);
    EXPECT_EQ(bot->Phase(), "wandering");
    // A bot that merely idled would also have no target; the net distance between the 6th and the
    // 16th second shows that it walks.
    EXPECT_GT(glm::distance(bot->GetTransform().Position(), start), 3.f);
}

TEST_F(NextbotArena, HoldsStillDuringTheCountdownAndMovesAfterIt) {
    Load(Configuration::PlayerType::Nextbot);
    StartRound();
    const Vec3 start = bot->GetTransform().Position();
    // The first check falls 9.5 s into the countdown and the second at 12.5 s, after its end. Both
    // measure from the same start.
    Seconds(9.5f);
    EXPECT_TRUE(Window().StartTimerActive());
    EXPECT_LT(glm::distance(bot->GetTransform().Position(), start), 0.3f);
    Seconds(3.f);
    EXPECT_GT(glm::distance(bot->GetTransform().Position(), start), 1.f);
}

// One row of the chase table: where the user is held, whether the arena turns experimental moves
// on, and whether the bot should still have its target one frame after choosing it.
struct ChaseCase {
    const char* name;
    Vec3 userAt;
    bool experimental;
    bool keepsTarget;
};

class NextbotChase : public NextbotArena, public ::testing::WithParamInterface<ChaseCase> {};

TEST_P(NextbotChase, KeepsOrDropsTheTargetOnTheNextChaseFrame) {
    const ChaseCase& c = GetParam();
    Load(Configuration::PlayerType::Human, c.experimental);
    KillComputerHumans();
    Player& user = *Player::Instance();
    Place(user, c.userAt);
    // The user stays where it is put, high up as on a jetpack's hover.
    user.GetComponent<Movement>()->SetEnabled(false);
    StartRound();
    Seconds(10.5f);
    // RunUntil stops once the user has become the target, and the single frame after it gives the
    // chase one chance to drop the choice. Running longer could hide a drop, since the bot may
    // pick the user again.
    ASSERT_TRUE(RunUntil([&] { return bot->Target() == &user; }, 5.f));
    Frames(1);
    EXPECT_EQ(bot->Target() == &user, c.keepsTarget);
}

// The field rows and the six-metre rows come in pairs that differ only in the experimental flag:
// it leaves the first pair alone and flips the answer of the second. The island row uses z = 45,
// the island's centre, and is dropped with the flag off.
INSTANTIATE_TEST_SUITE_P(
    Targets, NextbotChase,
    ::testing::Values(
        ChaseCase{"OnTheFieldIsKept", {8.f, 0.05f, 5.f}, false, true},
        ChaseCase{"OnTheFieldIsKeptWithExperimentalMoves", {8.f, 0.05f, 5.f}, true, true},
        ChaseCase{"OnTheUnreachableIslandIsDropped", {0.f, 0.05f, 45.f}, false, false},
        ChaseCase{"SixMetresUpIsKeptWithoutExperimentalMoves", {8.f, 6.f, 5.f}, false, true},
        ChaseCase{"SixMetresUpIsDroppedWithExperimentalMoves", {8.f, 6.f, 5.f}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(NextbotArena, AHumanEnteringTheTriggerDuringAChaseBecomesTheTargetAtOnce) {
    Load(Configuration::PlayerType::Human);
    KillComputerHumans();
    Player& user = *Player::Instance();
    // About 40 m from the nextbots' spawn, so the chase is still under way when the passer
    // appears.
    Place(user, {20.f, 0.05f, 25.f});
    StartRound();
    Seconds(10.5f);
    ASSERT_TRUE(RunUntil([&] { return bot->Target() == &user && bot->Phase() == "chasing"; }, 5.f));
    // The passer stands on a character controller because the trigger has to notice it. A `still`
    // target would go unseen here.
    CountingTarget& passer =
        AddCountingTarget(bot->GetTransform().Position() + Vec3(0.6f, 0.05f, 0.f));
    Frames(2);
    EXPECT_EQ(bot->Target(), &passer);
}

// The user playing a nextbot hunts beside the computer ones: brushing past one makes it no
// target, and it is never caught by its own side.
TEST_F(NextbotArena, AUserPlayingANextbotBrushingPastOneIsNotCaught) {
    Load(Configuration::PlayerType::Nextbot);
    KillComputerHumans();
    Player& user = *Player::Instance();
    StartRound();
    Seconds(10.5f);
    // The same offset as the passer's in the trigger test above, so the different outcome comes
    // from the user's side and not from the distance.
    Place(user, bot->GetTransform().Position() + Vec3(0.6f, 0.05f, 0.f));
    Frames(2);
    EXPECT_NE(bot->Target(), &user);
    Seconds(2.f);
    EXPECT_FALSE(user.IsDead());
}

// A moment after Jump and the total number of touches expected by then.
struct HopCase {
    float seconds;
    int touches;
};

class NextbotHop : public NextbotArena, public ::testing::WithParamInterface<HopCase> {};

TEST_P(NextbotHop, TriesOneTouchOnceItIsHalfwayUp) {
    Load(Configuration::PlayerType::Nextbot);
    CountingTarget& target =
        AddCountingTarget(bot->GetTransform().Position() + Vec3(1.2f, 0.f, 0.f));
    // The target is handed over and the round is not started, so the result does not depend on
    // whom the bot would choose or how far it would walk.
    bot->SetTarget(&target);
    bot->Jump();
    Seconds(GetParam().seconds);
    EXPECT_EQ(target.Touches, GetParam().touches);
}

// No touch at 0.4 s and one at 0.6 s place the attempt near the middle of the hop. Still one at
// 1.5 s shows that it is not repeated on the way down or after landing.
INSTANTIATE_TEST_SUITE_P(Hop, NextbotHop,
                         ::testing::Values(HopCase{0.4f, 0}, HopCase{0.6f, 1}, HopCase{1.5f, 1}),
                         [](const auto& info) {
                             // Parameter names may hold only letters, digits and underscores, so
                             // 0.6 s is written as After6TenthsOfASecond.
                             return "After" +
                                    std::to_string(static_cast<int>(info.param.seconds * 10)) +
                                    "TenthsOfASecond";
                         });

TEST_F(NextbotArena, AHopLandsThePictureBackAtItsRestingHeight) {
    Load(Configuration::PlayerType::Nextbot);
    engine::Transform& picture = bot->GetGameObject().Find("Body/Preview")->GetTransform();
    bot->Jump();
    Seconds(0.5f);
    // Half a second in, the picture is near the top: its resting 1.31 plus a rise of 1.55 gives
    // 2.86.
    EXPECT_NEAR(picture.LocalPosition().y, 1.31f + 1.55f, 0.1f);
    // Multiplying by (1, 0, 1) drops the height, so this compares the ground position with the
    // spawn point: the hop lifts the bot without carrying it away.
    EXPECT_LT(glm::distance(bot->GetTransform().Position() * Vec3(1, 0, 1), Vec3(0.f, 0.f, -10.f)),
              0.5f);
    Seconds(0.7f);
    // Compared exactly, without a tolerance: landing has to restore the resting position itself,
    // or small errors would add up over many hops.
    EXPECT_EQ(picture.LocalPosition(), Vec3(0.f, 1.31f, 0.f));
    EXPECT_FALSE(bot->Hopping());
}

TEST_F(NextbotArena, DamageAndPickupsNeverChangeANextbot) {
    Load(Configuration::PlayerType::Nextbot);
    Human& attacker = *level->Humans[0];
    // The sizes run from nothing through exactly full health, 100, to ten times that. The call
    // after the loop covers damage without an attacker.
    for (const float size : {0.f, 50.f, 100.f, 1000.f}) bot->GetDamage(size, &attacker);
    bot->GetDamage(1000.f, nullptr);
    for (const auto type : {Loot::Type::Jump, Loot::Type::Weapon_1}) bot->PickUpLoot(type);
    EXPECT_EQ(bot->Health(), 100.f);
    EXPECT_FALSE(bot->IsDead());
    EXPECT_EQ(bot->PlayerType(), Configuration::PlayerType::Nextbot);
    EXPECT_TRUE(bot->GetGameObject().ActiveSelf());
}

TEST_F(NextbotArena, DeathHidesTheNextbotAndTheLevelsRespawnSetsItGoingAgain) {
    Load(Configuration::PlayerType::Nextbot);
    bot->Death();
    EXPECT_FALSE(bot->GetGameObject().ActiveSelf());
    EXPECT_FALSE(bot->IsTaskRunning("Wander"));
    // Death was called directly, so the test asks the level for the respawn itself and then waits
    // out the configured delay plus a small margin.
    level->RespawnNextbot(*bot);
    Seconds(Configuration::Data()->NextbotRespawnTime() + 0.1f);
    EXPECT_TRUE(bot->GetGameObject().ActiveSelf());
    // Death stopped the bot's work, so becoming visible is not enough: without these tasks it
    // would come back but stand idle.
    for (const char* task : {"Wander", "HopCheck", "Fighting", "SpeedVariation"})
        EXPECT_TRUE(bot->IsTaskRunning(task)) << task;
    EXPECT_EQ(bot->Health(), 100.f);
}

TEST_F(NextbotArena, ATouchedHumanUserDiesAndCreditsTheNextbot) {
    Load(Configuration::PlayerType::Human);
    Player& user = *Player::Instance();
    Place(user, bot->GetTransform().Position() + Vec3(0.5f, 0.05f, 0.f));
    Frames(1);
    // The user's protection has to be ended by hand, or the touch would not kill. The target is
    // set as well, because a touch passes over a human who is not the target.
    user.EndInvulnerability();
    bot->SetTarget(&user);
    EXPECT_TRUE(bot->TryToTouchPlayer());
    EXPECT_TRUE(user.IsDead());
    EXPECT_EQ(bot->PlayerInfo()->Score, 1);
    EXPECT_EQ(bot->KillTimes().size(), 1u);
}

TEST_F(NextbotArena, ATouchSkipsAHumanWhoIsNotTheTarget) {
    Load(Configuration::PlayerType::Nextbot);
    // The plain capsule matters: on a character controller the bystander could set off the trigger
    // and become the target, and the touch would then be right to land.
    CountingTarget& bystander =
        AddCountingTarget(bot->GetTransform().Position() + Vec3(0.5f, 0.f, 0.f), true);
    Frames(1);
    EXPECT_FALSE(bot->TryToTouchPlayer());
    EXPECT_EQ(bystander.Touches, 0);
}

TEST_F(NextbotArena, ItsLoopPausesBeyondTheListenersHearingAndResumesWithinIt) {
    Load(Configuration::PlayerType::Nextbot);
    // The user's camera hears the match.
    engine::GameObject* ears = &Player::Instance()->MainCamera()->GetGameObject();
    const auto* sound = bot->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    const Vec3 at = bot->GetTransform().Position();
    // The order near, out of range, near again makes the last row test resuming and not a first
    // start. Checking IsPaused as well tells a paused loop from one that has stopped.
    for (const auto& [distance, playing] :
         {std::pair{10.f, true}, {sound->MaxDistance() + 5.f, false}, {20.f, true}}) {
        ears->GetTransform().SetPosition(at + Vec3(distance, 0.f, 0.f));
        Frames(2);
        EXPECT_EQ(sound->IsPlaying(), playing) << distance << " m away";
        EXPECT_EQ(sound->IsPaused(), !playing) << distance << " m away";
    }
}

TEST_F(NextbotArena, ItsLoopGrowsLouderAndPansTowardsItsSideAsTheListenerClosesIn) {
    Load(Configuration::PlayerType::Nextbot);
    engine::GameObject* ears = scene.CreateObject("Ears");
    ears->AddComponent<engine::AudioListener>();
    const auto* sound = bot->GetComponent<engine::AudioSource>();
    ASSERT_NE(sound, nullptr);
    const auto& mixer = scene.GetSystem<engine::AudioSystem>()->Mixer();
    const Vec3 at = bot->GetTransform().Position();
    // Starting from zero means the loop must already be audible at 40 m. Each step closer must
    // then be strictly louder than the last.
    float quieter = 0.f;
    // The listener looks along +Z: a bot at smaller x than the ears is on their left.
    for (const float distance : {40.f, 25.f, 12.f, 6.f, 2.f}) {
        ears->GetTransform().SetPosition(at + Vec3(distance, 0.f, 0.f));
        Frames(2);
        const float gain = mixer.Gain(sound->MainVoice());
        EXPECT_GT(gain, quieter) << distance << " m away";
        EXPECT_LT(mixer.Pan(sound->MainVoice()), -0.9f) << distance << " m away";
        quieter = gain;
    }
    EXPECT_NEAR(quieter, 1.f, 1e-3f);  // within its near distance: full volume
}

TEST_F(NextbotArena, TheNextbotLoopsVolumeTurnsTheLoopDownAndNothingElse) {
    Load(Configuration::PlayerType::Nextbot);
    engine::GameObject* ears = scene.CreateObject("Ears");
    ears->AddComponent<engine::AudioListener>();
    ears->GetTransform().SetPosition(bot->GetTransform().Position() + Vec3(0.f, 0.f, 8.f));
    auto* audio = scene.GetSystem<engine::AudioSystem>();
    engine::GameObject* other = scene.CreateObject("Radio");
    auto* radio = other->AddComponent<engine::AudioSource>();
    // The radio plays the same clip but is given no group here, so a change in its gain would show
    // that the volume reached beyond the nextbot loops.
    radio->SetClip(bot->GetComponent<engine::AudioSource>()->Clip());
    radio->Play();
    Frames(2);
    const auto* loop = bot->GetComponent<engine::AudioSource>();
    // Distance may already have lowered the loop at 8 m, so its gain is recorded first and the
    // check is for a quarter of that, not for 0.25 itself.
    const float loud = audio->Mixer().Gain(loop->MainVoice());
    audio->SetGroupVolume(AudioGroups::kNextbotLoops, 0.25f);
    Frames(2);
    EXPECT_NEAR(audio->Mixer().Gain(loop->MainVoice()), loud * 0.25f, 1e-4f);
    EXPECT_NEAR(audio->Mixer().Gain(radio->MainVoice()), 1.f, 1e-4f);
}

// The stuck monitor: an agent told to go somewhere that cannot move at all.
class NextbotStuck : public NextbotArena {
protected:
    StuckMonitor* monitor = nullptr;
    Vec3 start{0.f};

    // Tasks stop first, so none of them can hand the agent a new speed or goal. Zero speed with a
    // reachable destination is then what the monitor sees as stuck: a way to go and no progress
    // along it.
    void Pin() {
        Load(Configuration::PlayerType::Nextbot);
        monitor = bot->GetComponent<StuckMonitor>();
        ASSERT_NE(monitor, nullptr);
        bot->StopAllTasks();
        bot->Agent()->SetSpeed(0.f);
        ASSERT_TRUE(bot->Agent()->SetDestination({20.f, 0.f, 20.f}));
        start = bot->GetTransform().Position();
    }
};

TEST_F(NextbotStuck, HopsThenBacksOffThenWarpsAnAgentThatCannotMove) {
    Pin();
    // Traced from the pin: nothing at 2.5 s, the hop by 3.1 s, backing off by 4.1 s, and more than
    // a metre of displacement by about 7.1 s at the latest.
    Seconds(2.5f);
    EXPECT_FALSE(monitor->Recovering());
    EXPECT_EQ(monitor->Recoveries(), 0);
    Seconds(0.6f);
    EXPECT_EQ(monitor->Step(), "hop");
    EXPECT_TRUE(bot->Hopping());
    EXPECT_EQ(monitor->Recoveries(), 1);
    Seconds(1.f);
    EXPECT_EQ(monitor->Step(), "back off");
    EXPECT_TRUE(monitor->BackingOff());
    ASSERT_TRUE(
        RunUntil([&] { return glm::distance(bot->GetTransform().Position(), start) > 1.f; }, 3.f));
    EXPECT_FALSE(monitor->Recovering());
    // The hop, the back-off and the warp are steps of one recovery, so the count does not rise
    // with each step.
    EXPECT_EQ(monitor->Recoveries(), 1);
    EXPECT_LT(monitor->LongestStuckSeconds(), 7.f);
}

TEST_F(NextbotStuck, AnAgentThatMovesIsNeverRecovered) {
    Pin();
    // At 3 m/s the agent covers at most 18 m in 6 s, about half of the 36 m to its goal, so it is
    // under way for the whole test.
    bot->Agent()->SetSpeed(3.f);
    Seconds(6.f);
    EXPECT_EQ(monitor->Recoveries(), 0);
    EXPECT_GT(glm::distance(bot->GetTransform().Position(), start), 5.f);
}

TEST_F(NextbotStuck, AnAgentWithNowhereToGoIsNotStuck) {
    Pin();
    // The agent stands just as still as before, but without a path that is no failure. Five
    // seconds is longer than the pinned agent needed to start a recovery.
    bot->Agent()->ResetPath();
    Seconds(5.f);
    EXPECT_EQ(monitor->StuckSeconds(), 0.f);
    EXPECT_EQ(monitor->Recoveries(), 0);
}

}  // namespace
