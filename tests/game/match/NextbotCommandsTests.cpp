/*
 * Runs the tester's console commands against a real match scene and checks their return values,
 * printed lines and dumped state. The fixture registers the game and bot commands on one console
 * and gathers its output in a list. The commands depend on order: a map is loaded, a frame lets
 * its level start, and only then can bots be added or a round begin with the full roster.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commands/BotCommands.h"
#include "app/commands/GameCommands.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Random.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

namespace {

// The tester's bot commands over the real game, their printed lines captured.
class NextbotCommands : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    engine::Console console;
    std::vector<std::string> printed;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 2), nullptr);
        // The text arrives as a view, so it is copied into a string that outlives the call.
        console.SetOutput([this](std::string_view text) { printed.emplace_back(text); });
        RegisterGameCommands(console, scene);
        RegisterBotCommands(console, scene);
        // The user hunts, so all 15 humans are bots and the user takes one of the nextbot places.
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Nextbot;
    }
};

TEST_F(NextbotCommands, RoundSimPlaysTheRoundAndPrintsOneJsonSummary) {
    ASSERT_TRUE(console.Execute("round.sim Sandbox 20"));
    ASSERT_FALSE(printed.empty());
    // The summary is the last line printed, so earlier output does not matter, but that line must
    // be valid JSON by itself.
    const auto summary = nlohmann::json::parse(printed.back());
    EXPECT_EQ(summary["map"], "Map_Sandbox");
    EXPECT_EQ(summary["humans"], 15);
    EXPECT_EQ(summary["nextbots"], 2);
    // One time for each kill, however many the round brings.
    EXPECT_EQ(summary["killTimes"].size(), summary["humansKilled"].get<std::size_t>());
    EXPECT_LE(summary["frames"].get<long>(), 30 * 60);  // the countdown and 20 s at most
    // More than 600 frames, or 10 seconds, shows that the round went on past the countdown.
    EXPECT_GT(summary["frames"].get<long>(), 10 * 60);
    EXPECT_GE(summary["stuckRecoveries"].get<int>(), 0);
    EXPECT_GT(summary["cpuSeconds"].get<double>(), 0.0);
}

TEST_F(NextbotCommands, RoundStartNeedsALoadedMap) {
    EXPECT_FALSE(console.Execute("round.start"));
    ASSERT_FALSE(printed.empty());
    EXPECT_NE(printed.back().find("no map loaded"), std::string::npos) << printed.back();
}

// The second command names a real map, so only its duration can be the reason for refusal.
TEST_F(NextbotCommands, RoundSimRefusesAnUnknownMapOrDuration) {
    EXPECT_FALSE(console.Execute("round.sim Atlantis 10"));
    EXPECT_FALSE(console.Execute("round.sim Sandbox soon"));
}

TEST_F(NextbotCommands, DumpDescribesEachBotAndNoneIsStuckAtTheStart) {
    ASSERT_TRUE(console.Execute("map.load Sandbox"));
    scene.Frame(1.f / 60.f);
    ASSERT_TRUE(console.Execute("round.start"));
    scene.Frame(1.f / 60.f);
    const auto bots = console.Dump()["bots"];
    ASSERT_EQ(bots.size(), 2u);
    for (const auto& bot : bots) {
        // The round has only just been started and the countdown is running, so no bot has a
        // target yet.
        EXPECT_EQ(bot["phase"], "waiting");
        EXPECT_TRUE(bot["target"].is_null());
        EXPECT_TRUE(bot.contains("chasePath"));
        EXPECT_TRUE(bot.contains("agentPath"));
    }
    printed.clear();
    ASSERT_TRUE(console.Execute("bots.stuck"));
    // An empty JSON list, printed even when there is nothing to report.
    EXPECT_EQ(printed.back(), "[]");
}

// The level makes its roster as it starts, at the frame after loading: nextbots spawned before
// would be dropped, so the command waits for that frame and then adds to the roster.
TEST_F(NextbotCommands, BotsSpawnAddsToTheRosterOnceTheMapHasStarted) {
    ASSERT_TRUE(console.Execute("map.load Sandbox"));
    EXPECT_FALSE(console.Execute("bots.spawn 3"));
    EXPECT_NE(printed.back().find("wait 1"), std::string::npos) << printed.back();
    scene.Frame(1.f / 60.f);
    // Counted rather than written as a number, so the test holds if the map's own roster changes.
    const std::size_t roster = console.Dump()["bots"].size();
    ASSERT_TRUE(console.Execute("bots.spawn 3"));
    ASSERT_TRUE(console.Execute("round.start"));
    scene.Frame(1.f / 60.f);
    // Counted after the round has started and a frame has run, so the added bots must outlast
    // both.
    EXPECT_EQ(console.Dump()["bots"].size(), roster + 3);
}

// A map and where its spectator camera should be; the map's name also names the test.
struct SpectateCase {
    const char* map;
    bool underTheRoof;
};

// Takes the console and scene setup from the base fixture and adds only the parameter.
class SpectateCommand : public NextbotCommands,
                        public ::testing::WithParamInterface<SpectateCase> {};

// Above an open map the round is watched from high over it; under a roof, from inside.
TEST_P(SpectateCommand, WatchesFromAboveAnOpenMapAndFromInsideARoofedOne) {
    ASSERT_TRUE(console.Execute(std::string("map.load ") + GetParam().map));
    scene.Frame(1.f / 60.f);
    ASSERT_TRUE(console.Execute("spectate"));
    const engine::GameObject* camera = scene.Find("SpectatorCamera");
    ASSERT_NE(camera, nullptr);
    // Compares two truths: under a roof the camera must be lower than 3 units, and over an open
    // map at 3 or higher. The height is printed on failure.
    EXPECT_EQ(camera->GetTransform().Position().y < 3.f, GetParam().underTheRoof)
        << camera->GetTransform().Position().y;
}

// One open map and one roofed map, so both placements are covered.
INSTANTIATE_TEST_SUITE_P(Maps, SpectateCommand,
                         ::testing::Values(SpectateCase{"BigCity", false},
                                           SpectateCase{"Backrooms", true}),
                         [](const auto& info) { return std::string(info.param.map); });

}  // namespace
