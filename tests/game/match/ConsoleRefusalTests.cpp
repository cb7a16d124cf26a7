/*
 * Feeds text commands to a console connected to a real match scene and checks which numbers it
 * takes. The refused lines are run one after another against a single snapshot of the console's
 * dump, so a side effect of any of them shows in the comparison. The accepted lines then try
 * values at or near the ends of the allowed ranges.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/commands/BotCommands.h"
#include "app/commands/CoreCommands.h"
#include "app/commands/GameCommands.h"
#include "app/commands/PlatformCommands.h"
#include "game/match/Map.h"
#include "tests/game/GameFixture.h"

namespace {

// The console over the real game: numbers must be finite and in range, and a refused command
// prints one error line and changes nothing.
class ConsoleRefusal : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
    engine::Console console;
    std::vector<std::string> printed;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 4), nullptr);
        console.SetOutput([this](std::string_view text) { printed.emplace_back(text); });
        RegisterCoreCommands(console, scene);
        RegisterGameCommands(console, scene);
        RegisterBotCommands(console, scene);
        RegisterPlatformCommands(console, scene, nullptr);
    }
    // The console's dump without the three members that can change by themselves, so that two
    // dumps are equal unless a command changed something.
    nlohmann::json State() {
        nlohmann::json state = console.Dump();
        for (const char* moving : {"frame", "time", "objects"}) state.erase(moving);
        return state;
    }
};

TEST_F(ConsoleRefusal, ARefusedCommandPrintsOneErrorLineAndChangesNothing) {
    // Besides infinite, negative and unreadable numbers, the list has values just past a limit:
    // location 12 where 11 is the last, and a name of 33 characters where 32 fit. "wait 1e300" is
    // finite and the frame count fits 64 bits, yet both are refused for their size.
    const char* refused[] = {
        "stick nan nan",
        "stick 2 0",
        "wait inf",
        "wait nan",
        "wait -1",
        "wait 1e300",
        "frames 9223372036854775807",
        "frames -3",
        "key Jump inf",
        "tap nan 10",
        "round.sim Sandbox -1",
        "round.sim Nowhere 5",
        "round.sim Sandbox abc",
        "round.sim Sandbox nan",
        "save.set Coins -5",
        "save.set Level -5",
        "save.set Location 999",
        "save.set Location 12",
        "save.set HumanSelectedSkin -2",
        "save.set CameraSensitivity nan",
        "save.set CameraSensitivity 7",
        "save.set PlayerSelectedWeapon 99",
        "save.set PlayerName 123456789012345678901234567890123",
    };
    const nlohmann::json before = State();
    for (const char* line : refused) {
        // Emptied for each line, so the count below belongs to this command alone.
        printed.clear();
        EXPECT_FALSE(console.Execute(line)) << line;
        ASSERT_EQ(printed.size(), 1u) << line;
        EXPECT_EQ(printed[0].rfind("error: ", 0), 0u) << printed[0];
        EXPECT_TRUE(console.Idle()) << line << ": no hold";
        EXPECT_EQ(LoadedLevel(), nullptr) << line << ": no map loaded";
        EXPECT_EQ(State(), before) << line;
    }
}

TEST_F(ConsoleRefusal, NumbersInRangeAreTakenToTheirEdges) {
    // The other side of the same limits: location 11, the largest int for gold, -1 for no selected
    // skin, and a name of exactly 32 characters. Zero is a valid wait and a valid frame count.
    const char* accepted[] = {
        "wait 1e-300",
        "wait 0",
        "frames 0",
        "stick 1 -1 0.5",
        "save.set Location 11",
        "save.set Coins 2147483647",
        "save.set HumanSelectedSkin -1",
        "save.set CameraSensitivity 0.05",
        "save.set PlayerName 12345678901234567890123456789012",
    };
    for (const char* line : accepted) EXPECT_TRUE(console.Execute(line)) << line;
    EXPECT_EQ(Saves::Location(), 11);
    EXPECT_EQ(Saves::Coins(), 2147483647);
}

}  // namespace
