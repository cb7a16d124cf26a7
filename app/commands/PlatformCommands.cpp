/*
 * Lets a script take the place of a user at the window: it feeds pointers, held actions and stick
 * axes into the engine's input, asks for screenshots and sets the safe area. Handlers check their
 * arguments before they change anything, and a refusal leaves a reason in `out` and returns false.
 * Touch commands work as a sequence: the last point of each finger is kept between commands,
 * because lifting it takes no coordinates. The dump sections read back the state of the screen and
 * the input.
 */
#include "app/commands/PlatformCommands.h"

#include <algorithm>
#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/commands/ParseNumber.h"
#include "engine/platform/Input.h"
#include "engine/platform/InputBinding.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"

using engine::Console;

namespace {

// Taps from the console use their own pointer, apart from the mouse and real fingers.
constexpr int kTapPointerId = 100;

// The optional trailing seconds argument; `fallback` when it is absent.
bool ParseSeconds(const Console::Args& a, std::size_t index, float fallback, float& seconds,
                  std::string& out) {
    // The fallback may be a value that cannot be typed: `stick` passes -1 to mean "until changed",
    // while a typed negative number is refused below.
    seconds = fallback;
    if (a.size() <= index) return true;
    if (ParseNumber(a[index], seconds) && seconds >= 0.f) return true;
    out = "not a number of seconds: " + a[index];
    return false;
}

// Bindings with a nonzero `direction` are skipped, so a target bound only that way is not accepted
// here. DescribeInput uses the same test, so the names `key` accepts are the ones the dump can
// list as held.
bool IsAction(const std::string& name) {
    return std::any_of(
        std::begin(engine::kInputBindings), std::end(engine::kInputBindings),
        [&](const engine::InputBinding& b) { return b.direction == 0.f && b.target == name; });
}

// Creates the system on first need, so the caller can hold a reference without a null check.
engine::InputSystem& InputSystemOf(engine::Scene& scene) {
    if (auto* system = scene.GetSystem<engine::InputSystem>()) return *system;
    return scene.AddSystem<engine::InputSystem>();
}

bool Screenshot(Console& console, engine::Window* window, const Console::Args& a,
                std::string& out) {
    // The comma form used here and below assigns the message first and then returns the false
    // after the comma.
    if (!window) return out = "no window to take a screenshot of in a headless run", false;
    const std::filesystem::path path(a[0]);
    // The comparison is case-sensitive, so "shot.PNG" is refused.
    if (path.extension() != ".png") return out = "a screenshot is a .png file: " + a[0], false;
    // A bare name has no parent path and is checked against the current folder: "shot.png" gives
    // ".", while "out/shot.png" gives "out". The folder must already exist, as it is not created
    // here.
    const auto folder = path.has_parent_path() ? path.parent_path() : ".";
    if (!std::filesystem::is_directory(folder))
        return out = "no folder " + folder.string() + " for " + a[0], false;
    window->RequestScreenshot(a[0]);
    // The picture is taken when the next frame is drawn: the script goes on after it.
    console.HoldFrames(1);
    return true;
}

bool Tap(const Console::Args& a, std::string& out) {
    engine::Vec2 at;
    if (!ParseNumber(a[0], at.x) || !ParseNumber(a[1], at.y))
        return out = "not a screen point: " + a[0] + " " + a[1], false;
    // The far edges are exclusive: on a screen 1280 pixels wide, x may be 1279.5 but not 1280.
    if (at.x < 0.f || at.y < 0.f || at.x >= static_cast<float>(engine::Screen::Width()) ||
        at.y >= static_cast<float>(engine::Screen::Height()))
        return out = "point outside the screen: " + a[0] + " " + a[1], false;
    // Input lets the release land only in the frame after the press.
    engine::Input::PointerDown(kTapPointerId, at);
    engine::Input::PointerUp(kTapPointerId, at);
    return true;
}

// Scripted fingers live apart from the mouse, the console's taps and real touches.
constexpr int kScriptFingerBase = 200;

// Reads a[index] and a[index + 1], so both must exist. `at` is written before the range check and
// is meaningful only when this returns true.
bool ParsePoint(const Console::Args& a, std::size_t index, engine::Vec2& at, std::string& out) {
    if (!ParseNumber(a[index], at.x) || !ParseNumber(a[index + 1], at.y))
        return out = "not a screen point: " + a[index] + " " + a[index + 1], false;
    if (at.x < 0.f || at.y < 0.f || at.x >= static_cast<float>(engine::Screen::Width()) ||
        at.y >= static_cast<float>(engine::Screen::Height()))
        return out = "point outside the screen: " + a[index] + " " + a[index + 1], false;
    return true;
}

// The limit of 99 keeps scripted pointers within 200 to 299, clear of the tap's pointer 100.
// Finger 7 becomes pointer 207. Text such as "7.5" is refused, because the whole text must read as
// an integer.
bool ParseFinger(const std::string& text, int& finger, std::string& out) {
    if (ParseNumber(text, finger) && finger >= 0 && finger < 100) return true;
    out = "a finger id is a whole number from 0 to 99: " + text;
    return false;
}

// Where each scripted finger was last sent, so it lifts there.
std::map<int, engine::Vec2>& ScriptFingers() {
    // Created on first use and kept until the program ends, so positions carry over from one
    // command to the next.
    static std::map<int, engine::Vec2> fingers;
    return fingers;
}

// touch.down / touch.move: `finger` and a screen point.
bool TouchAt(const Console::Args& a, std::string& out, bool down) {
    int finger = 0;
    engine::Vec2 at;
    // Finger and point are both parsed before the map or the input is touched, so a refused
    // command leaves the finger where it was.
    if (!ParseFinger(a[0], finger, out) || !ParsePoint(a, 1, at, out)) return false;
    ScriptFingers()[finger] = at;
    if (down)
        engine::Input::PointerDown(kScriptFingerBase + finger, at);
    else
        engine::Input::PointerMove(kScriptFingerBase + finger, at);
    return true;
}

bool TouchUp(const Console::Args& a, std::string& out) {
    int finger = 0;
    if (!ParseFinger(a[0], finger, out)) return false;
    const auto it = ScriptFingers().find(finger);
    if (it == ScriptFingers().end()) return out = "finger " + a[0] + " is not down", false;
    // The stored point is needed for the release, so the entry may be erased only after this call.
    // Once it is gone, a second `touch.up` for the same finger fails.
    engine::Input::PointerUp(kScriptFingerBase + finger, it->second);
    ScriptFingers().erase(it);
    return true;
}

bool Key(engine::InputSystem& input, const Console::Args& a, std::string& out) {
    if (!IsAction(a[0])) return out = "no action named " + a[0], false;
    // Zero seconds is the default and stands for a hold of one frame.
    float seconds = 0.f;
    if (!ParseSeconds(a, 1, 0.f, seconds, out)) return false;
    input.HoldButton(a[0], seconds);
    return true;
}

bool Stick(engine::InputSystem& input, const Console::Args& a, std::string& out) {
    engine::Vec2 axes;
    // Each axis is limited on its own, so a diagonal of (1, 1) is accepted although it is longer
    // than 1.
    if (!ParseNumber(a[0], axes.x) || !ParseNumber(a[1], axes.y) || std::abs(axes.x) > 1.f ||
        std::abs(axes.y) > 1.f)
        return out = "stick axes are numbers in [-1, 1]: " + a[0] + " " + a[1], false;
    float seconds = -1.f;
    if (!ParseSeconds(a, 2, -1.f, seconds, out)) return false;
    input.HoldStick(axes, seconds);
    return true;
}

bool SafeInsets(const Console::Args& a, std::string& out) {
    int edges[4] = {};
    // The four edges are parsed before any is applied, so one bad number leaves the previous
    // insets in force.
    for (int i = 0; i < 4; ++i)
        if (!ParseNumber(a[i], edges[i]) || edges[i] < 0)
            return out = "not a number of pixels: " + a[i], false;
    engine::Screen::SetSafeInsets({edges[0], edges[1], edges[2], edges[3]});
    return true;
}

// `windowed` tells whether there is a window at all, not whether it is out of fullscreen: a
// fullscreen run reports true for both, and a headless run false for both.
nlohmann::json DescribeScreen(const engine::Window* window) {
    const engine::Screen::Insets safe = engine::Screen::SafeInsets();
    return {{"width", engine::Screen::Width()},
            {"height", engine::Screen::Height()},
            {"safeInsets", {safe.left, safe.top, safe.right, safe.bottom}},
            {"targetFrameRate", engine::Screen::TargetFrameRate()},
            {"fullscreen", window && window->Fullscreen()},
            {"windowed", window != nullptr}};
}

nlohmann::json DescribeInput() {
    nlohmann::json pointers = nlohmann::json::array();
    for (const auto& p : engine::Input::Pointers())
        pointers.push_back(
            {{"id", p.id}, {"x", p.position.x}, {"y", p.position.y}, {"held", p.held}});
    // Several keys may bind one action: list each held action once.
    std::set<std::string_view> held;
    for (const auto& b : engine::kInputBindings)
        if (b.direction == 0.f && engine::Input::GetButton(b.target)) held.insert(b.target);
    return {{"pointers", pointers},
            {"actions", held},
            {"horizontal", engine::Input::GetAxis("Horizontal")},
            {"vertical", engine::Input::GetAxis("Vertical")}};
}

}  // namespace

