/*
 * Runs console commands as typed lines and checks their success, their printed text and the game
 * state they change. SetUp builds a match scene, runs one frame and registers the services and UI
 * commands on a single console, whose output is gathered in a string. Tests send lines through Run
 * and also read the console's JSON dump, which shows window and notice state.
 */
#include <gtest/gtest.h>

#include "app/commands/ServicesCommands.h"
#include "app/commands/UiCommands.h"
#include "engine/ui/DebugPanel.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/menu/MenuWindow.h"
#include "game/ui/sandbox/SandboxWindow.h"
#include "tests/game/GameFixture.h"

namespace {

// The game's scene with the tester's console for the sandbox, the notices and the panel.
class ServicesCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The panel is static and keeps its entries from test to test, so it is emptied before
        // anything here can add to it.
        engine::DebugPanel::Clear();
        ASSERT_NE(BuildMatchScene(scene, 4), nullptr);
        scene.Frame(1.f / 60.f);
        RegisterServicesCommands(console);
        RegisterUiCommands(console, scene);
        console.SetOutput([this](std::string_view text) { output += text; });
    }
    // Clears the gathered text first, so output holds only what the latest command printed.
    bool Run(const std::string& line) {
        output.clear();
        return console.Execute(line);
    }

    CleanInstall install;
    engine::Scene scene;
    engine::Console console;
    std::string output;
};

TEST_F(ServicesCommandsTest, PickingACardNeedsTheWindowOpenAndACardThatExists) {
    // Must come before the sandbox is loaded and shown, while the command still has no open window
    // to act on.
    EXPECT_FALSE(Run("sandbox.pick 0"));
    EXPECT_NE(output.find("closed"), std::string::npos) << output;
    std::string problem;
    MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
    ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::Sandbox, problem)) << problem;
    ASSERT_TRUE(MatchFlow::StartRound(problem)) << problem;
    scene.Frame(1.f / 60.f);
    SandboxWindow::Find()->Show();
    const std::size_t before = LoadedLevel()->Nextbots.size();
    // A card can be picked by index or by name; a name with a space needs the quotes to stay one
    // argument.
    for (const char* pick : {"sandbox.pick 0", "sandbox.pick \"Mister Stare\"", "sandbox.pick 4"})
        EXPECT_TRUE(Run(pick)) << pick << ": " << output;
    EXPECT_EQ(LoadedLevel()->Nextbots.size(), before + 3);
    // Past the end, unknown and negative: each is refused, and the count below shows that none of
    // them adds a nextbot.
    for (const char* pick : {"sandbox.pick 999", "sandbox.pick Nobody", "sandbox.pick -1"})
        EXPECT_FALSE(Run(pick)) << pick;
    EXPECT_EQ(LoadedLevel()->Nextbots.size(), before + 3);

    const auto sandbox = console.Dump().at("sandbox");
    EXPECT_EQ(sandbox.at("open"), true);
    // The window offers one card fewer than there are configured nextbots.
    EXPECT_EQ(sandbox.at("cards").size(), Configuration::Data()->Nextbots().size() - 1);
    EXPECT_EQ(sandbox.at("cards").at(0).at("name"), "Mister Stare");
}

TEST_F(ServicesCommandsTest, ThePanelsButtonsAndNumberFieldsAreReachedByName) {
    Saves::Coins() = 0;
    EXPECT_TRUE(Run("debug.press Add_1000_Coins"));
    EXPECT_EQ(Saves::Coins(), 1000);
    EXPECT_FALSE(Run("debug.press Add_1_Coin"));
    // 13 is accepted; 0 and 1000 are out of the field's range, x is no number and Nothing is no
    // field. The listing below still shows 13, so a refused value changes nothing.
    EXPECT_TRUE(Run("debug.set Level 13"));
    EXPECT_FALSE(Run("debug.set Level 0"));
    EXPECT_FALSE(Run("debug.set Level 1000"));
    EXPECT_FALSE(Run("debug.set Level x"));
    EXPECT_FALSE(Run("debug.set Nothing 3"));
    EXPECT_TRUE(Run("debug"));
    EXPECT_NE(output.find("Level: 13"), std::string::npos) << output;
}

TEST_F(ServicesCommandsTest, TheNoticeAndThePromptShowInTheDump) {
    EXPECT_FALSE(Run("gdpr.check ftp://example.org/json"));
    // The command succeeds because the check could be started; that no service is configured shows
    // up only as lastError in the dump.
    EXPECT_TRUE(Run("gdpr.check"));
    const auto dump = console.Dump();
    EXPECT_EQ(dump.at("gdpr").at("accepted"), true);  // the fixture's install accepted it
    EXPECT_EQ(dump.at("gdpr").at("shown"), false);
    EXPECT_EQ(dump.at("gdpr").at("lastError"), "no geolocation service is set");
    EXPECT_EQ(dump.at("rateus").at("open"), false);
    EXPECT_EQ(dump.at("rateus").at("offered"), false);
    EXPECT_EQ(dump.at("rateus").at("lastError"), "NoError");
}

}  // namespace
