/*
 * Simulates a finger and button presses on the HUD layout editor, then compares three places that
 * must agree: the editor's preview, the match HUD and the arrangement read back with
 * `HudLayout::Stored()`. The interface tests share a fixture whose helpers find a control by name
 * and drag from its drawn centre, so they work on screen positions rather than on the layout's
 * data. A change shows in the preview at once and reaches the match and the store when the editor
 * is left. The store test writes raw texts to the preferences and needs no interface, while the
 * last test arranges the match controls directly under different screen insets.
 */
#include "engine/prefs/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/ui/Theme.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/HudLayout.h"
#include "game/ui/match/HudLayoutWindow.h"
#include "tests/game/ui/InterfaceFixture.h"

using engine::Input;
using engine::Prefs;
using engine::Vec2;

namespace {

// One pointer id for down, move and up, so that the steps of a drag belong to the same finger.
constexpr int kFinger = 5;

}  // namespace

class HudLayoutEditor : public InterfaceFixture {
protected:
    HudLayoutWindow& Editor() { return *HudLayoutWindow::Find(); }
    // Where a control of the editor's preview, or of the match HUD, is drawn.
    Vec2 CentreIn(const std::string& window, const std::string& control) {
        // Rectangles are computed by the layout pass, so it runs first; otherwise a control just
        // moved or mirrored could be read at its old place.
        scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
        engine::GameObject* root = window == "editor"
                                       ? &Editor().GetGameObject()
                                       : &Interface::Instance()->Windows().Game->GetGameObject();
        // `true` takes in inactive objects as well, because the match HUD is measured while the
        // settings or the editor are in front of it.
        for (auto* rect : root->GetComponentsInChildren<engine::RectTransform>(true))
            if (rect->GetGameObject().Name() == control) return rect->ScreenRect().Center();
        // The helper returns a value, so a fatal assertion can't be used here: the failure is
        // recorded and the caller goes on with a zero position.
        ADD_FAILURE() << "no " << control << " in the " << window;
        return Vec2(0.f);
    }
    // Runs a frame after every pointer step so the interface handles each one separately. A drag
    // by {-150, 90} passes {-75, 45} on its way, and the release is at the last move's position,
    // adding no distance of its own.
    void Drag(Vec2 from, Vec2 by) {
        Input::PointerDown(kFinger, from);
        Frame();
        Input::PointerMove(kFinger, from + by * 0.5f);
        Frame();
        Input::PointerMove(kFinger, from + by);
        Frame();
        Input::PointerUp(kFinger, from + by);
        Frame();
    }
    // Calls the button directly instead of touching the screen, so nothing here depends on where
    // the button is drawn.
    void Press(const std::string& button) { Widget<engine::Button>(button).Press(); }
};

TEST_F(HudLayoutEditor, OpensFromTheSettingsAndADraggedControlMovesInTheMatchHudAfterDone) {
    Window().Show();
    Frame();
    Tap("HudLayoutButton");
    ASSERT_TRUE(Editor().Opened());
    EXPECT_FALSE(Window().Opened()) << "the settings give way to the preview";
    // Measured in the match HUD before the drag, as the base for the comparison after Done.
    const Vec2 before = CentreIn("game", "AimButton");
    Drag(CentreIn("editor", "AimButton"), {-150.f, 90.f});
    EXPECT_EQ(Editor().Selected(), "AimButton");
    // The 150-pixel gap between preview and match holds only if the preview began where the match
    // has the control and the match has not followed the drag yet.
    EXPECT_NEAR(CentreIn("editor", "AimButton").x, CentreIn("game", "AimButton").x - 150.f, 2.f)
        << "the match keeps its arrangement until Done";
    Press("DoneButton");
    Frame();
    EXPECT_FALSE(Editor().Opened());
    EXPECT_TRUE(Window().Opened()) << "back to the settings";
    const Vec2 after = CentreIn("game", "AimButton");
    EXPECT_NEAR(after.x - before.x, -150.f, 2.f);
    EXPECT_NEAR(after.y - before.y, 90.f, 2.f);
    // Kept: a later start reads the same arrangement (a 1080-pixel-high screen draws a canvas
    // unit a pixel).
    EXPECT_NEAR(HudLayout::Stored().PlacementOf("AimButton").offset.x * Theme::Current().Dp(1.f),
                -150.f, 2.f);
}

