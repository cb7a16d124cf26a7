/*
 * Checks small platform services one by one: which addresses the browser accepts, the haptics
 * switch, the screen's size and frame rate, writing a PNG, and handing app events to components.
 * Haptics and Screen keep static state, so their tests put it back at the end. Screenshots are
 * loaded again from disk with stb_image, so the comparison covers the real file.
 */
#include <gtest/gtest.h>

#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/platform/AppEvents.h"
#include "engine/platform/Haptics.h"
#include "engine/platform/Screen.h"
#include "engine/platform/Screenshot.h"
#include "engine/platform/SystemBrowser.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;
namespace fs = std::filesystem;

namespace {

struct AddressCase {
    const char* url;
    bool web;
};

class WebAddressTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(WebAddressTest, OnlyPlainHttpAddressesReachTheBrowser) {
    EXPECT_EQ(SystemBrowser::IsWebAddress(GetParam().url), GetParam().web) << GetParam().url;
}

INSTANTIATE_TEST_SUITE_P(Urls, WebAddressTest,
                         ::testing::Values(AddressCase{"https://example.com/privacy", true},
                                           AddressCase{"http://example.com", true},
                                           AddressCase{"https://", false},
                                           AddressCase{"https:///etc/passwd", false},
                                           AddressCase{"file:///etc/passwd", false},
                                           AddressCase{"javascript:alert(1)", false},
                                           AddressCase{"https://a.com/ x", false},
                                           AddressCase{"https://a.com/\nrm", false},
                                           AddressCase{"example.com", false}));

TEST(SystemBrowser, RefusesWhatIsNotAWebAddress) {
    // Open turns the address down by itself, so a caller need not ask IsWebAddress first and
    // learns of the refusal from the result.
    EXPECT_FALSE(SystemBrowser::Open("file:///etc/passwd"));
}

TEST(Haptics, APulseWithoutADeviceOrWithTheSwitchOffDoesNothing) {
    // The first pulse comes with the switch off, the second with it on. It is enough that both
    // calls return; the switch is left on for other tests.
    Haptics::SetEnabled(false);
    Haptics::Play(Haptics::Pulse::Failure);
    Haptics::SetEnabled(true);
    Haptics::Play(Haptics::Pulse::Light);
    EXPECT_TRUE(Haptics::Enabled());
}

class ScreenTest : public ::testing::Test {
protected:
    ~ScreenTest() override { Screen::Reset(); }
};

TEST_F(ScreenTest, StartsAt720pAndSixtyFramesPerSecondInLandscape) {
    EXPECT_EQ(Screen::Width(), 1280);
    EXPECT_EQ(Screen::Height(), 720);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
    EXPECT_EQ(Screen::OrientationHint(), "LandscapeLeft LandscapeRight");
}

TEST_F(ScreenTest, BatteryModeCapsTheFrameRateAtThirty) {
    // Battery mode sets an upper limit and not a fixed rate: 60 becomes 30, but 24 stays 24.
    Screen::SetBatteryMode(true);
    EXPECT_EQ(Screen::TargetFrameRate(), 30);
    Screen::SetTargetFrameRate(24);
    EXPECT_EQ(Screen::TargetFrameRate(), 24);
    Screen::SetBatteryMode(false);
    Screen::SetTargetFrameRate(60);
    EXPECT_EQ(Screen::TargetFrameRate(), 60);
}

TEST_F(ScreenTest, ASizeIsNeverEmpty) {
    // Zero and negative sizes both become 1, so dividing by the width or the height stays
    // possible.
    Screen::SetSize(0, -5);
    EXPECT_EQ(Screen::Width(), 1);
    EXPECT_EQ(Screen::Height(), 1);
}

// A folder per test: the tests run in parallel, and one's clean-up must not take another's file.
class ScreenshotTest : public ::testing::Test {
protected:
    const TempFolder folder_;
    // Must stay below folder_, from which it is initialised.
    const fs::path dir_ = folder_.Path();
};

TEST_F(ScreenshotTest, WritesTheRowsTopFirstAsAPng) {
    // Two rows: red on top, blue below.
    const std::vector<std::uint8_t> rgba{255, 0, 0,   255, 255, 0, 0,   255,
                                         0,   0, 255, 255, 0,   0, 255, 255};
    const std::string path = (dir_ / "shot.png").string();
    ASSERT_TRUE(Screenshot::WritePng(path, 2, 2, rgba));
    int w = 0, h = 0, n = 0;
    // The last argument asks for four channels whatever the file holds, so the 2 x 2 x 4 = 16
    // bytes can be compared one to one; PNG is lossless, so they must be equal. The buffer belongs
    // to stb_image and goes back through stbi_image_free.
    stbi_uc* read = stbi_load(path.c_str(), &w, &h, &n, 4);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(std::vector<std::uint8_t>(read, read + 16), rgba);
    stbi_image_free(read);
}

TEST_F(ScreenshotTest, RefusesPixelsThatDoNotMatchTheSize) {
    // 2 x 2 pixels need 16 bytes, and 12 would be three per pixel. The call must fail without
    // leaving a file behind.
    EXPECT_FALSE(
        Screenshot::WritePng((dir_ / "bad.png").string(), 2, 2, std::vector<std::uint8_t>(12)));
    EXPECT_FALSE(fs::exists(dir_ / "bad.png"));
}

TEST_F(ScreenshotTest, AnUnwritablePathFailsAndLeavesNothing) {
    // Four bytes fit 1 x 1, so it is the absent folder that makes this fail: WritePng does not
    // create it.
    EXPECT_FALSE(Screenshot::WritePng((dir_ / "missing" / "x.png").string(), 1, 1, {1, 2, 3, 4}));
}

// Turns each callback into a word in one list, so that the order and the number of calls are
// compared together.
class LifeRecorder : public Component {
public:
    std::vector<std::string> events;
    void OnApplicationPause(bool paused) override { events.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { events.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { events.push_back("quit"); }
};

TEST(AppEvents, ReachEveryComponentInTheOrderTheyCame) {
    Scene scene;
    auto* a = scene.CreateObject("a")->AddComponent<LifeRecorder>();
    auto* b = scene.CreateObject("b")->AddComponent<LifeRecorder>();
    scene.Frame(0.02f);
    // No frame runs after the deliveries, so Deliver has to call both components before it
    // returns.
    for (AppEvent e : {AppEvent::FocusLost, AppEvent::Pause, AppEvent::Resume,
                       AppEvent::FocusGained, AppEvent::Quit})
        AppEvents::Deliver(scene, e);
    const std::vector<std::string> expected{"blur", "pause", "resume", "focus", "quit"};
    EXPECT_EQ(a->events, expected);
    EXPECT_EQ(b->events, expected);
}

}  // namespace
