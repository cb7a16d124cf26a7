/*
 * Builds widgets from JSON layouts and checks both the objects that result and the problems
 * reported for bad input. The first tests call the loader directly with a small theme and look
 * widgets up by their path under a root object. The later ones write a broken settings layout into
 * a temporary content folder, build the whole game scene from it and read what was logged. These
 * change the content root and the theme, which are shared by the whole process, so they must put
 * both back before the next test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "game/ui/LayoutLoader.h"
#include "game/ui/Theme.h"
#include "game/ui/menu/SettingsWindow.h"
#include "tests/game/ui/InterfaceFixture.h"

using engine::GameObject;
using engine::Vec2;
using nlohmann::json;

namespace {

// A theme of two colours, one type size and two styles, at two units per dp.
Theme SmallTheme() {
    // Two units per dp double the lengths that the tests expect: the radius of 8 becomes 16 and
    // the Body size of 16 becomes 32.
    std::vector<std::string> problems;
    Theme theme = Theme::Parse({{"unitsPerDp", 2},
                                {"cjkExtra", 2},
                                {"palette", {{"Ink", {0, 0, 0, 1}}, {"Paper", {1, 1, 1, 1}}}},
                                {"typeScale", {{"Body", 16}}},
                                {"styles",
                                 {{"Label", {{"textColor", "Paper"}, {"fontSize", "Body"}}},
                                  {"Button",
                                   {{"color", "Ink"},
                                    {"radius", 8},
                                    {"label", "Label"},
                                    {"pressedTint", {0.5, 0.5, 0.5, 1}},
                                    {"disabledTint", {0.4, 0.4, 0.4, 0.5}}}}}}},
                               problems);
    // The message is evaluated only when the check fails, so front() is not called on an empty
    // list.
    EXPECT_TRUE(problems.empty()) << problems.front();
    return theme;
}

// Members are built in the order they are declared, and root is created by scene, so scene must
// stay above it.
class LayoutLoaderTest : public ::testing::Test {
protected:
    engine::Scene scene;
    Theme theme = SmallTheme();
    GameObject* root = scene.CreateObject("Window");

    // Wraps the given list as the "children" of a layout and returns the problems found. An empty
    // result means that the layout was accepted.
    std::vector<std::string> Build(const json& children) {
        return LayoutLoader::Build(*root, {{"children", children}}, theme);
    }
    // Finds a component by the slash-separated path of its object under root. A missing object
    // fails the test and gives null; a missing component gives null without a failure here, so
    // callers that only ask whether it exists compare the result with null.
    template <class T>
    T* Widget(const std::string& path) const {
        GameObject* object = root->Find(path);
        EXPECT_NE(object, nullptr) << path;
        return object ? object->GetComponent<T>() : nullptr;
    }
};

TEST_F(LayoutLoaderTest, EveryKindOfWidgetIsBuiltUnderItsNameInDp) {
    const auto problems = Build(json::array({
        {{"name", "Panel"},
         {"kind", "image"},
         {"anchor", {0.5, 0.5}},
         {"size", {200, 100}},
         {"children",
          {{{"name", "Title"}, {"kind", "text"}, {"text", "Hello"}, {"style", "Label"}},
           {{"name", "Ok"},
            {"kind", "button"},
            {"text", "OK"},
            {"style", "Button"},
            {"size", {96, 48}}},
           {{"name", "Music"}, {"kind", "toggle"}, {"size", {64, 48}}},
           {{"name", "Volume"}, {"kind", "slider"}, {"min", 2}, {"max", 8}, {"size", {160, 48}}},
           {{"name", "List"},
            {"kind", "scrollView"},
            {"stretch", true},
            {"children", {{{"name", "Line"}, {"kind", "rect"}, {"size", {0, 40}}}}}},
           {{"name", "Cards"}, {"kind", "grid"}, {"cellSize", {50, 60}}, {"columns", 3}},
           {{"name", "Stack"}, {"kind", "column"}, {"spacing", 4}},
           {{"name", "Sfx"},
            {"kind", "setting"},
            {"caption", "Effects"},
            {"control", {{"name", "SfxToggle"}, {"kind", "toggle"}, {"size", {64, 48}}}}}}}},
    }));
    // Stops here if the layout was refused, since the checks below dereference the widgets they
    // look up.
    ASSERT_TRUE(problems.empty()) << problems.front();
    EXPECT_NE(root->GetComponent<engine::Canvas>(), nullptr);
    // Lengths are scaled from dp: 200 x 100 becomes 400 x 200.
    EXPECT_EQ(Widget<engine::RectTransform>("Panel")->SizeDelta(), Vec2(400.f, 200.f));
    EXPECT_EQ(Widget<engine::Text>("Panel/Title")->GetText(), "Hello");
    EXPECT_EQ(Widget<engine::Text>("Panel/Title")->FontSize(), 32.f) << "16 sp at 2 units a dp";
    EXPECT_NE(Widget<engine::Button>("Panel/Ok"), nullptr);
    EXPECT_EQ(Widget<engine::Text>("Panel/Ok/Text")->GetText(), "OK");
    EXPECT_EQ(Widget<engine::Image>("Panel/Ok")->CornerRadius(), 16.f);
    EXPECT_NE(Widget<engine::Toggle>("Panel/Music"), nullptr);
    // The layout gives only the toggle itself; the track, knob area and knob under it come from
    // the loader.
    EXPECT_NE(root->Find("Panel/Music/Track/KnobArea/Knob"), nullptr);
    // A slider's limits are plain values and not lengths, so 8 stays 8 and is not doubled.
    EXPECT_EQ(Widget<engine::Slider>("Panel/Volume")->MaxValue(), 8.f);
    EXPECT_NE(Widget<engine::ScrollView>("Panel/List"), nullptr);
    EXPECT_NE(root->Find("Panel/List/Content/Line"), nullptr) << "rows go into the content";
    EXPECT_EQ(Widget<engine::GridLayoutGroup>("Panel/Cards")->CellSize(), Vec2(100.f, 120.f));
    EXPECT_NE(Widget<engine::VerticalLayoutGroup>("Panel/Stack"), nullptr);
    // A setting holds its caption and its control side by side, so the control is found under its
    // own name with no "control" step in the path.
    EXPECT_EQ(Widget<engine::Text>("Panel/Sfx/Caption")->GetText(), "Effects");
    EXPECT_NE(Widget<engine::Toggle>("Panel/Sfx/SfxToggle"), nullptr);
}

// One faulty object and the single message it must cause. The name in `what` becomes part of the
// test's name, so it has to be unique and made of letters and digits.
struct BadCase {
    const char* what;
    json object;
    const char* problem;
};

// The fixture already derives from Test, so the parameter comes through WithParamInterface;
// TestWithParam would bring in a second Test base.
class BadLayoutTest : public LayoutLoaderTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(BadLayoutTest, IsReportedWithTheObjectsPathAndTheReason) {
    // The panel around the object has no fault of its own, so exactly one problem is expected, and
    // its path starts with Panel.
    const json panel = {
        {"name", "Panel"}, {"kind", "rect"}, {"children", json::array({GetParam().object})}};
    const auto problems = Build(json::array({panel}));
    // This message is built when the count is wrong, which includes zero, so it must not call
    // back() on an empty list.
    ASSERT_EQ(problems.size(), 1u) << (problems.empty() ? "" : problems.back());
    EXPECT_EQ(problems.front(), GetParam().problem);
}

// Messages are compared whole, including the lists of kinds and alignments, so a new kind in the
// loader needs these texts changed too. An object without a name appears as "?" in its path.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadLayoutTest,
    ::testing::Values(
        BadCase{"NoName", {{"kind", "rect"}}, "Panel/?: \"name\" is missing"},
        BadCase{"NoKind", {{"name", "Box"}}, "Panel/Box: \"kind\" is missing"},
        BadCase{"UnknownKind",
                {{"name", "Box"}, {"kind", "dial"}},
                "Panel/Box: unknown kind \"dial\" (kinds: rect, image, text, button, toggle, "
                "slider, inputField, scrollView, grid, column, row, setting)"},
        BadCase{"SizeNotAPair",
                {{"name", "Box"}, {"kind", "rect"}, {"size", "large"}},
                "Panel/Box: \"size\" must be [x, y] numbers"},
        BadCase{"TextNotAString",
                {{"name", "Label"}, {"kind", "text"}, {"text", 12}},
                "Panel/Label: \"text\" must be a string"},
        BadCase{"ActiveNotAFlag",
                {{"name", "Box"}, {"kind", "rect"}, {"active", "no"}},
                "Panel/Box: \"active\" must be true or false"},
        BadCase{"MisspeltField",
                {{"name", "Box"}, {"kind", "rect"}, {"sise", {1, 2}}},
                "Panel/Box: unknown field \"sise\""},
        BadCase{"UnknownStyle",
                {{"name", "Box"}, {"kind", "image"}, {"style", "Fancy"}},
                "Panel/Box: \"style\": the theme has no style Fancy"},
        BadCase{"UnknownColour",
                {{"name", "Box"}, {"kind", "image"}, {"color", "Teal"}},
                "Panel/Box: \"color\": the palette has no colour Teal"},
        BadCase{"UnknownAlignment",
                {{"name", "Label"}, {"kind", "text"}, {"align", "Centre"}},
                "Panel/Label: \"align\": no align named Centre (UpperLeft, UpperCenter, "
                "UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, "
                "LowerRight)"},
        BadCase{"SettingWithoutControl",
                {{"name", "Row"}, {"kind", "setting"}, {"caption", "Music"}},
                "Panel/Row: \"control\" is missing"},
        BadCase{"ProblemInsideASetting",
                {{"name", "Row"},
                 {"kind", "setting"},
                 {"control", {{"name", "Knob"}, {"kind", "knob"}}}},
                "Panel/Row/Knob: unknown kind \"knob\" (kinds: rect, image, text, button, "
                "toggle, slider, inputField, scrollView, grid, column, row, setting)"},
        BadCase{"ShortMargin",
                {{"name", "Box"}, {"kind", "rect"}, {"stretch", true}, {"margin", {1, 2}}},
                "Panel/Box: \"margin\" must be [left, top, right, bottom] numbers"}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(LayoutLoaderTest, TwoSiblingsOfOneNameAreReported) {
    const auto problems = Build(
        json::array({{{"name", "Ok"}, {"kind", "rect"}}, {{"name", "Ok"}, {"kind", "rect"}}}));
    // The pair gives one report, not one for each object. The path starts at the layout's own
    // children, without the name of the root.
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_EQ(problems.front(), "Ok: another object of the layout has this name");
}

// An unknown kind, a bad size and a missing name sit in three separate siblings, so finding all
// three shows that a fault in one does not stop the check of the next.
TEST_F(LayoutLoaderTest, EveryProblemOfAFileIsFoundInOnePass) {
    const auto problems = Build(json::array({{{"name", "A"}, {"kind", "dial"}},
                                             {{"name", "B"}, {"kind", "rect"}, {"size", 3}},
                                             {{"kind", "text"}}}));
    EXPECT_EQ(problems.size(), 3u);
}

TEST_F(LayoutLoaderTest, AStretchedRectangleKeepsItsMarginsInsideEachEdge) {
    ASSERT_TRUE(Build(json::array({{{"name", "Inner"},
                                    {"kind", "rect"},
                                    {"stretch", true},
                                    {"margin", {10, 20, 30, 40}}}}))
                    .empty());
    // Margins are given as left, top, right, bottom in dp, while y grows upwards in the rectangle.
    // At two units per dp the lower corner is (20, 80), and the upper one is (1000 - 60, 600 - 40)
    // = (940, 560).
    auto* rect = Widget<engine::RectTransform>("Inner");
    const engine::UiRect parent{Vec2(0.f), Vec2(1000.f, 600.f)};
    const engine::UiRect inner = rect->PlaceIn({parent}).rect;
    EXPECT_EQ(inner.min, Vec2(20.f, 80.f));    // left 10 dp, bottom 40 dp
    EXPECT_EQ(inner.max, Vec2(940.f, 560.f));  // right 30 dp, top 20 dp
}

TEST_F(LayoutLoaderTest, ThemedTextsAreDrawnLargerWhenTheyHoldCjk) {
    ASSERT_TRUE(
        Build(json::array({{{"name", "Goal"}, {"kind", "text"}, {"style", "Label"}}})).empty());
    auto* text = Widget<engine::Text>("Goal");
    // The text is set after the build, so the extra size must follow what the widget holds now.
    // The style gives 32 and the theme's extra 2 dp add 4, which makes 36.
    text->SetText("找到并击败地图上的所有英雄.");
    EXPECT_EQ(text->DrawnFontSize(), 32.f + 4.f);
}

// The game's content folder, but with a layout of our own in place of a shipped one.
class ContentWithLayout {
public:
    // Replaces the layout called `name` with `text` and leaves the rest of the content as it is.
    ContentWithLayout(const std::string& name, const std::string& text) {
        namespace fs = std::filesystem;
        // The process id keeps test processes that run at the same time out of each other's
        // folders. Anything left there under the same id is removed first.
        dir_ = fs::temp_directory_path() / ("nextbots-layout-" + std::to_string(::getpid()));
        fs::remove_all(dir_);
        fs::create_directories(dir_ / "UI");
        // Everything outside UI is only linked, which spares copying the whole content.
        for (const auto& entry : fs::directory_iterator(NEXTBOTS_CONTENT_DIR))
            if (entry.path().filename() != "UI")
                fs::create_symlink(entry.path(), dir_ / entry.path().filename());
        // The layouts are real copies, because writing through a link would overwrite the shipped
        // file.
        for (const auto& entry : fs::directory_iterator(fs::path(NEXTBOTS_CONTENT_DIR) / "UI"))
            fs::copy(entry.path(), dir_ / "UI" / entry.path().filename());
        // The stream is a temporary, so the file is flushed and closed by the end of this
        // statement, before anything reads it.
        std::ofstream(dir_ / "UI" / (name + ".json"), std::ios::trunc) << text;
    }
    // Removing the folder deletes the links themselves and not the content they point to.
    ~ContentWithLayout() { std::filesystem::remove_all(dir_); }
    std::string Path() const { return dir_.string(); }

private:
    std::filesystem::path dir_;
};

// The replacement text of a layout and a part of the log that it must cause.
struct BrokenWindowCase {
    const char* what;
    std::string text;
    const char* logged;
    bool fileRefused;  // the resources name the file they could not load
};

class BrokenWindowTest : public ::testing::TestWithParam<BrokenWindowCase> {};

TEST_P(BrokenWindowTest, LeavesTheWindowOutAndTheGameGoesOn) {
    // Declared before the scene so that it is destroyed after it, and the folder exists for as
    // long as the scene does.
    const ContentWithLayout content("SettingsWindow", GetParam().text);
    CleanInstall install;
    engine::Scene scene;
    ::testing::internal::CaptureStderr();
    BuildGameScene(scene, content.Path());
    scene.Frame(1.f / 60.f);
    const std::string log = ::testing::internal::GetCapturedStderr();
    // Puts the shared state back before any check and before the temporary folder is deleted. The
    // root is set first so that the theme is reloaded from the normal content.
    engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
    Theme::Reload();
    EXPECT_NE(log.find(GetParam().logged), std::string::npos) << log;
    const std::string refused =
        "cannot load UI/SettingsWindow from " + content.Path() + "/UI/SettingsWindow.json";
    // Checks both directions: the refusal must be logged when the case expects it, and must be
    // absent when it does not.
    EXPECT_EQ(log.find(refused) != std::string::npos, GetParam().fileRefused) << log;
    EXPECT_FALSE(Interface::Instance()->Windows().Settings);
    EXPECT_TRUE(Interface::Instance()->Windows().Game) << "the other windows are built";
}

// The first two texts fail while the file is being loaded. The last is a valid layout, so its file
// is not refused; the window is left out because a part it needs, VibroToggle, is not there.
INSTANTIATE_TEST_SUITE_P(
    Cases, BrokenWindowTest,
    ::testing::Values(
        BrokenWindowCase{"NotJson", "{\"children\": [", "layout SettingsWindow: not valid JSON",
                         true},
        BrokenWindowCase{"BadField",
                         R"({"children": [{"name": "Panel", "kind": "rect", "size": 4}]})",
                         "layout SettingsWindow: Panel: \"size\" must be [x, y] numbers", true},
        BrokenWindowCase{"MissingPart",
                         R"({"children": [{"name": "SoundsToggle", "kind": "toggle"}]})",
                         "window SettingsWindow: its part VibroToggle is missing", false}),
    [](const auto& info) { return std::string(info.param.what); });

}  // namespace