// The editor has no cancel: Back leaves it as Done does, keeping what the finger moved.
TEST_F(HudLayoutEditor, TheBackKeyKeepsTheArrangementAsDoneDoesAndReturnsToTheSettings) {
    Window().Show();
    Frame();
    Tap("HudLayoutButton");
    ASSERT_TRUE(Editor().Opened());
    const Vec2 before = CentreIn("game", "JumpButton");
    Drag(CentreIn("editor", "JumpButton"), {-120.f, 60.f});
    PressBack();
    EXPECT_FALSE(Editor().Opened());
    EXPECT_TRUE(Window().Opened()) << "back to the settings";
    const Vec2 after = CentreIn("game", "JumpButton");
    EXPECT_NEAR(after.x - before.x, -120.f, 2.f);
    EXPECT_NEAR(after.y - before.y, 60.f, 2.f);
    // The stored offset is multiplied by the size of one dp to make it comparable with the 120
    // pixels dragged.
    EXPECT_NEAR(HudLayout::Stored().PlacementOf("JumpButton").offset.x * Theme::Current().Dp(1.f),
                -120.f, 2.f);
    // A second Back closes the settings themselves and must not bring the editor up again.
    PressBack();
    EXPECT_FALSE(Window().Opened());
    EXPECT_FALSE(Editor().Opened());
}

TEST_F(HudLayoutEditor, SwappingSidesMirrorsEveryControlAndResetBringsBackTheDefault) {
    Editor().Show();
    Frame();
    const float width = static_cast<float>(engine::Screen::Width());
    const Vec2 fire = CentreIn("editor", "AttackButton");
    const Vec2 stickArea = CentreIn("editor", "JoystickArea");
    Press("SwapSidesButton");
    Frame();
    // Mirroring takes a centre at x to width - x and leaves y alone: on a 1920-pixel-wide screen,
    // 1700 becomes 220.
    EXPECT_NEAR(CentreIn("editor", "AttackButton").x, width - fire.x, 2.f);
    EXPECT_NEAR(CentreIn("editor", "AttackButton").y, fire.y, 2.f);
    EXPECT_GT(CentreIn("editor", "JoystickArea").x, width * 0.5f) << "the stick on the right";
    EXPECT_LT(CentreIn("editor", "LookZoneArea").x, width * 0.5f);
    // A control dragged while mirrored follows the finger.
    Drag(CentreIn("editor", "AttackButton"), {80.f, 0.f});
    // The 80 pixels are added after mirroring. An offset applied before it would send the control
    // 80 pixels to the left instead.
    EXPECT_NEAR(CentreIn("editor", "AttackButton").x, width - fire.x + 80.f, 2.f);
    Press("ResetButton");
    Frame();
    // Reset has to undo both the swap and the drag for the button to be back at its first
    // position.
    EXPECT_NEAR(CentreIn("editor", "AttackButton").x, fire.x, 2.f);
    EXPECT_NEAR(CentreIn("editor", "JoystickArea").x, stickArea.x, 2.f);
}

TEST_F(HudLayoutEditor, TheSizeSliderScalesThePickedControlAndOpacityFadesTheSet) {
    Editor().Show();
    Frame();
    // The tap picks the control that the size slider then acts on; the opacity slider needs no
    // pick, since one value covers the whole set.
    Tap("JumpButton");
    EXPECT_EQ(Editor().Selected(), "JumpButton");
    Widget<engine::Slider>("SizeSlider").SetValue(1.5f);
    Widget<engine::Slider>("OpacitySlider").SetValue(0.4f);
    EXPECT_FLOAT_EQ(Editor().Edited().PlacementOf("JumpButton").scale, 1.5f);
    // A control that was not picked keeps its scale of 1.
    EXPECT_FLOAT_EQ(Editor().Edited().PlacementOf("AttackButton").scale, 1.f);
    EXPECT_FLOAT_EQ(Editor().Edited().opacity, 0.4f);
    Press("DoneButton");
    // Read back without running a frame, so the press of Done must have stored the arrangement by
    // the time it returns.
    const HudLayout stored = HudLayout::Stored();
    EXPECT_FLOAT_EQ(stored.PlacementOf("JumpButton").scale, 1.5f);
    EXPECT_FLOAT_EQ(stored.opacity, 0.4f);
}

