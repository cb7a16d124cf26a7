/*
 * Presses buttons and toggles, lists on-screen texts and shows the debug panel through console
 * lines, checking both the effect on the widgets and the printed answer. The fixture builds a
 * small menu with one Play button whose listener counts clicks, so a test can tell a real press
 * from a command that merely reported success. The debug panel is static and is emptied after each
 * test.
 */
#include <gtest/gtest.h>

#include "app/commands/UiCommands.h"
#include "engine/ui/Button.h"
#include "engine/ui/DebugPanel.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiFixture.h"

using namespace engine;

namespace {

class UiCommandsTest : public UiFixture {
protected:
    // Play hangs under Menu, which makes its full path Canvas/Menu/Play and lets a test hide it by
    // hiding its parent.
    UiCommandsTest() {
        console.SetOutput([this](std::string_view line) { output.emplace_back(line); });
        RegisterUiCommands(console, scene);
        menu = Widget("Menu", Vec2(0.f), Vec2(500.f));
        GameObject* play = Widget("Play", Vec2(0.f), Vec2(100.f), menu);
        play->AddComponent<Image>();
        play->AddComponent<Button>()->OnClick().AddListener([this] { ++clicks; });
        play->AddComponent<Text>("Play");
    }
    // Panel entries outlive a test unless cleared, and their callbacks can refer to that test's
    // local variables, as the volume entry's do.
    ~UiCommandsTest() override {
        DebugPanel::Clear();
        DebugPanel::SetVisible(false);
    }

    Console console;
    std::vector<std::string> output;
    GameObject* menu = nullptr;
    int clicks = 0;
};

// One press line and its expected outcome; error is a fragment of the printed message and stays
// empty for lines that succeed.
struct PressCase {
    const char* name;
    const char* line;
    bool succeeds;
    const char* error;
};

class PressTest : public UiCommandsTest, public ::testing::WithParamInterface<PressCase> {};

TEST_P(PressTest, PressClicksByNameOrPathAndExplainsFailures) {
    // Locked and Label exist in every case, so those two failures come from the state of the
    // widget and not from a failed lookup.
    Widget("Locked", Vec2(0.f), Vec2(10.f), menu)->AddComponent<Button>()->SetInteractable(false);
    Widget("Label", Vec2(0.f), Vec2(10.f), menu);
    EXPECT_EQ(console.Execute(GetParam().line), GetParam().succeeds);
    // A failed press must not reach Play's listener either.
    EXPECT_EQ(clicks, GetParam().succeeds ? 1 : 0);
    // Checked for failures only, since an empty fragment would be found in any output and prove
    // nothing.
    if (!GetParam().succeeds) {
        ASSERT_FALSE(output.empty());
        EXPECT_NE(output.back().find(GetParam().error), std::string::npos) << output.back();
    }
}

// The generator turns the first field into the test's name, so it must be unique and made of
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Targets, PressTest,
    ::testing::Values(PressCase{"ByName", "press Play", true, ""},
                      PressCase{"ByPath", "press Canvas/Menu/Play", true, ""},
                      PressCase{"Missing", "press Quit", false, "no object named Quit"},
                      PressCase{"NotAControl", "press Label", false, "has no button or toggle"},
                      PressCase{"NotInteractable", "press Locked", false, "is not interactable"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiCommandsTest, PressFlipsAToggle) {
    auto* toggle = Widget("Sound", Vec2(0.f), Vec2(10.f), menu)->AddComponent<Toggle>();
    EXPECT_TRUE(console.Execute("press Sound"));
    // On after a single press, so the toggle has to start off.
    EXPECT_TRUE(toggle->IsOn());
}

TEST_F(UiCommandsTest, HiddenControlsCannotBePressed) {
    // Only the parent is deactivated; the button itself is untouched, so the command has to
    // respect the state of its ancestors.
    menu->SetActive(false);
    EXPECT_FALSE(console.Execute("press Play"));
    EXPECT_EQ(clicks, 0);
}

TEST_F(UiCommandsTest, TextsAndTheDumpListWhatIsOnScreen) {
    Widget("Title", Vec2(0.f), Vec2(10.f))->AddComponent<Text>("找到并击败地图上的所有英雄.");
    EXPECT_TRUE(console.Execute("ui.texts"));
    // The whole list arrives as one output element, each line led by the canvas name. Title was
    // added after the menu and comes second, which the index below relies on too.
    EXPECT_EQ(output.back(), "Canvas: Play\nCanvas: 找到并击败地图上的所有英雄.");
    const nlohmann::json ui = console.Dump()["ui"];
    // One entry for each canvas, and the fixture has one.
    ASSERT_EQ(ui.size(), 1u);
    EXPECT_EQ(ui[0]["texts"][1], "找到并击败地图上的所有英雄.");
}

TEST_F(UiCommandsTest, DebugTogglesThePanelAndPrintsItsEntries) {
    float volume = 0.5f;
    DebugPanel::AddReadout("Player", "Health", [] { return std::string("100"); });
    DebugPanel::AddNumber(
        "Sound", "Volume", [&] { return volume; }, [&](float v) { volume = v; }, 0.f, 1.f);
    // Added after the Sound entry on purpose: the expected text still has Kill under [Player], so
    // entries are grouped rather than printed in the order they were added.
    DebugPanel::AddButton("Player", "Kill", [] {});
    EXPECT_TRUE(console.Execute("debug"));
    EXPECT_TRUE(DebugPanel::Visible());
    EXPECT_EQ(output.back(),
              "debug panel shown\n[Player]\n  Health: 100\n  Kill\n[Sound]\n  Volume: 0.500000");
    // The same line hides the panel again; it takes no on or off argument.
    EXPECT_TRUE(console.Execute("debug"));
    EXPECT_FALSE(DebugPanel::Visible());
}

}  // namespace
