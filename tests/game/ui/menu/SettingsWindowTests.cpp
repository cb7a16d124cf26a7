/*
 * Drives the settings window inside the full interface scene, mostly through taps, the back key
 * and widget values, and checks the results in the saves, the audio volume, the haptics and the
 * screen. Show copies the saved values into the widgets; edits stay there until Hide writes them
 * back and applies them, so most tests compare the state before and after hiding. Further tests
 * follow the back key through stacked windows, leave a running match through the menu button, and
 * measure the layout at several screen sizes. The frame cap, quality and privacy address are kept
 * in Prefs, outside the game's own save.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/prefs/Prefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Toggle.h"
#include "game/data/GraphicsSettings.h"
#include "game/match/AgentTypes.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/ProfileWindow.h"
#include "game/ui/menu/SettingsWindow.h"
#include "game/ui/menu/StoreWindow.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

using SettingsWindowTest = InterfaceFixture;

// A descendant of `root` by name, at any depth: the menu has a "BackButton" of its own.
engine::GameObject* Descendant(const engine::GameObject& root, const std::string& name) {
    // Searches depth first: a child's own name is tested before its subtree, and the first match
    // in that order wins. The root itself is not tested, and the result is null when nothing
    // matches.
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = Descendant(*child, name)) return found;
    }
    return nullptr;
}

// A fresh save has sound and vibration on, and both are applied at start without the window ever
// being opened.
TEST_F(SettingsWindowTest, StartsHiddenWithTheSavedSwitchesApplied) {
    EXPECT_FALSE(Window().Opened());
    EXPECT_EQ(audio->Volume(), 1.f);
    EXPECT_TRUE(engine::Haptics::Enabled());
}

TEST_F(SettingsWindowTest, TheSettingsButtonOpensTheWindowWithTheSavedValues) {
    // Both values differ from the defaults and are written before the tap, so the widgets can only
    // show them if opening the window reads the save.
    Saves::Vibro() = false;
    Saves::CameraSensitivity() = 0.6f;
    Tap("SettingsButton");
    ASSERT_TRUE(Window().Opened());
    EXPECT_TRUE(Widget<engine::Toggle>("SoundsToggle").IsOn());
    EXPECT_FALSE(Widget<engine::Toggle>("VibroToggle").IsOn());
    EXPECT_FLOAT_EQ(Widget<engine::Slider>("CameraSensitivitySlider").Value(), 0.6f);
}

// A toggle only changes its own look at first. The save, the volume and the haptics all keep the
// old state until the window closes, and then change together.
TEST_F(SettingsWindowTest, SwitchesChangeNothingUntilTheWindowHides) {
    Tap("SettingsButton");
    Tap("SoundsToggle");
    Tap("VibroToggle");
    EXPECT_FALSE(Widget<engine::Toggle>("SoundsToggle").IsOn());
    EXPECT_TRUE(Saves::Sounds());
    EXPECT_EQ(audio->Volume(), 1.f);
    EXPECT_TRUE(engine::Haptics::Enabled());

    // The search starts at this window because other windows have a close button too.
    Tap("CloseButton", &Window().GetGameObject());
    EXPECT_FALSE(Window().Opened());
    EXPECT_FALSE(Saves::Sounds());
    EXPECT_FALSE(Saves::Vibro());
    EXPECT_EQ(audio->Volume(), 0.f);
    EXPECT_FALSE(engine::Haptics::Enabled());
    // The haptics switch is static and outlives this test, so it is put back for the ones that
    // follow.
    engine::Haptics::SetEnabled(true);
}

TEST_F(SettingsWindowTest, TheCameraSensitivityIsSavedWhenTheWindowHides) {
    Window().Show();
    Widget<engine::Slider>("CameraSensitivitySlider").SetValue(0.8f);
    // Still the default of 0.2: the slider alone does not write the save.
    EXPECT_FLOAT_EQ(Saves::CameraSensitivity(), 0.2f);
    Window().Hide();
    EXPECT_FLOAT_EQ(Saves::CameraSensitivity(), 0.8f);
}

// The battery toggle stands for a 30 frame cap when on and 60 when off, and the quality slider's
// position is the stored quality number, 0 for the lowest and 1 for Medium.
TEST_F(SettingsWindowTest, TheFrameCapAndQualityAreSavedUnderTheGamesOwnKeysAndApplied) {
    Window().Show();
    EXPECT_FALSE(Widget<engine::Toggle>("BatteryToggle").IsOn());           // 60 by default
    EXPECT_FLOAT_EQ(Widget<engine::Slider>("QualitySlider").Value(), 1.f);  // Medium
    Widget<engine::Toggle>("BatteryToggle").SetIsOn(true);  // below the fold: the rows scroll
    Widget<engine::Slider>("QualitySlider").SetValue(0.f);
    EXPECT_EQ(GraphicsSettings::FrameCap(), 60);
    Window().Hide();
    // Read through the raw keys and not through GraphicsSettings, so that a renamed key, which
    // would lose players' stored choices, is noticed here.
    EXPECT_EQ(engine::Prefs::GetInt(GraphicsSettings::kFrameCapKey), 30);
    EXPECT_EQ(engine::Prefs::GetInt(GraphicsSettings::kQualityKey), 0);
    EXPECT_TRUE(engine::Screen::BatteryMode());
    EXPECT_EQ(engine::Screen::TargetFrameRate(), 30);
    Window().Show();
    EXPECT_TRUE(Widget<engine::Toggle>("BatteryToggle").IsOn());
    EXPECT_EQ(Widget<engine::Slider>("QualitySlider").Value(), 0.f);
    // Turning it off again checks the way back and also leaves the static screen state as the next
    // test expects it.
    Widget<engine::Toggle>("BatteryToggle").SetIsOn(false);
    Window().Hide();
    EXPECT_FALSE(engine::Screen::BatteryMode());
}

// Runs without the interface, on a preferences file of its own. A missing value and a value
// outside the known set are both read as the default, so neither may reach the renderer.
TEST(GraphicsSettingsTest, AMissingOrUnknownValueReadsAsTheDefault) {
    const auto dir = std::filesystem::temp_directory_path() / "nextbots-graphics-settings";
    // Clears what an interrupted earlier run may have left, since the first checks need a store
    // without these keys.
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    engine::Prefs::Open((dir / "prefs.sqlite").string());
    EXPECT_EQ(GraphicsSettings::FrameCap(), 60);
    EXPECT_EQ(GraphicsSettings::GetQuality(), GraphicsSettings::Quality::Medium);
    // The cap is either 30 or 60 and no quality has number 7. The stored numbers are not rounded
    // to a near value: 45 reads as 60 and 7 as Medium.
    engine::Prefs::SetInt(GraphicsSettings::kFrameCapKey, 45);
    engine::Prefs::SetInt(GraphicsSettings::kQualityKey, 7);
    EXPECT_EQ(GraphicsSettings::FrameCap(), 60);
    EXPECT_EQ(GraphicsSettings::GetQuality(), GraphicsSettings::Quality::Medium);
    EXPECT_FLOAT_EQ(GraphicsSettings::RenderQualityOf(GraphicsSettings::Quality::Low).renderScale,
                    0.7f);
    // The database is closed before its folder is removed, because some systems refuse to delete
    // an open file.
    engine::Prefs::Close();
    std::filesystem::remove_all(dir);
}

// A second Show without a Hide reloads the widgets from the save and drops the pending edits. The
// Hide that follows therefore writes the saved values back unchanged.
TEST_F(SettingsWindowTest, OpeningTwiceShowsTheSavedValuesNotTheEdits) {
    Window().Show();
    Tap("SoundsToggle");
    Widget<engine::Slider>("CameraSensitivitySlider").SetValue(0.9f);
    Window().Show();
    EXPECT_TRUE(Widget<engine::Toggle>("SoundsToggle").IsOn());
    EXPECT_FLOAT_EQ(Widget<engine::Slider>("CameraSensitivitySlider").Value(), 0.2f);
    Window().Hide();
    EXPECT_TRUE(Saves::Sounds());
}

// Hide must do nothing while the window is closed. If it wrote the widgets back, their old
// contents would replace the 0.7 set behind the window's back.
TEST_F(SettingsWindowTest, HidingAWindowThatIsNotOpenKeepsTheSavedValues) {
    Saves::CameraSensitivity() = 0.7f;
    Window().Hide();
    EXPECT_TRUE(Saves::Sounds());
    EXPECT_TRUE(Saves::Vibro());
    EXPECT_FLOAT_EQ(Saves::CameraSensitivity(), 0.7f);
}

// With nothing else open the back key opens the settings, and closing them that way saves the
// edits just as the close button does.
TEST_F(SettingsWindowTest, TheBackKeyOpensTheWindowAndClosesItAgain) {
    PressBack();
    EXPECT_TRUE(Window().Opened());
    Tap("SoundsToggle");
    PressBack();
    EXPECT_FALSE(Window().Opened());
    EXPECT_FALSE(Saves::Sounds());
}

// Each press does one thing only: it closes the open window and must not open the settings as
// well. The settings come up only on a press that finds nothing left to close.
TEST_F(SettingsWindowTest, TheBackKeyClosesTheMenusOwnWindowBeforeOpeningTheSettings) {
    const Interface::WindowsPreset windows = Interface::Instance()->Windows();
    for (WindowCore* window : {windows.Quests.Get(), windows.Roulette.Get(), windows.Store.Get(),
                               windows.Rating.Get()}) {
        ASSERT_NE(window, nullptr);
        window->Show();
        ASSERT_TRUE(window->Opened());
        PressBack();
        EXPECT_FALSE(window->Opened()) << window->GetGameObject().Name();
        EXPECT_FALSE(Window().Opened()) << window->GetGameObject().Name();
    }
    PressBack();
    EXPECT_TRUE(Window().Opened());
}

// The sandbox picker and the rate-us prompt close on Back as their own close buttons do, also
// with the settings open under them; the settings open only on the next press.
TEST_F(SettingsWindowTest,
       TheBackKeyClosesTheSandboxPickerAndTheRateUsPromptLikeTheirCloseButtons) {
    const Interface::WindowsPreset windows = Interface::Instance()->Windows();
    const struct {
        WindowCore* window;
        const char* closeButton;
    } cases[] = {{windows.Sandbox.Get(), "BackButton"},
                 {windows.RateUs.Get(), "RateUsCloseButton"}};
    // Each window is first closed by its own button as the reference, then by the back key alone,
    // and then by the back key with the settings open beneath it.
    for (const auto& [window, closeButton] : cases) {
        ASSERT_NE(window, nullptr);
        const std::string name = window->GetGameObject().Name();
        window->Show();
        engine::GameObject* button = Descendant(window->GetGameObject(), closeButton);
        ASSERT_NE(button, nullptr) << name;
        // The window was only just shown, so the layout is rebuilt before the button's position is
        // read; otherwise the tap could land elsewhere.
        scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
        const engine::Vec2 at =
            button->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        // Press and release are given a frame each, so that the interface sees them as separate
        // steps of one tap.
        engine::Input::PointerDown(0, at);
        Frame();
        engine::Input::PointerUp(0, at);
        Frame();
        ASSERT_FALSE(window->Opened()) << name << " closes by its button";

        window->Show();
        PressBack();
        EXPECT_FALSE(window->Opened()) << name;
        EXPECT_FALSE(Window().Opened()) << name;

        // The four presses that follow close the window, close the settings under it, open the
        // settings again and close them. The last one leaves nothing open for the next case.
        Window().Show();
        window->Show();  // drawn over the settings
        PressBack();
        EXPECT_FALSE(window->Opened()) << name;
        EXPECT_TRUE(Window().Opened()) << name << ": the settings under it stay";
        PressBack();
        EXPECT_FALSE(Window().Opened()) << name;
        PressBack();
        EXPECT_TRUE(Window().Opened()) << name;
        PressBack();
    }
}

// The window shown last is on top and closes first. Closing the quests afterwards must not bring
// the settings back with the same press.
TEST_F(SettingsWindowTest, TheBackKeyClosesTheTopmostWindowFirst) {
    WindowCore& quests = *Interface::Instance()->Windows().Quests;
    quests.Show();
    Window().Show();  // the settings drawn over the quests
    PressBack();
    EXPECT_FALSE(Window().Opened());
    EXPECT_TRUE(quests.Opened());
    PressBack();
    EXPECT_FALSE(quests.Opened());
    EXPECT_FALSE(Window().Opened());
}

// As its close button does: what was typed is not saved.
TEST_F(SettingsWindowTest, TheBackKeyClosesTheProfileWithoutSavingTheTypedName) {
    Saves::PlayerName() = "Keeper";
    ProfileWindow& profile = *ProfileWindow::Find();
    profile.Show();
    auto& field = Widget<engine::InputField>("NameField");
    // The field holds the focus when Back is pressed, so the key has to end the typing and close
    // the window together, and the typed text must be dropped.
    field.Focus();
    field.SetText("Other");
    Frame();
    PressBack();
    EXPECT_FALSE(profile.Opened());
    EXPECT_FALSE(Window().Opened()) << "the settings open only on the next press";
    EXPECT_EQ(Saves::PlayerName(), "Keeper");
    // A field that kept the focus would go on taking input behind a closed window.
    EXPECT_FALSE(field.Focused());
    PressBack();
    EXPECT_TRUE(Window().Opened());
}

// The preview is a layer inside the store, not a window of its own, so the store has to use up the
// first press itself and stay open for the second.
TEST_F(SettingsWindowTest, TheBackKeyClosesTheStoresPreviewBeforeTheStore) {
    auto& store = dynamic_cast<StoreWindow&>(*Interface::Instance()->Windows().Store);
    store.Show(static_cast<int>(StoreWindow::ItemType::Weapon));
    store.ShowPreview(Configuration::Data()->GetStoreWeapon(LootType::Weapon_11));
    ASSERT_TRUE(store.PreviewOpened());
    PressBack();
    EXPECT_FALSE(store.PreviewOpened());
    EXPECT_TRUE(store.Opened());
    PressBack();
    EXPECT_FALSE(store.Opened());
    EXPECT_FALSE(Window().Opened());
}

TEST_F(SettingsWindowTest, OpensOverWindowsBuiltAfterIt) {
    // This canvas joins the interface after the settings window was built, so without any
    // reordering it lies on top. The stretched image gives the raycast something to hit.
    engine::GameObject* later =
        scene.CreateObject("LaterWindow", &Interface::Instance()->GetGameObject());
    later->AddComponent<engine::Canvas>();
    engine::GameObject* cover = scene.CreateObject("Cover", later);
    cover->AddComponent<engine::RectTransform>()->Stretch();
    cover->AddComponent<engine::Image>();
    // Half of 1920 by 1080, the middle of the screen, where both the cover and the settings lie.
    const engine::Vec2 centre(960.f, 540.f);
    auto* ui = scene.GetSystem<engine::UiSystem>();
    // Proves that the cover really is on top beforehand; without this the check after Show would
    // say nothing.
    EXPECT_EQ(ui->Raycast(centre)->GetGameObject().Name(), "Cover");
    Window().Show();
    // The hit may be any graphic within the window, so its ancestry is tested and not its name.
    EXPECT_TRUE(ui->Raycast(centre)->GetGameObject().IsChildOf(Window().GetGameObject()));
}

// Leaving has to undo the whole match: the level is gone, both timers are stopped and the lobby is
// back with its preview.
TEST_F(SettingsWindowTest, TheMenuButtonLeavesTheMatchForTheLobbyAndSaves) {
    // Physics and navigation are added here, before the map is loaded.
    scene.AddSystem<engine::PhysicsWorld>();
    scene.AddSystem<engine::Navigation>(GameAgentTypes());
    Map& map = *Map::Instance();
    map.LoadMap(Configuration::MapsOrder().front());
    Frame();
    ASSERT_NE(map.CurrentLevel, nullptr);
    auto& game = dynamic_cast<GameWindow&>(*Interface::Instance()->Windows().Game);
    game.StartGame();
    ASSERT_TRUE(game.StartTimerActive());
    Window().Show();
    // This edit is still pending when the menu button is tapped. That it ends up in the save shows
    // that leaving closes the window by the ordinary Hide.
    Tap("SoundsToggle");
    Tap("MenuButton");
    EXPECT_EQ(map.CurrentLevel, nullptr);
    EXPECT_FALSE(game.StartTimerActive());
    EXPECT_FALSE(game.RoundTimerActive());
    EXPECT_TRUE(map._lobbyObject->ActiveSelf());
    EXPECT_GT(map._lobbyPreviewRoot->ChildCount(), 0);
    EXPECT_FALSE(Window().Opened());
    EXPECT_FALSE(Saves::Sounds());
}

// Allows half a pixel on each side, so that rounding in the layout does not fail a rectangle that
// touches the edge.
bool Inside(const engine::UiRect& inner, const engine::UiRect& outer) {
    constexpr float kSlack = 0.5f;
    return inner.min.x >= outer.min.x - kSlack && inner.min.y >= outer.min.y - kSlack &&
           inner.max.x <= outer.max.x + kSlack && inner.max.y <= outer.max.y + kSlack;
}

// On a wide phone, a 16:9 one and a 4:3 tablet: the panel and its buttons on screen, every row
// scrolled into view whole and touchable there, and at rest the row cut by the list's lower edge
// shows at most half of itself, so it reads as more to scroll rather than a row cut off.
TEST_F(SettingsWindowTest, EveryRowScrollsIntoViewWholeOnEveryScreen) {
    auto* ui = scene.GetSystem<engine::UiSystem>();
    // By path: other windows have close buttons too.
    const auto rectOf = [this](const std::string& name) {
        // A missing object is reported and answered with an empty rectangle, so the test carries
        // on instead of following a null pointer. ASSERT cannot be used here, because it returns
        // without a value.
        engine::GameObject* found = Window().GetGameObject().Find("Backdrop/" + name);
        EXPECT_NE(found, nullptr) << name;
        return found ? found->GetComponent<engine::RectTransform>()->ScreenRect()
                     : engine::UiRect{};
    };
    for (const auto& [width, height] : {std::pair{2400, 1080}, {1280, 720}, {1024, 768}}) {
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        engine::Screen::SetSize(width, height);
        Window().Show();
        // The screen size has just changed, so a frame and a rebuild come before any rectangle is
        // read.
        Frame();
        ui->RebuildLayouts();
        const engine::UiRect screen{{0.f, 0.f}, {float(width), float(height)}};
        const engine::UiRect panel = rectOf("Panel"), list = rectOf("Panel/Rows");
        EXPECT_TRUE(Inside(panel, screen)) << size;
        EXPECT_TRUE(Inside(list, panel)) << size;
        for (const char* button :
             {"Panel/CloseButton", "Panel/PrivacyButton", "Panel/MenuButton"}) {
            EXPECT_TRUE(Inside(rectOf(button), panel)) << size << " " << button;
            // Buttons that overlapped the list would compete with its rows for the same touches.
            EXPECT_TRUE(rectOf(button).Intersect(list).Empty()) << size << " " << button;
        }
        auto& scroll = *Window()
                            .GetGameObject()
                            .Find("Backdrop/Panel/Rows")
                            ->GetComponent<engine::ScrollView>();
        const auto rows = scroll.Content()->GetGameObject().Children();
        // Guards the loops below, which would pass without checking anything if the list came up
        // empty.
        ASSERT_GE(rows.size(), 8u);
        scroll.ScrollToTop();
        ui->RebuildLayouts();
        for (engine::GameObject* row : rows) {
            // The part of the row inside the list is what the player sees. It is empty for a row
            // lying wholly below the edge.
            const engine::UiRect shown =
                row->GetComponent<engine::RectTransform>()->ScreenRect().Intersect(list);
            const float seen = shown.Empty() ? 0.f : shown.Height();
            const float whole = row->GetComponent<engine::RectTransform>()->ScreenRect().Height();
            // Only rows that are partly visible are judged. A row 100 high that shows 40 passes,
            // and one that shows 60 fails; rows fully in or fully out are skipped.
            if (seen > 0.5f && seen < whole - 0.5f) {
                EXPECT_LE(seen, whole * 0.5f) << size << " " << row->Name();
            }
        }
        for (engine::GameObject* row : rows) {
            // Scrolling moves the content, so the layout is rebuilt and a frame run before the row
            // is measured.
            scroll.ScrollToItem(*row->GetComponent<engine::RectTransform>());
            ui->RebuildLayouts();
            Frame();
            EXPECT_TRUE(Inside(row->GetComponent<engine::RectTransform>()->ScreenRect(), list))
                << size << " " << row->Name();
            // The control is taken to be the last child of its row, so a new child added after it
            // would be tested in its place.
            engine::GameObject& control = *row->Children().back();
            const engine::Graphic* hit =
                ui->Raycast(control.GetComponent<engine::RectTransform>()->ScreenRect().Center());
            ASSERT_NE(hit, nullptr) << size << " " << row->Name();
            // A toggle or slider is made of several graphics, so a hit on one of its parts counts
            // as a hit on the control.
            EXPECT_TRUE(&hit->GetGameObject() == &control ||
                        hit->GetGameObject().IsChildOf(control))
                << size << " " << row->Name() << " hit " << hit->GetGameObject().Name();
        }
        Window().Hide();
    }
}

// With nothing stored the built-in address is used. A stored https page replaces it, while an http
// or file address gives an empty result and does not fall back to the built-in one.
TEST_F(SettingsWindowTest, ThePrivacyPolicyIsTheNoticesSettingAndOnlyAnHttpsPage) {
    EXPECT_TRUE(engine::SystemBrowser::IsWebAddress(SettingsWindow::kPrivacyPolicyAddress));
    EXPECT_EQ(SettingsWindow::PrivacyAddress(), SettingsWindow::kPrivacyPolicyAddress);
    const std::pair<const char*, const char*> cases[] = {
        {"https://example.org/privacy", "https://example.org/privacy"},
        {"http://example.org/privacy", ""},
        {"file:///etc/passwd", ""},
    };
    for (const auto& [stored, opened] : cases) {
        engine::Prefs::SetString("privacy_policy_url", stored);
        EXPECT_EQ(SettingsWindow::PrivacyAddress(), opened) << stored;
    }
}

}  // namespace