TEST(HudLayoutStore, AStoredTextThatIsNoArrangementIsKeptAsideAndTheDefaultUsed) {
    CleanInstall install;
    // Each text fails at a different depth: not JSON at all, JSON of the wrong kind, a word where
    // the opacity number belongs, and an offset with one number instead of two.
    for (const char* text : {"not json", "[]", R"({"opacity": "high", "leftHanded": false,
                                                   "controls": {}})",
                             R"({"opacity": 1, "leftHanded": false,
                                 "controls": {"AimButton": {"offset": [1], "scale": 1}}})"}) {
        Prefs::SetString(HudLayout::kKey, text);
        const HudLayout layout = HudLayout::Stored();
        EXPECT_TRUE(layout.placements.empty()) << text;
        EXPECT_FLOAT_EQ(layout.opacity, 1.f);
        // The rejected text moves to the damaged key and the normal key is removed, so the user's
        // data is not lost and the next read does not meet the same text again.
        EXPECT_EQ(Prefs::GetString(HudLayout::kDamagedKey), text);
        EXPECT_FALSE(Prefs::HasKey(HudLayout::kKey));
    }
    // Out of range values are brought into range, unknown controls dropped.
    Prefs::SetString(HudLayout::kKey, R"({"opacity": 0, "leftHanded": true, "controls": {
        "AimButton": {"offset": [10, -4], "scale": 9}, "Nothing": {"offset": [0, 0], "scale": 1}}})");
    const HudLayout layout = HudLayout::Stored();
    // An opacity of 0 is raised to the minimum and a scale of 9 lowered to the maximum, while the
    // valid offset beside them comes through unchanged.
    EXPECT_FLOAT_EQ(layout.opacity, HudLayout::kMinOpacity);
    EXPECT_TRUE(layout.leftHanded);
    EXPECT_FLOAT_EQ(layout.PlacementOf("AimButton").scale, HudLayout::kMaxScale);
    EXPECT_EQ(layout.PlacementOf("AimButton").offset, Vec2(10.f, -4.f));
    EXPECT_EQ(layout.placements.count("Nothing"), 0u);
}

// The match controls keep clear of a notch the platform reports, and of rounded corners where
// it reports none.
TEST_F(HudLayoutEditor, TheMatchControlsStayInsideTheSafeAreaOrAFallbackMargin) {
    struct Case {
        engine::Screen::Insets insets;
        float rightEdgeDp;  // what the controls keep clear of at the right edge
    };
    const float dp = Theme::Current().Dp(1.f);  // a canvas unit is a pixel 1080 pixels high
    // Without insets the gap is 24 dp. With 130 pixels reported on the right it is that inset in
    // dp plus 8: if a dp were 2 pixels, 65 + 8 = 73.
    for (const Case c : {Case{{}, 24.f}, Case{{0, 0, 130, 0}, 130.f / dp + 8.f}}) {
        engine::Screen::SetSafeInsets(c.insets);
        auto& game = dynamic_cast<GameWindow&>(*Interface::Instance()->Windows().Game);
        // The controls are arranged again after the insets change, so that each case is measured
        // with its own margins.
        game.ArrangeControls(HudLayout{});
        Frame();
        scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
        engine::GameObject* controls = game.GetGameObject().Find("HUD/Controls");
        ASSERT_NE(controls, nullptr);
        const float right = controls->GetComponent<engine::RectTransform>()->ScreenRect().max.x;
        EXPECT_NEAR((1920.f - right) / dp, c.rightEdgeDp, 0.5f) << c.insets.right;
    }
    // The insets are static state of the screen, so they are cleared for the tests that follow.
    engine::Screen::SetSafeInsets({});
}
