/*
 * Registers the commands that steer the console itself: timed holds for scripts, help, quit, a log
 * line and the state dump. A handler gets its arguments as strings, puts its reply or its
 * complaint in `out`, and returns false when it refuses. The dump sections are functions that run
 * when a dump is asked for, so they read the scene and the clock at that moment. Handlers hold
 * references to the console, and the `objects` section one to the scene, so both must outlive the
 * registration.
 */
#include "app/commands/CoreCommands.h"

#include <string>

#include "app/commands/ParseNumber.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using engine::Console;

namespace {

nlohmann::json DescribeObject(const engine::GameObject& object) {
    nlohmann::json components = nlohmann::json::array();
    for (const auto& c : object.Components()) components.push_back(c->TypeName());
    return {{"path", object.Path()},
            {"active", object.ActiveInHierarchy()},
            {"activeSelf", object.ActiveSelf()},
            {"components", components}};
}

// Adds the object first, then its children depth first, so the scene comes out as one flat list
// with a parent before its descendants. The nesting survives just in the `path` of an entry.
void CollectObjects(const engine::GameObject& object, nlohmann::json& out) {
    out.push_back(DescribeObject(object));
    for (int i = 0; i < object.ChildCount(); ++i) CollectObjects(*object.Child(i), out);
}

// The longest hold a script asks for: a day of game time.
constexpr float kMostWaitSeconds = 86400.f;
// A day at 60 frames a second: 86400 x 60 = 5184000. The refusal message of `frames` spells that
// number out, so the two must change together.
constexpr long kMostWaitFrames = 86400L * 60;

void RegisterWaits(Console& console) {
    console.Register({"wait", "<seconds>", "let the game run this many seconds of game time", 1, 1,
                      [&console](const Console::Args& a, std::string& out) {
                          float seconds = 0.f;
                          if (!ParseNumber(a[0], seconds, 0.f, kMostWaitSeconds)) {
                              out = "not a number of seconds from 0 to 86400: " + a[0];
                              return false;
                          }
                          console.HoldSeconds(seconds);
                          return true;
                      }});
    console.Register({"frames", "<n>", "let the game run this many frames", 1, 1,
                      [&console](const Console::Args& a, std::string& out) {
                          long frames = 0;
                          if (!ParseNumber(a[0], frames, 0L, kMostWaitFrames)) {
                              out = "not a frame count from 0 to 5184000: " + a[0];
                              return false;
                          }
                          console.HoldFrames(frames);
                          return true;
                      }});
}

}  // namespace

void RegisterCoreCommands(Console& console, engine::Scene& scene) {
    console.Register(
        {"help", "", "list the commands", 0, 0, [&console](const Console::Args&, std::string& out) {
             for (const auto& c : console.Commands())
                 out += c.name + (c.usage.empty() ? "" : " " + c.usage) + " — " + c.help + "\n";
             // Every entry ends in a newline, and the last one is dropped here. The test matters
             // because pop_back on an empty string is undefined.
             if (!out.empty()) out.pop_back();
             return true;
         }});
    RegisterWaits(console);
    console.Register({"quit", "", "leave the game (saving as on any quit)", 0, 0,
                      [&console](const Console::Args&, std::string&) {
                          console.RequestQuit();
                          return true;
                      }});
    console.Register({"dump", "", "print the game's state as one line of JSON", 0, 0,
                      [&console](const Console::Args&, std::string& out) {
                          // The inner call gathers the sections into a JSON value; the outer one
                          // turns it into text, on one line because no indent is given.
                          out = console.Dump().dump();
                          return true;
                      }});
    console.Register({"log", "<text>", "write a line to the log", 1, -1,
                      [](const Console::Args& a, std::string&) {
                          engine::Log::Info(a[0]);
                          return true;
                      }});

    console.AddDumpSection("frame", [] { return engine::Time::FrameCount(); });
    console.AddDumpSection("time", [] { return engine::Time::Now(); });
    console.AddDumpSection("objects", [&scene] {
        nlohmann::json objects = nlohmann::json::array();
        for (const engine::GameObject* root : scene.Roots()) CollectObjects(*root, objects);
        return objects;
    });
}
