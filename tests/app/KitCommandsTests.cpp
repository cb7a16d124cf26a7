/*
 * Drives the weapon kit through console lines alone and reads the outcome back from the console's
 * JSON dump, so the commands, the range they open and the dump are tested together. A test opens
 * the range with kit.range, ticks the scene at 60 frames a second until a line has taken effect,
 * then checks the dump's "kit" entry, which is null while no range is open. Captured output is the
 * shared state: its last element is either an error text or the dump just taken.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commands/CoreCommands.h"
#include "app/commands/KitCommands.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Text.h"
#include "kit/services/GameModeService.h"
#include "kit/ui/AmmunitionTexts.h"

namespace {

// The kit's console commands on a scene of their own, their printed lines captured.
class KitCommands : public ::testing::Test {
protected:
    // Declared before the console, so on destruction the console goes first and the scene its
    // commands were registered with goes after it.
    engine::Scene scene;
    engine::Console console;
    std::vector<std::string> printed;

    void SetUp() override {
        // Time is global state; resetting it keeps one test's clock out of the next.
        engine::Time::Reset();
        engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
        scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::AudioSystem>();
        console.SetOutput([this](std::string_view text) { printed.emplace_back(text); });
        RegisterCoreCommands(console, scene);
        RegisterKitCommands(console, scene);
    }
    void Frames(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(1.f / 60.f);
    }
    // Parses the last printed element, so the whole dump must arrive in one output call. A dump
    // without a "kit" key also gives null here.
    nlohmann::json Kit() {
        EXPECT_TRUE(console.Execute("dump"));
        return nlohmann::json::parse(printed.back())["kit"];
    }
};

TEST_F(KitCommands, CommandsOnTheCharacterNeedARangeAndSaySo) {
    for (const char* line : {"kit.fire", "kit.reload", "kit.switch 1", "kit.close"}) {
        printed.clear();
        EXPECT_FALSE(console.Execute(line)) << line;
        ASSERT_FALSE(printed.empty()) << line;
        EXPECT_NE(printed.back().find("range"), std::string::npos) << printed.back();
    }
    // The refused commands must not have opened a range as a side effect.
    EXPECT_TRUE(Kit().is_null());
}

TEST_F(KitCommands, TheRangeFiresSwitchesAndReloadsThroughTheConsole) {
    ASSERT_TRUE(console.Execute("kit.range 2"));
    Frames(5);
    EXPECT_EQ(Kit()["weapon"]["name"], "Rifle");
    ASSERT_TRUE(console.Execute("kit.fire 0.5"));
    // 40 frames are about 0.67 s, longer than the 0.5 passed to kit.fire.
    Frames(40);
    // One dump is kept so that the three checks look at the same moment.
    const auto fired = Kit();
    EXPECT_LT(fired["weapon"]["rounds"].get<int>(), 30);
    EXPECT_GT(fired["casings"].get<int>(), 0);
    EXPECT_GT(fired["impacts"].get<int>(), 0);
    ASSERT_TRUE(console.Execute("kit.reload"));
    Frames(5);
    EXPECT_TRUE(Kit()["reloading"].get<bool>());
    // About 3.3 s, past the 2 s that WeaponTuning gives an empty reload by default.
    Frames(200);
    EXPECT_EQ(Kit()["weapon"]["rounds"], 30);
    ASSERT_TRUE(console.Execute("kit.switch 3"));
    EXPECT_EQ(Kit()["weapon"]["name"], "Shotgun");
    EXPECT_EQ(Kit()["inventory"]["equipped"], 3);
    EXPECT_FALSE(console.Execute("kit.aim maybe"));
    ASSERT_TRUE(console.Execute("kit.aim 1"));
    Frames(60);
    EXPECT_GT(Kit()["aimingAlpha"].get<float>(), 0.9f);
    ASSERT_TRUE(console.Execute("kit.close"));
    Frames(1);
    EXPECT_TRUE(Kit().is_null());
}

// The range brings its own game mode; closing it gives the kit back the game's, and a HUD part
// that read the range's character lets go of it instead of reading a destroyed inventory.
TEST_F(KitCommands, ClosingTheRangeGivesTheKitBackTheGamesService) {
    const auto answering = [] { return kit::ServiceLocator::Get<kit::IGameModeService>(); };
    auto* game = scene.CreateObject("KitServices")->AddComponent<kit::GameModeService>();
    ASSERT_EQ(answering(), game);
    ASSERT_TRUE(console.Execute("kit.range 2"));
    Frames(5);
    EXPECT_NE(answering(), game);
    // The test creates this label itself, outside the range, so it stays alive when kit.close
    // takes the range's character away.
    engine::GameObject* label = scene.CreateObject("Rounds");
    auto* text = label->AddComponent<engine::Text>("");
    label->AddComponent<kit::TextAmmunitionCurrent>();
    Frames(2);
    EXPECT_EQ(text->GetText(), "30") << "the range's rifle";
    // The second round closes a range that was reopened, so handing the service back must work
    // repeatedly.
    for (int round = 0; round < 2; ++round) {
        ASSERT_TRUE(console.Execute("kit.close"));
        Frames(3);
        EXPECT_EQ(answering(), game) << "round " << round;
        EXPECT_EQ(text->GetText(), "30") << "nothing left to read, nothing changed";
        ASSERT_TRUE(console.Execute("kit.range 2"));
        Frames(3);
    }
    EXPECT_NE(answering(), game);
}

}  // namespace