void RegisterPlatformCommands(Console& console, engine::Scene& scene, engine::Window* window) {
    // The `key` and `stick` handlers keep this reference, so the input system must live as long as
    // the console can run them.
    engine::InputSystem& input = InputSystemOf(scene);
    console.Register({"screenshot", "<file.png>", "save the next drawn frame as a PNG", 1, 1,
                      [&console, window](const Console::Args& a, std::string& out) {
                          return Screenshot(console, window, a, out);
                      }});
    console.Register({"tap", "<x> <y>", "touch a screen point in pixels for one frame", 2, 2, Tap});
    console.Register(
        {"touch.down", "<finger> <x> <y>", "a finger (0-99) goes down at a screen point in pixels",
         3, 3, [](const Console::Args& a, std::string& out) { return TouchAt(a, out, true); }});
    console.Register(
        {"touch.move", "<finger> <x> <y>", "a finger that is down moves to a point", 3, 3,
         [](const Console::Args& a, std::string& out) { return TouchAt(a, out, false); }});
    console.Register({"touch.up", "<finger>", "a finger lifts", 1, 1, TouchUp});
    console.Register(
        {"key", "<action> [seconds]", "hold an action (Jump, Attack, ...), one frame by default", 1,
         2, [&input](const Console::Args& a, std::string& out) { return Key(input, a, out); }});
    console.Register(
        {"stick", "<x> <y> [seconds]", "hold the joystick axes, until changed by default", 2, 3,
         [&input](const Console::Args& a, std::string& out) { return Stick(input, a, out); }});
    console.Register({"fullscreen", "", "switch between window and fullscreen", 0, 0,
                      [window](const Console::Args&, std::string& out) {
                          if (!window) return out = "no window in a headless run", false;
                          window->ToggleFullscreen();
                          return true;
                      }});
    console.Register({"screen.safe", "<left> <top> <right> <bottom>",
                      "pretend a notch: the screen edges hidden, in pixels", 4, 4, SafeInsets});
    console.AddDumpSection("screen", [window] { return DescribeScreen(window); });
    console.AddDumpSection("input", DescribeInput);
}
