/*
 * Drives the window commands of the developer console against a real interface. Each test sends
 * text lines to the console, then looks at the settings window, at the captured output or at the
 * JSON that Dump returns. Waiting commands are different: they are queued with Enqueue and advance
 * only when Pump is called, so that test alternates pumps with frames.
 */
#include <gtest/gtest.h>

#include "app/commands/WindowCommands.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

class WindowCommandsTest : public InterfaceFixture {
protected:
    // Output is appended to `printed` rather than replaced, so a test that looks for one command's
    // message has to clear the string first.
    WindowCommandsTest() {
        console.SetOutput([this](std::string_view text) { printed += text; });
        RegisterWindowCommands(console, scene);
    }
    // A slot stays empty until its window is built; this one stands for any such slot.
    static void EmptyRatingSlot() { Interface::Instance()->EditWindows().Rating = nullptr; }
    engine::Console console;
    std::string printed;
};

TEST_F(WindowCommandsTest, BadSlotsFailWithTheReasonAndChangeNothing) {
    struct Case {
        const char* line;
        const char* reason;
    };
    // The rows are an unknown name, a known name in the wrong case, which shows that slot names
    // are case sensitive, and a real slot with no window in it. The first reason stops partway
    // through the slot list because only a part of the output is searched for.
    const Case cases[] = {
        {"window.show Nope", "no window slot named Nope (slots: Complete, Fail, Menu,"},
        {"window.hide settings", "no window slot named settings"},
        {"window.show Rating", "the Rating window is not built yet"},
    };
    // The third row relies on this slot being empty.
    EmptyRatingSlot();
    for (const auto& c : cases) {
        printed.clear();
        EXPECT_FALSE(console.Execute(c.line)) << c.line;
        EXPECT_NE(printed.find(c.reason), std::string::npos) << printed;
    }
    // A missing argument must fail too; only the result is checked, not the wording.
    EXPECT_FALSE(console.Execute("window.show"));
    EXPECT_FALSE(Window().Opened());
}

TEST_F(WindowCommandsTest, ShowAndHideOpenAndCloseTheWindowInTheSlot) {
    EXPECT_TRUE(console.Execute("window.show Settings"));
    EXPECT_TRUE(Window().Opened());
    EXPECT_TRUE(console.Execute("window.hide Settings"));
    EXPECT_FALSE(Window().Opened());
}

// A script waits for a window to open or close by itself, and goes on at the limit if it never
// does; a bad slot or limit fails at once and holds nothing.
TEST_F(WindowCommandsTest, ScriptsWaitForAWindowToOpenOrCloseUpToALimit) {
    // Counts how many of the queued waits have let the script go on.
    int done = 0;
    console.Register(
        {"done", "", "count", 0, 0, [&done](const engine::Console::Args&, std::string&) {
             ++done;
             return true;
         }});
    // An unknown slot, a limit that is no number, a negative limit and a missing limit. Idle()
    // afterwards shows that a rejected wait leaves nothing pending that would hold up later
    // commands.
    for (const char* bad : {"wait.open Nope 5", "wait.open Settings soon",
                            "wait.closed Settings -1", "wait.open Settings"}) {
        EXPECT_FALSE(console.Execute(bad)) << bad;
        EXPECT_TRUE(console.Idle()) << bad;
    }
    // Each `done` runs only after the wait before it has ended, so the counter tells which wait
    // the script has reached.
    console.Enqueue(
        "wait.open Settings 10; done; wait.closed Settings 10; done; "
        "wait.open Settings 0.5; done");
    // Pumps once before the first frame and once after each, so run(0) lets the script notice a
    // change without any time passing.
    const auto run = [this](int frames) {
        console.Pump();
        for (int i = 0; i < frames; ++i) {
            Frame();
            console.Pump();
        }
    };
    run(30);
    EXPECT_EQ(done, 0) << "the settings are not open yet";
    Window().Show();
    run(0);
    EXPECT_EQ(done, 1);
    run(1);
    EXPECT_EQ(done, 1) << "still open";
    Window().Hide();
    // This pump ends the second wait and goes on to the third, whose half second therefore starts
    // about here.
    run(0);
    EXPECT_EQ(done, 2);
    // Twenty frames must fall short of the half second, and the twenty after them must take it
    // past. The window stays closed throughout, so only the limit can release the script.
    run(20);
    EXPECT_EQ(done, 2) << "the last wait holds until its half second is up";
    run(20);
    EXPECT_EQ(done, 3);
}

