/*
 * Plays rounds on the sandbox map and checks what the game window shows and when it ends them.
 * Load brings the scene to the start of a round, then tests move time on in steps of a sixtieth of
 * a second and read the timers, counters and game status. Nextbots are removed at the start, so a
 * round ends only through its clock or through what a test does. The later tests measure the
 * controls' rectangles on several screen sizes, which they set through the shared Screen and put
 * back at the end.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Screen.h"
#include "engine/ui/RectTransform.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystick.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

using Status = Interface::StatusOfGame;

// The shipped sandbox map with its roster, but no nextbot: nothing ends a round early
// unless a test does it.
class GameWindowRound : public ::testing::Test {
protected:
    // Comes before the scene so that it is in place while the scene is built and is still there
    // while the scene is torn down.
    CleanInstall install;
    engine::Scene scene;
    Level* level = nullptr;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 3), nullptr); }
    // The order matters: the side is picked before the map loads, a frame passes before the level
    // is read, and the nextbots are gone before the status becomes Game and the countdown starts.
    void Load(Configuration::PlayerType side) {
        MenuWindow::SelectedPlayer = side;
        Map::Instance()->ShowLobby(false);
        Map::Instance()->LoadMap(Configuration::MapType::Sandbox);
        Frames(1);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        for (auto& bot : level->Nextbots) engine::Destroy(&bot->GetGameObject());
        // Destroyed objects leave the scene during the next frame, so one runs before the round
        // begins.
        Frames(1);
        SetGameStatus(Status::Game);
        Window().StartGame();
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.f / 60.f);
    }
    // Adding a half before the cast rounds to the nearest frame, so a product just under a whole
    // number does not lose one; 15.5 seconds become 930 frames.
    void Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.f + 0.5f)); }
    static GameWindow& Window() {
        return *dynamic_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get());
    }
    static Status GameStatus() { return CurrentGameStatus(); }
};

TEST_F(GameWindowRound, IsRegisteredAsTheGameWindow) {
    EXPECT_NE(dynamic_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get()), nullptr);
}

// One moment after the start of a round. Only one of the two timers shows at a time, and the text
// of the hidden one is left empty and not compared.
struct ClockCase {
    float seconds;
    bool countdown;
    bool clock;
    const char* countdownText;
    const char* clockText;
};

class GameWindowClock : public GameWindowRound, public ::testing::WithParamInterface<ClockCase> {};

// Both timers round the remaining time up. After 4.5 seconds the countdown has 5.5 left and reads
// 6; after 11.5 seconds the clock has run for 1.5, has 58.5 left and reads 00:59. So neither shows
// zero while time remains.
TEST_P(GameWindowClock, CountsDownFromTenThenRunsTheClockFromOneMinute) {
    Load(Configuration::PlayerType::Human);
    Seconds(GetParam().seconds);
    EXPECT_EQ(Window().StartTimerActive(), GetParam().countdown);
    EXPECT_EQ(Window().RoundTimerActive(), GetParam().clock);
    if (GetParam().countdown) {
        EXPECT_EQ(Window().StartTimerText(), GetParam().countdownText);
    }
    if (GetParam().clock) {
        EXPECT_EQ(Window().RoundTimerText(), GetParam().clockText);
    }
    EXPECT_EQ(GameStatus(), Status::Game);
}

INSTANTIATE_TEST_SUITE_P(Times, GameWindowClock,
                         ::testing::Values(ClockCase{0.1f, true, false, "10", ""},
                                           ClockCase{4.5f, true, false, "6", ""},
                                           ClockCase{9.5f, true, false, "1", ""},
                                           ClockCase{10.5f, false, true, "", "01:00"},
                                           ClockCase{11.5f, false, true, "", "00:59"},
                                           ClockCase{69.5f, false, true, "", "00:01"}),
                         [](const auto& info) {
                             // A test name cannot hold a decimal point, so the time is given in
                             // tenths: 4.5 becomes After45TenthsOfASecond.
                             return "After" +
                                    std::to_string(static_cast<int>(info.param.seconds * 10)) +
                                    "TenthsOfASecond";
                         });

TEST_F(GameWindowRound, TheClockRunningOutEndsTheRound) {
    Load(Configuration::PlayerType::Human);
    // Ten seconds of countdown and sixty of clock, with half a second to spare.
    Seconds(70.5f);
    EXPECT_EQ(GameStatus(), Status::RoundEnd);
    EXPECT_FALSE(Window().StartTimerActive());
    EXPECT_FALSE(Window().RoundTimerActive());
    // With the user still alive, it was the clock and not a death that ended the round.
    EXPECT_FALSE(Player::Instance()->IsDead());
}

TEST_F(GameWindowRound, StartGameWhileTheClockShowsKeepsTheRunningRound) {
    Load(Configuration::PlayerType::Human);
    Seconds(20.5f);
    Window().StartGame();
    Frames(1);
    EXPECT_FALSE(Window().StartTimerActive());
    // Of the 20.5 seconds, 10.5 were on the clock, which leaves 49.5 and reads 00:50. A restarted
    // round would show the countdown instead.
    EXPECT_EQ(Window().RoundTimerText(), "00:50");
}

TEST_F(GameWindowRound, AHumanUsersDeathEndsTheRoundWithinASecond) {
    Load(Configuration::PlayerType::Human);
    Seconds(15.5f);
    // The computer humans are still alive here, so the user's death alone is enough to end the
    // round.
    Player::Instance()->SetHealth(0.f);
    Seconds(1.f);
    EXPECT_EQ(GameStatus(), Status::RoundEnd);
}

TEST_F(GameWindowRound, ANextbotUserEndsTheRoundOnceNoComputerHumanIsLeft) {
    Load(Configuration::PlayerType::Nextbot);
    Seconds(15.5f);
    ASSERT_EQ(GameStatus(), Status::Game);
    // For a user on the nextbot side, it is the last computer human that decides. The status was
    // checked just before, so the end can only come from this loop.
    for (auto& human : level->Humans) human->SetHealth(0.f);
    Seconds(1.f);
    EXPECT_EQ(GameStatus(), Status::RoundEnd);
}

TEST_F(GameWindowRound, HideAllTimersStopsTheCountdownAndTheClock) {
    Load(Configuration::PlayerType::Human);
    Seconds(3.f);
    Window().HideAllTimers();
    // Fifteen seconds have passed in all, five more than the countdown lasts. A countdown that was
    // merely hidden would have started the clock by now.
    Seconds(12.f);
    EXPECT_FALSE(Window().StartTimerActive());
    EXPECT_FALSE(Window().RoundTimerActive());
    // Hiding the timers stops the time without ending the round.
    EXPECT_EQ(GameStatus(), Status::Game);
}

TEST_F(GameWindowRound, SideCountersCountTheLivingOfEachSide) {
    Load(Configuration::PlayerType::Human);
    level->Humans[0]->SetHealth(0.f);
    level->Humans[1]->SetHealth(0.f);
    // Setting health directly is not relied on to update the counters, so the window is asked to
    // count again.
    Window().DrawDeathmathScore();
    EXPECT_EQ(Window().HumansCounterText(), "13");  // 12 computer humans and the user
    EXPECT_EQ(Window().NextbotsCounterText(), "0");
}

TEST_F(GameWindowRound, TheCountersFollowWhatParticipantsReport) {
    Load(Configuration::PlayerType::Human);
    Seconds(10.5f);
    // The side starts with 14 computer humans and the user. The checks that follow are steps of
    // one from this number, so it is settled first.
    ASSERT_EQ(Window().HumansCounterText(), "15");
    Human& human = *level->Humans[0];
    // No frame runs between the report and the check: the counter has to change within the call
    // itself.
    human.Death();
    EXPECT_EQ(Window().HumansCounterText(), "14");
    human.Reborn();
    EXPECT_EQ(Window().HumansCounterText(), "15");
    level->SandboxSpawnNextbot(Configuration::Data()->Nextbots().front());
    Frames(1);
    // The nextbot just spawned is the last in the list, and the only one, since Load removed the
    // others.
    Nextbot& nextbot = *level->Nextbots.back();
    nextbot.SetHealth(0.f);  // computer nextbots cannot be hurt: down by hand
    nextbot.Death();
    EXPECT_EQ(Window().NextbotsCounterText(), "0");
    level->RespawnNextbot(nextbot);
    // The wait is taken from the configuration plus half a second, so the test still holds if the
    // respawn time is changed.
    Seconds(Configuration::Data()->NextbotRespawnTime() + 0.5f);
    EXPECT_EQ(Window().NextbotsCounterText(), "1");
}

TEST_F(GameWindowRound, TheLevelsRoundPhaseFollowsTheCountdownAndTheClock) {
    Load(Configuration::PlayerType::Human);
    Frames(1);
    EXPECT_EQ(level->Phase(), RoundPhase::Countdown);
    // Together with the frame above, this goes just past the ten seconds of countdown.
    Seconds(10.f);
    EXPECT_EQ(level->Phase(), RoundPhase::Clock);
    Player::Instance()->SetHealth(0.f);
    Seconds(1.f);
    EXPECT_EQ(level->Phase(), RoundPhase::Ended);
    // Hiding the timers returns the level to Waiting even from Ended, so the phase does not stay
    // at the result of the last round.
    Window().HideAllTimers();
    EXPECT_EQ(level->Phase(), RoundPhase::Waiting);
}

}  // namespace

namespace {

// Searches depth first and returns the first match, or null if there is none. The starting object
// itself is not compared.
engine::GameObject* FindBelow(const engine::GameObject& object, std::string_view name) {
    for (engine::GameObject* child : object.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = FindBelow(*child, name)) return found;
    }
    return nullptr;
}

TEST_F(GameWindowRound, TheSandboxControlsShowOnTheSandboxMapAndClearItsNextbotsOncePerLoad) {
    Load(Configuration::PlayerType::Human);
    Window().ShowPlayerHUD(true);
    EXPECT_TRUE(Window().SandboxShown());
    const auto& info = Configuration::Data()->Nextbots().front();
    level->AddNextbot(info);
    level->AddNextbot(info);
    Frames(1);
    ASSERT_EQ(level->GetComponentsInChildren<Nextbot>().size(), 2u);
    // The free clearing is switched on by hand, so the test does not depend on what loading left
    // in the flag.
    Window().FirstMapClear = true;
    Window().ClearSandboxMap();
    // The level's list is emptied at once, while the objects are gone from the hierarchy only
    // after the next frame; hence the two separate checks.
    EXPECT_TRUE(level->Nextbots.empty());
    Frames(1);
    EXPECT_TRUE(level->GetComponentsInChildren<Nextbot>().empty());
    level->AddNextbot(info);
    Window().ClearSandboxMap();
    // The first call used up the free clearing, so the nextbot added since then stays.
    EXPECT_EQ(level->Nextbots.size(), 1u) << "cleared for free once per loaded map";
    // Any other map keeps them hidden.
    Map::Instance()->LoadMap(Configuration::MapType::BigCity);
    Frames(1);
    // The controls' visibility is checked after the HUD is shown again, now with a map that is not
    // the sandbox.
    Window().ShowPlayerHUD(true);
    EXPECT_FALSE(Window().SandboxShown());
}

TEST_F(GameWindowRound, ThePlayAsNextbotOfferEmptiesItsBarAndGoesAfterFifteenSeconds) {
    Load(Configuration::PlayerType::Human);
    Window().ShowPlayAsNextbot(true);
    EXPECT_TRUE(Window().PlayAsNextbotShown());
    EXPECT_FLOAT_EQ(Window().PlayAsNextbotFill(), 1.f);
    Seconds(7.5f);
    // Half of the fifteen seconds leaves half of the bar. The tolerance of 0.01 corresponds to
    // 0.15 seconds, or nine frames.
    EXPECT_NEAR(Window().PlayAsNextbotFill(), 0.5f, 0.01f);
    EXPECT_TRUE(Window().PlayAsNextbotShown());
    // Brings the total to 15.1 seconds, just past the end of the offer.
    Seconds(7.6f);
    EXPECT_FALSE(Window().PlayAsNextbotShown());
}

TEST_F(GameWindowRound, ARescuesRewardFliesUpFromTheRescueBarAndIsGoneInTwoSeconds) {
    Load(Configuration::PlayerType::Human);
    Window().ShowRebornReward();
    engine::GameObject* reward = FindBelow(Window().GetGameObject(), "FlyReward");
    ASSERT_NE(reward, nullptr);
    // The reward is destroyed during this test. The reference then turns false, whereas the plain
    // pointer would be left dangling.
    const engine::Ref<engine::GameObject> flying = reward;
    const float start = flying->GetComponent<engine::RectTransform>()->AnchoredPosition().y;
    Seconds(1.f);
    ASSERT_TRUE(flying);
    EXPECT_GT(flying->GetComponent<engine::RectTransform>()->AnchoredPosition().y, start);
    // With the second before it, this makes 2.1 seconds, just over the reward's lifetime.
    Seconds(1.1f);
    EXPECT_FALSE(flying);
}

// The countdown's badge and goal sit between the leaderboard and the right-hand controls on
// every screen shape a phone or tablet has.
TEST_F(GameWindowRound, TheCountdownKeepsClearOfTheLeaderboardAndTheControls) {
    Load(Configuration::PlayerType::Human);
    const auto rectIn = [](engine::GameObject& root,
                           const std::string& name) -> std::optional<engine::UiRect> {
        for (auto* rect : root.GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == name) return rect->ScreenRect();
        return std::nullopt;
    };
    // The game window's own parts, and the leaderboard's and the money's windows.
    const auto rectOf = [&](const std::string& name) -> std::optional<engine::UiRect> {
        // The game window is searched first, so its own part wins if another window has an object
        // of the same name. Only then are the scene's other roots tried.
        if (auto rect = rectIn(Window().GetGameObject(), name)) return rect;
        for (engine::GameObject* root : scene.Roots())
            if (auto rect = rectIn(*root, name)) return rect;
        return std::nullopt;
    };
    const std::pair<int, int> screens[] = {
        {1024, 768}, {1440, 1080}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const auto& [width, height] : screens) {
        engine::Screen::SetSize(width, height);
        // One frame lets the layout follow the new size. The five frames in total stay well inside
        // the countdown whose parts are measured.
        Frames(1);
        for (const char* countdown : {"StartTimerBadge", "StartDescPill"}) {
            const auto part = rectIn(Window().GetGameObject(), countdown);
            ASSERT_TRUE(part) << countdown;
            for (const char* other : {"ItemsRoot", "WeaponPanel", "ChangeCameraButton", "AimButton",
                                      "SettingsButton", "MoneyPill"}) {
                const auto rect = rectOf(other);
                ASSERT_TRUE(rect) << other;
                EXPECT_TRUE(part->Intersect(*rect).Empty())
                    << countdown << " meets " << other << " at " << width << "x" << height;
            }
        }
    }
    // The screen size is shared by the whole process, so it is put back for the tests that follow.
    engine::Screen::SetSize(1920, 1080);
}

// Running shows the run bar while the left thumb holds the stick low in the bottom-left
// third: neither the ">>" disc nor the bar meets the stick's ring, and the bar stays off
// the jump button, on every screen. Round parts are measured as the discs they draw.
TEST_F(GameWindowRound, TheRunBarKeepsClearOfTheStickRingAndTheJumpButton) {
    Load(Configuration::PlayerType::Human);
    Player::Instance()->PickUpLoot(Loot::Type::InfinitySpeed);
    const auto rectOf = [&](const std::string& name) -> std::optional<engine::UiRect> {
        for (auto* rect :
             Window().GetGameObject().GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == name) return rect->ScreenRect();
        return std::nullopt;
    };
    // The distance from a rectangle to a disc inscribed in `disc`: negative where they meet.
    const auto gap = [](const engine::UiRect& rect, const engine::UiRect& disc) {
        const engine::Vec2 centre = disc.Center();
        // Clamping the disc's centre to the rectangle gives the rectangle's nearest point; the
        // radius is then taken off. With a rectangle from (0, 0) to (100, 20) and a disc 60 wide
        // centred at (150, 10), the nearest point is 50 away and the gap is 20.
        return glm::distance(glm::clamp(centre, rect.min, rect.max), centre) - 0.5f * disc.Width();
    };
    const std::pair<int, int> screens[] = {
        {1024, 768}, {1440, 1080}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    constexpr int kThumb = 3;
    for (const auto& [width, height] : screens) {
        engine::Screen::SetSize(width, height);
        Frames(1);
        // This scene routes no pointers: the finger lands on the stick as the routing hands it.
        const engine::Vec2 thumb(width / 5.f, height * 0.75f);
        PlayerJoystick::Instance()->OnTouchDown({kThumb, thumb, engine::Vec2(0.f), thumb});
        // The ring and the run bar react to the touch during a frame, so one passes before they
        // are measured.
        Frames(1);
        const auto ring = rectOf("Base");
        const auto bar = rectOf("RunBar");
        const auto icon = rectOf("Icon");
        const auto jump = rectOf("ShortJumpButton");
        ASSERT_TRUE(ring && bar && icon && jump);
        // rectOf also finds inactive objects, so this makes sure that the bar is really on display
        // and not just present.
        ASSERT_TRUE(Window().Controls().runBarShown);
        const engine::Vec2 ringCentre = ring->Center();
        // Between two discs the gap is the distance of their centres less both radii, which is
        // half the sum of the widths.
        EXPECT_GT(
            glm::distance(ringCentre, icon->Center()) - 0.5f * (ring->Width() + icon->Width()), 0.f)
            << width << "x" << height;
        EXPECT_GT(gap(*bar, *ring), 0.f) << width << "x" << height;
        EXPECT_GT(gap(*bar, *jump), 0.f) << width << "x" << height;
        // The finger is lifted before the next size, so each screen starts with a new touch at its
        // own position.
        PlayerJoystick::Instance()->OnTouchUp({kThumb, thumb, engine::Vec2(0.f), thumb});
    }
    engine::Screen::SetSize(1920, 1080);
}

// The weapon panel is as far from each button round it as the buttons are from each other:
// UI facts ask 8 dp between touch targets. Round buttons are measured as the discs they draw.
TEST_F(GameWindowRound, TheWeaponPanelKeepsTheButtonsSpacingOnEveryScreen) {
    Load(Configuration::PlayerType::Human);
    Player::Instance()->PickUpLoot(Loot::Type::Weapon_5);
    Frames(1);
    const auto rectOf = [&](const std::string& name) -> std::optional<engine::UiRect> {
        for (auto* rect :
             Window().GetGameObject().GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == name) return rect->ScreenRect();
        return std::nullopt;
    };
    // The shortest distance from a rectangle to a disc inscribed in `disc`, or to a rectangle.
    const auto gap = [](const engine::UiRect& panel, const engine::UiRect& other, bool round) {
        const engine::Vec2 centre = other.Center();
        if (round) {
            const engine::Vec2 nearest = glm::clamp(centre, panel.min, panel.max);
            return glm::distance(nearest, centre) - 0.5f * other.Width();
        }
        // Each axis gives the space between the two rectangles, or zero where they overlap on that
        // axis. Apart by 30 across and 40 down, they are 50 from each other; overlapping on both
        // axes, they get 0, which fails the limit.
        const float dx = std::max({panel.min.x - other.max.x, other.min.x - panel.max.x, 0.f});
        const float dy = std::max({panel.min.y - other.max.y, other.min.y - panel.max.y, 0.f});
        return std::hypot(dx, dy);
    };
    const std::pair<int, int> screens[] = {
        {1024, 768}, {1440, 1080}, {1280, 720}, {1920, 1080}, {2400, 1080}};
    for (const auto& [width, height] : screens) {
        engine::Screen::SetSize(width, height);
        Frames(1);
        const auto panel = rectOf("WeaponPanel");
        ASSERT_TRUE(panel) << "a human user's panel shows";
        // Takes the screen's height as 411 dp. At a height of 1080 one dp is about 2.63 pixels, so
        // the 8 dp asked for come to about 21 pixels.
        const float pixelsPerDp = static_cast<float>(height) / 411.f;
        // The flag picks how a button is measured: true for the disc inside its rectangle, false
        // for the settings button's full rectangle, corners included.
        for (const auto& [name, round] : {std::pair{"AimButton", true},
                                          {"AttackButton", true},
                                          {"ChangeCameraButton", true},
                                          {"JumpButton", true},
                                          {"SettingsButton", false}}) {
            const auto other = rectOf(name);
            ASSERT_TRUE(other) << name;
            EXPECT_GE(gap(*panel, *other, round) / pixelsPerDp, 8.f)
                << name << " at " << width << "x" << height;
        }
    }
    engine::Screen::SetSize(1920, 1080);
}

}  // namespace
