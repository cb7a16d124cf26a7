/*
 * Checks the UI theme at three levels: the contrast formula, parsing of the shipped and of broken
 * theme documents, and the real windows built with the theme. The parsing tests hand JSON to
 * Theme::Parse and read back the list of problems it fills. The window tests share a fixture that
 * lays out the whole interface, and they compare sizes, tints and rectangles with values from
 * Theme::Current(). Sizes are divided by the theme's units per dp, so the limits are stated in dp
 * whatever the canvas scale.
 */
#include <gtest/gtest.h>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/ui/Theme.h"
#include "game/ui/match/GameWindow.h"
#include "tests/game/ui/InterfaceFixture.h"

using engine::Vec4;
using nlohmann::json;

namespace {

// White on black gives (1 + 0.05) / (0 + 0.05) = 21, the largest ratio there is. Mid grey 0.5 has
// a linear luminance of about 0.214, so against white it gives 1.05 / 0.264, about 3.98; a formula
// that skipped the gamma step would give about 1.9. Equal colours give exactly 1.
TEST(ThemeContrast, FollowsTheWcagFormula) {
    EXPECT_NEAR(ContrastRatio(Vec4(1.f), Vec4(0.f, 0.f, 0.f, 1.f)), 21.f, 0.01f);
    EXPECT_NEAR(ContrastRatio(Vec4(0.5f, 0.5f, 0.5f, 1.f), Vec4(1.f)), 3.98f, 0.02f);
    EXPECT_FLOAT_EQ(ContrastRatio(Vec4(0.3f), Vec4(0.3f)), 1.f);
}

TEST(ShippedTheme, ReadsWithoutProblems) {
    engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
    const auto text = engine::Resources::LoadText("UI/Theme");
    ASSERT_TRUE(text);
    std::vector<std::string> problems;
    Theme::Parse(json::parse(*text), problems);
    // The streamed message is evaluated only when the expectation fails, so front() never runs on
    // an empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

// Text over a styled face reads at WCAG AA: its own colour against the face's top and
// bottom, for every style that names a label.
TEST(ShippedTheme, EveryLabelStandsOutFromItsFaceByAtLeastFourAndAHalf) {
    engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
    // The content root has to be set before the reload, which makes the shipped theme the current
    // one whatever an earlier test left there.
    Theme::Reload();
    const Theme& theme = Theme::Current();
    int checked = 0;
    for (const auto& [name, style] : theme.Styles()) {
        const Theme::Style* label = theme.FindStyle(style.label);
        // A style takes part only if its label names an existing style and both the face colour
        // and the text colour are given; the others have no pair to compare.
        if (!label || !style.color || !label->textColor) continue;
        // A style without a bottom colour falls back to its main colour, so a flat face is
        // compared twice with the same value.
        for (const Vec4 face : {*style.color, style.bottomColor.value_or(*style.color)}) {
            EXPECT_GE(ContrastRatio(*label->textColor, face), 4.5f) << name;
            ++checked;
        }
    }
    // Guards against a loop that skipped everything. Each labelled style adds two to the count, so
    // more than four means at least three styles were compared.
    EXPECT_GT(checked, 4);
}

// One malformed document and the exact text expected for it. The name in `what` becomes part of
// the test's name, where googletest accepts only letters, digits and underscores.
struct BadThemeCase {
    const char* what;
    json document;
    const char* problem;
};

class BadThemeTest : public ::testing::TestWithParam<BadThemeCase> {};

TEST_P(BadThemeTest, IsReportedWithTheFieldAndTheReason) {
    std::vector<std::string> problems;
    Theme::Parse(GetParam().document, problems);
    // Each document holds a single mistake, so a second entry would mean that one error was
    // reported twice or set off another. The check is an ASSERT because front() below needs an
    // element, and the conditional keeps back() away from an empty list.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back());
    EXPECT_EQ(problems.front(), GetParam().problem);
}

// The expected texts fix the shape of a report: the path of the object, then the quoted field,
// then the reason. Nesting extends the path, as in styles/Panel/shadow, while a document that is
// no object has no path at all. The nested braces build JSON objects because each inner list is a
// pair that starts with a string.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadThemeTest,
    ::testing::Values(BadThemeCase{"NotAnObject", json::array(), "not a JSON object"},
                      BadThemeCase{"ColourOfThreeWords",
                                   {{"palette", {{"Sea", "dark blue"}}}},
                                   "palette: \"Sea\": the palette has no colour dark blue"},
                      BadThemeCase{"StyleWithAnUnknownColour",
                                   {{"styles", {{"Panel", {{"color", "Sea"}}}}}},
                                   "styles/Panel: \"color\": the palette has no colour Sea"},
                      BadThemeCase{"RadiusNotANumber",
                                   {{"styles", {{"Panel", {{"radius", "round"}}}}}},
                                   "styles/Panel: \"radius\" must be a number"},
                      BadThemeCase{"LabelOfNoStyle",
                                   {{"styles", {{"Button", {{"label", "Caption"}}}}}},
                                   "styles/Button: \"label\": no style named Caption"},
                      BadThemeCase{"UnknownSize",
                                   {{"styles", {{"Title", {{"fontSize", "Huge"}}}}}},
                                   "styles/Title: \"fontSize\": the type scale has no size Huge"},
                      BadThemeCase{"MisspeltShadowField",
                                   {{"styles", {{"Panel", {{"shadow", {{"blur", 4}}}}}}}},
                                   "styles/Panel/shadow: unknown field \"blur\""}),
    [](const auto& info) { return std::string(info.param.what); });

// The shipped windows, as a player meets them.
class ThemedWindowsTest : public InterfaceFixture {
protected:
    // Canvas units in one dp; dividing a layout size or a font size by it gives dp.
    float Dp() const { return Theme::Current().UnitsPerDp(); }
    // Passing true takes in inactive objects, so the controls of closed windows are measured
    // without opening each one.
    std::vector<engine::Selectable*> Controls() const {
        return Interface::Instance()->GetComponentsInChildren<engine::Selectable>(true);
    }
};

TEST_F(ThemedWindowsTest, EveryControlIsATouchTargetOfAtLeastFortyEightDp) {
    const auto controls = Controls();
    // Keeps the loop from passing on an empty or nearly empty list.
    ASSERT_GE(controls.size(), 7u);
    for (const engine::Selectable* control : controls) {
        const engine::Vec2 size = control->GetComponent<engine::RectTransform>()->Size() / Dp();
        // The limit is 48 dp less a hundredth, which absorbs rounding in the division.
        EXPECT_GE(size.x, 47.99f) << control->GetGameObject().Path();
        EXPECT_GE(size.y, 47.99f) << control->GetGameObject().Path();
    }
}

// Takes one button through pressed, disabled and normal again while the same pointer stays down.
// The frame after each change is what lets the graphic take its new tint.
TEST_F(ThemedWindowsTest, ButtonsShowTheThemesPressedAndDisabledStates) {
    Window().Show();
    auto& button = Widget<engine::Button>("MenuButton");
    const Theme::Style& style = *Theme::Current().FindStyle("PrimaryButton");
    // The press below is aimed at the button's screen rectangle, so the layout of the window just
    // shown must be up to date first.
    scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
    const engine::Vec2 at = button.GetComponent<engine::RectTransform>()->ScreenRect().Center();
    engine::Input::PointerDown(0, at);
    Frame();
    EXPECT_EQ(button.TargetGraphic()->Tint(), *style.pressedTint) << "within the frame";
    // The pointer is still down here, so this also shows that the disabled tint wins over the
    // pressed one.
    button.SetInteractable(false);
    Frame();
    EXPECT_EQ(button.TargetGraphic()->Tint(), *style.disabledTint);
    button.SetInteractable(true);
    engine::Input::PointerUp(0, at + engine::Vec2(2000.f, 0.f));  // lifted off: no click
    Frame();
    EXPECT_EQ(button.TargetGraphic()->Tint(), Vec4(1.f));
    // The window staying open confirms that a release 2000 pixels away from the button did not act
    // as a click on it.
    EXPECT_TRUE(Window().Opened());
}

TEST_F(ThemedWindowsTest, TheSwitchKnobShowsTheStateBesidesItsColour) {
    Window().Show();
    // The sound switch's own knob: other windows have switches and sliders too.
    engine::RectTransform* found = nullptr;
    for (auto* rect : Control("SoundsToggle").GetComponentsInChildren<engine::RectTransform>(true))
        if (rect->GetGameObject().Name() == "Knob") found = rect;
    ASSERT_NE(found, nullptr);
    auto& knob = *found;
    // The knob's place is read from its anchor: 1 is the right end of the track for on, 0 the left
    // end for off. This lets the state be seen without telling the colours apart.
    EXPECT_EQ(knob.AnchorMin().x, 1.f) << "sound is on";
    Tap("SoundsToggle");
    EXPECT_EQ(Control("SoundsToggle").GetComponentInChildren<engine::Toggle>()->IsOn(), false);
    EXPECT_EQ(knob.AnchorMin().x, 0.f);
}

// Nothing behind the clocks' and counters' texts is ours to choose: each keeps its outline.
TEST_F(ThemedWindowsTest, EveryTextOfTheClocksAndCountersHasAnOutline) {
    // Texts are gathered from both timer panels, inactive ones included, because the countdown and
    // the clock need not be visible for their style to be checked.
    std::vector<engine::Text*> texts;
    for (const char* panel : {"StartTimerPanel", "RoundTimerPanel"})
        for (engine::Text* text : Control(panel).GetComponentsInChildren<engine::Text>(true))
            texts.push_back(text);
    ASSERT_GE(texts.size(), 5u);
    for (const engine::Text* text : texts) {
        EXPECT_GT(text->Outline().width, 0.f) << text->GetGameObject().Path();
        // An alpha of 1 is required as well as a width, since a translucent outline would let the
        // scene behind show through.
        EXPECT_EQ(text->Outline().color.a, 1.f) << text->GetGameObject().Path();
        EXPECT_GE(text->FontSize() / Dp(), 12.f) << text->GetGameObject().Path();
    }
}

TEST_F(ThemedWindowsTest, TheHudLeavesRoomForTheSettingsButtonOnEveryAspect) {
    // The widths and heights cover 20:9, 16:9 and 4:3; the narrowest shape leaves the least room
    // between the panels and the button.
    for (const engine::Vec2 screen :
         {engine::Vec2(2400.f, 1080.f), engine::Vec2(1280.f, 720.f), engine::Vec2(1024.f, 768.f)}) {
        engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        const engine::UiRect button = Widget<engine::RectTransform>("SettingsButton").ScreenRect();
        for (const char* panel :
             {"HumansPanel", "ClockPanel", "NextbotsPanel", "StartTimerBadge", "StartDescPill"}) {
            const engine::UiRect hud = Widget<engine::RectTransform>(panel).ScreenRect();
            // An empty intersection means that the two rectangles share no area. The two checks
            // after it add that the panel does not run off the left or right side.
            EXPECT_TRUE(hud.Intersect(button).Empty()) << panel << " at " << screen.x;
            EXPECT_GE(hud.min.x, 0.f) << panel << " at " << screen.x;
            EXPECT_LE(hud.max.x, screen.x) << panel << " at " << screen.x;
        }
    }
}

// The menu and the windows around a round keep every control on screen at every aspect.
TEST_F(ThemedWindowsTest, TheMatchLoopsControlsStayOnScreenOnEveryAspect) {
    const auto windows = Interface::Instance()->Windows();
    for (const engine::Vec2 screen :
         {engine::Vec2(2400.f, 1080.f), engine::Vec2(1280.f, 720.f), engine::Vec2(1024.f, 768.f)}) {
        engine::Screen::SetSize(static_cast<int>(screen.x), static_cast<int>(screen.y));
        // Resizing alone does not move the rectangles read below, so the layouts are rebuilt for
        // the new size first.
        scene.GetSystem<engine::UiSystem>()->RebuildLayouts();
        int checked = 0;
        for (const auto& window : {windows.Menu, windows.Loading, windows.Respawn,
                                   windows.Scoreboard, windows.Spectating}) {
            ASSERT_NE(window, nullptr);
            // These windows are never opened here, so inactive controls have to be included or the
            // loop would find too few.
            for (const auto* control : window->GetComponentsInChildren<engine::Selectable>(true)) {
                // A list's rows scroll into view: only what the list shows is on screen.
                if (control->GetComponentInParent<engine::ScrollView>(true)) continue;
                const engine::UiRect rect =
                    control->GetComponent<engine::RectTransform>()->ScreenRect();
                const std::string where =
                    control->GetGameObject().Path() + " at " + std::to_string(screen.x);
                EXPECT_GE(rect.min.x, 0.f) << where;
                EXPECT_GE(rect.min.y, 0.f) << where;
                EXPECT_LE(rect.max.x, screen.x) << where;
                EXPECT_LE(rect.max.y, screen.y) << where;
                ++checked;
            }
        }
        // The count starts again for each screen, so every aspect has to contribute its own ten
        // controls after list rows are left out.
        EXPECT_GE(checked, 10);
    }
}

}  // namespace