TEST_F(WindowCommandsTest, DumpShowsTheStatusAndEverySlotWithItsVisibleTexts) {
    EmptyRatingSlot();
    console.Execute("window.show Settings");
    const nlohmann::json dump = console.Dump();
    EXPECT_EQ(dump["status"], "Menu");
    const auto& windows = dump["windows"];
    EXPECT_EQ(windows.size(), 18u) << "every slot, and the profile that has none";
    EXPECT_EQ(windows["Settings"]["exists"], true);
    EXPECT_EQ(windows["Settings"]["opened"], true);
    const auto& texts = windows["Settings"]["texts"];
    // The texts are searched one by one, so neither their order nor extra entries matter.
    for (const char* text :
         {"Settings", "Sound", "Vibration", "Camera sensitivity", "Privacy policy", "Main menu"})
        EXPECT_NE(std::find(texts.begin(), texts.end(), text), texts.end()) << text;
    const auto& buttons = windows["Settings"]["buttons"];
    for (const char* button : {"CloseButton", "PrivacyButton", "MenuButton"})
        EXPECT_NE(std::find(buttons.begin(), buttons.end(), button), buttons.end()) << button;
    // An empty slot is still listed with the same four fields, so a reader of the dump need not
    // handle missing keys.
    EXPECT_EQ(windows["Rating"], (nlohmann::json{{"exists", false},
                                                 {"opened", false},
                                                 {"texts", nlohmann::json::array()},
                                                 {"buttons", nlohmann::json::array()}}));

    console.Execute("window.hide Settings");
    // A closed window keeps its entry but lists no texts, because only visible ones are reported.
    EXPECT_TRUE(console.Dump()["windows"]["Settings"]["texts"].empty());
}

TEST_F(WindowCommandsTest, DumpShowsTheMenusPanelLadderAndTheProfilesTextEntry) {
    nlohmann::json menu = console.Dump()["menu"];
    EXPECT_EQ(menu["panel"], "Lobby");
    EXPECT_EQ(menu["map"], "BigCity");
    // Null means that no text entry is in progress; once the name field is tapped the same key
    // holds four numbers.
    EXPECT_TRUE(menu["keyboard"].is_null());
    Tap("RanksButton");
    Frame();
    menu = console.Dump()["menu"];
    EXPECT_EQ(menu["panel"], "Player");
    ASSERT_EQ(menu["ladder"].size(), 20u);
    // On a fresh save only the first step of the ladder counts as reached, and the second marks
    // the boundary.
    EXPECT_EQ(menu["ladder"][0]["reached"], true);
    EXPECT_EQ(menu["ladder"][1]["reached"], false);
    // The first look at the player panel brings the day's quests up over it.
    EXPECT_TRUE(console.Dump()["windows"]["Quests"]["opened"]);
    // The quests cover the player panel, so they are closed before the button beneath them is
    // tapped.
    Tap("QuestsCloseButton");
    Tap("BackButton");
    Tap("ProfileButton");
    Tap("NameField");
    Frame();
    const nlohmann::json dump = console.Dump();
    EXPECT_EQ(dump["menu"]["profile"]["opened"], true);
    EXPECT_EQ(dump["menu"]["keyboard"].size(), 4u) << "the field's rectangle";
    const auto& buttons = dump["windows"]["Profile"]["buttons"];
    EXPECT_NE(std::find(buttons.begin(), buttons.end(), "SaveButton"), buttons.end());
}

}  // namespace
