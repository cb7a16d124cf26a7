/*
 * Console commands that start, simulate, crowd and watch a round, with a dump of its nextbots.
 * They look up the loaded level when they run, and a handler that fails returns false with the
 * reason in out. The simulation steps the scene itself until the round ends or a frame limit is
 * reached, then prints a JSON report. Both ways to spectate go through one helper that replaces
 * the previous spectator camera, and the stuck list and the dump share one walk over the nextbots.
 */
#include "app/commands/BotCommands.h"

#include <algorithm>
#include <ctime>

#include "app/commands/GameCommands.h"
#include "app/commands/ParseNumber.h"

#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "game/debug/FreeCamera.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"
#include "game/match/Nextbot.h"
#include "game/match/StuckMonitor.h"
#include "game/ui/MatchFlow.h"
#include "game/ui/match/GameWindow.h"

using engine::Console;
using nlohmann::json;

namespace {

// A fixed step, so the frames of a simulated round are the same length however fast the machine
// runs them.
constexpr float kFrameSeconds = 1.f / 60.f;
// Limits one bots.spawn call, not the level's total: a second call can add as many again.
constexpr int kMaxSpawnedBots = 5000;

// Values of a part the nextbot lacks are left out: without an agent there is no agentPath,
// remaining or speed, and without a monitor no stuckSeconds. The target is kept as null when there
// is none or when it has no PlayerInfo.
json DescribeBot(const Nextbot& bot) {
    const IPlayer* target = bot.Target();
    const auto* monitor = bot.GetComponent<StuckMonitor>();
    const engine::NavMeshAgent* agent = bot.Agent();
    json out = {{"name", bot.PlayerInfo() ? bot.PlayerInfo()->Name : ""},
                {"target",
                 target && target->PlayerInfo() ? json(target->PlayerInfo()->Name) : json(nullptr)},
                {"phase", bot.Phase()},
                {"chasePath", engine::NavPathStatusName(bot.ChasePathStatus())},
                {"kills", bot.KillTimes().size()}};
    if (agent) {
        // The status is read only when there is a path, so "None" marks an agent without one.
        out["agentPath"] =
            agent->HasPath() ? engine::NavPathStatusName(agent->PathStatus()) : "None";
        out["remaining"] = agent->RemainingDistance();
        out["speed"] = agent->Speed();
    }
    if (monitor) out["stuckSeconds"] = monitor->StuckSeconds();
    return out;
}

// Visits the nextbots in list order and skips empty entries. With no level loaded it calls
// nothing, so callers that gather into an array get an empty one. The function passed in must not
// change the list being walked.
template <class F>
void ForEachBot(F f) {
    if (Level* level = LoadedLevel())
        for (const auto& bot : level->Nextbots)
            if (bot) f(*bot);
}

// Processor time of the whole process, summed over its threads, so it can grow faster than real
// time. The difference of two readings gives a cost.
double CpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// What a simulated round gives: kills against the round clock, recoveries, cost.
json RoundReport(const Level& level, float clockStart, long frames, double cpu) {
    json kills = json::array();
    int recoveries = 0;
    float longestStuck = 0.f;
    for (const auto& bot : level.Nextbots) {
        if (!bot) continue;
        // Kill times are on the game's clock; taking the start away makes them seconds into the
        // round. A kill at 75 with the clock started at 63.5 is reported as 11.5.
        for (float t : bot->KillTimes()) kills.push_back(t - clockStart);
        if (const auto* monitor = bot->GetComponent<StuckMonitor>()) {
            recoveries += monitor->Recoveries();
            // Recoveries are summed over the nextbots, but this is the worst single case: 2 s and
            // 5 s give 5, not 7.
            longestStuck = std::max(longestStuck, monitor->LongestStuckSeconds());
        }
    }
    // The times were gathered nextbot by nextbot. Sorting them puts the earliest in front, which
    // firstKill below depends on.
    std::sort(kills.begin(), kills.end());
    int dead = 0;
    for (const auto& human : level.Humans)
        if (human && human->IsDead()) ++dead;
    // With 0 frames the cost per frame is reported as 0 instead of dividing by it; 1.2 s of
    // processor time over 600 frames gives 2 ms.
    return {{"map", level.GetGameObject().Name()},
            {"humans", level.Humans.size()},
            {"nextbots", level.Nextbots.size()},
            {"humansKilled", dead},
            {"killTimes", kills},
            {"firstKill", kills.empty() ? json(nullptr) : kills.front()},
            {"stuckRecoveries", recoveries},
            {"longestStuckSeconds", longestStuck},
            {"frames", frames},
            {"cpuSeconds", cpu},
            {"cpuMsPerFrame", frames ? cpu * 1000.0 / static_cast<double>(frames) : 0.0}};
}

// A simulated round's longest clock: an hour.
constexpr float kMostRoundSeconds = 3600.f;

// Plays the whole round inside one command by calling scene.Frame itself. Both arguments are
// checked before the map is loaded, so a bad one leaves the current map alone. The report is
// printed even when the frame limit, and not the round's end, stopped the loop.
bool SimulateRound(engine::Scene& scene, Console& console, const Console::Args& a,
                   std::string& out) {
    const auto map = PlayableMap(a[0]);
    if (!map) return out = "no map named " + a[0], false;
    float seconds = 0.f;
    if (!ParseNumber(a[1], seconds, 0.f, kMostRoundSeconds))
        return out = a[1] + " is not a number of seconds from 0 to 3600", false;
    if (!MatchFlow::LoadMap(*map, out)) return false;
    scene.Frame(kFrameSeconds);  // the level creates its roster on its first frame
    if (!MatchFlow::StartRound(out)) return false;
    const GameWindow& window = *GameWindow::Find();
    // Read after the map is loaded and the round started, so the reported cost is that of the
    // loop's frames.
    const double cpuStart = CpuSeconds();
    long frames = 0;
    // Negative until the round timer has been seen running.
    float clockStart = -1.f;
    // The countdown's frames count against this limit too, hence more than the seconds asked for:
    // 60 gives (60 + 10) * 60, about 4200 frames.
    const auto limit = static_cast<long>((seconds + 10.f) / kFrameSeconds);
    while (frames < limit && CurrentGameStatus() != StatusOfGame::RoundEnd) {
        scene.Frame(kFrameSeconds);
        ++frames;
        // Only the first frame with a running timer sets the start, so the countdown is left out
        // of the kill times and later frames do not move it.
        if (clockStart < 0.f && window.RoundTimerActive()) clockStart = engine::Time::Now();
    }
    // Fetched again after the loop, because the frames in between may have unloaded or replaced
    // the level.
    const Level* level = LoadedLevel();
    if (!level) return out = "the map went away during the round", false;
    // If the timer was not seen running, the present time serves as the start, which keeps the -1
    // marker out of the report.
    console.Print(RoundReport(*level, clockStart < 0.f ? engine::Time::Now() : clockStart, frames,
                              CpuSeconds() - cpuStart)
                      .dump());
    return true;
}

// `count` nextbots of one kind (a roster name; the first one without) in the nextbots' zone.
bool SpawnBots(Console& console, const Console::Args& a, std::string& out) {
    Level* level = LoadedLevel();
    if (!level) return out = "no map loaded (map.load <Type> first)", false;
    // The level makes its roster afresh as it starts, dropping any nextbot added before.
    if (!level->HasStarted())
        return out = "the map starts at the next frame: spawn after it (wait 1)", false;
    int count = 0;
    if (!ParseNumber(a[0], count)) return out = a[0] + " is not a number of nextbots", false;
    if (count < 1 || count > kMaxSpawnedBots)
        return out = "between 1 and " + std::to_string(kMaxSpawnedBots) + " nextbots at once",
               false;
    const auto& roster = Configuration::Data()->Nextbots();
    // Stays on the first roster entry when no kind is given. A given name has to match exactly,
    // capitals included.
    auto kind = roster.begin();
    if (a.size() > 1)
        kind = std::find_if(roster.begin(), roster.end(),
                            [&a](const auto& info) { return info.Name == a[1]; });
    if (kind == roster.end()) return out = "no nextbot named \"" + a[1] + "\"", false;
    int spawned = 0;
    // A failed addition does not stop the loop. The report is printed either way, and the command
    // then fails if fewer than count were made.
    for (int i = 0; i < count; ++i)
        if (level->AddNextbot(*kind)) ++spawned;
    console.Print(
        json{{"spawned", spawned}, {"kind", kind->Name}, {"nextbots", level->Nextbots.size()}}
            .dump());
    return spawned == count || (out = "only " + std::to_string(spawned) + " spawned", false);
}

// Whether the humans start under a roof (Backrooms), where a view from high above shows the
// roof alone.
bool UnderRoof(const engine::Scene& scene, const Level& level) {
    // Looks straight up from 1 above the zone's position for 40, so a surface up to 41 above it
    // counts as a roof, on any layer. Without a physics world or a humans' zone the answer is no
    // roof.
    const auto* world = scene.GetSystem<engine::PhysicsWorld>();
    const engine::GameObject* zone = level.GetGameObject().Find(Level::kHumansZone);
    if (!world || !zone) return false;
    return world
        ->Raycast(zone->GetTransform().Position() + engine::Vec3(0.f, 1.f, 0.f), {0.f, 1.f, 0.f},
                  40.f, engine::kAllLayers, false)
        .has_value();
}

// A free camera drawn over every other camera, placed by `place` before it takes its angles.
template <class Place>
void AddSpectatorCamera(engine::Scene& scene, Place place) {
    // The earlier camera is found by its name and destroyed, so repeated commands do not pile up
    // cameras.
    if (engine::GameObject* old = scene.Find("SpectatorCamera")) engine::Destroy(old);
    engine::GameObject* camera = scene.CreateObject("SpectatorCamera");
    camera->SetTag("MainCamera");
    place(camera->GetTransform());
    camera->AddComponent<engine::Camera>()->SetDepth(20.f);
    camera->AddComponent<FreeCamera>();
}

// High over the map (under a roof, at the map's viewpoint).
void Spectate(engine::Scene& scene) {
    AddSpectatorCamera(scene, [&scene](engine::Transform& t) {
        const Level* level = LoadedLevel();
        // With no level loaded the camera looks at the world's origin.
        const engine::Vec3 centre = level ? level->GetTransform().Position() : engine::Vec3(0.f);
        // 45 up and 60 back along Z, so the view slopes down at about 37 degrees (45 / 60 = 0.75).
        t.SetPosition(centre + engine::Vec3(0.f, 45.f, -60.f));
        t.LookAt(centre);
        // Replaces both position and angles of the high view, which stays as it is when there is
        // no roof or the map has no viewpoint object.
        if (const engine::GameObject* view =
                level && UnderRoof(scene, *level)
                    ? level->GetGameObject().Find(MapLoader::kViewpoint)
                    : nullptr)
            t.SetPositionAndRotation(view->GetTransform().Position(),
                                     view->GetTransform().Rotation());
    });
}

// `metres` from one nextbot (by name or index) at a standing human's eye height, looking at its
// face from the side `degrees` round it (0: its +Z side).
bool SpectateBot(engine::Scene& scene, const Console::Args& a, std::string& out) {
    float metres = 0.f, degrees = 0.f;
    if (!ParseNumber(a[1], metres, 0.5f, 1000.f)) return out = "no distance " + a[1], false;
    if (a.size() > 2 && !ParseNumber(a[2], degrees)) return out = "no angle " + a[2], false;
    // By name, or by its place in the level's list.
    int index = -1;
    // The result is not tested, since a[0] may be a name instead. Places count from 0, so -1
    // matches none.
    ParseNumber(a[0], index, 0);
    const Nextbot* found = nullptr;
    int place = 0;
    // The first match by name or place wins. Several nextbots of one kind can share a name, and
    // the index is the way to reach the later ones. Empty entries do not count as places.
    ForEachBot([&](const Nextbot& bot) {
        const bool named = bot.PlayerInfo() && bot.PlayerInfo()->Name == a[0];
        if (!found && (named || place == index)) found = &bot;
        ++place;
    });
    if (!found) return out = "no nextbot named " + a[0], false;
    const engine::Vec3 feet = found->GetTransform().Position();
    const float heading = glm::radians(degrees);
    AddSpectatorCamera(scene, [&](engine::Transform& t) {
        // The angle turns from +Z towards +X: at 4 metres, 0 degrees puts the camera 4 along +Z
        // from the nextbot and 90 degrees puts it 4 along +X.
        t.SetPosition(feet +
                      engine::Vec3(std::sin(heading) * metres, 1.7f, std::cos(heading) * metres));
        // Aims 0.2 below the camera's own height, so the view tilts slightly down.
        t.LookAt(feet + engine::Vec3(0.f, 1.5f, 0.f));
    });
    return true;
}

}  // namespace

// Several handlers keep references to the console or the scene, so both must outlive the commands.
// The two numbers after each help text are the fewest and most arguments, which is why handlers
// read the required ones without checking the count.
void RegisterBotCommands(Console& console, engine::Scene& scene) {
    console.Register(
        {"round.start", "", "start the round on the loaded map: the countdown, then the clock", 0,
         0, [](const Console::Args&, std::string& out) { return MatchFlow::StartRound(out); }});
    console.Register(
        {"round.restart", "",
         "the same map again: a fresh roster, a fresh countdown, then the clock", 0, 0,
         [](const Console::Args&, std::string& out) { return MatchFlow::RestartRound(out); }});
    console.Register({"bots.spawn", "<n> [kind]",
                      "spawn n more nextbots of a kind (a roster name, quoted) on the loaded map",
                      1, 2, [&console](const Console::Args& a, std::string& out) {
                          return SpawnBots(console, a, out);
                      }});
    console.Register({"spectate", "[nextbot|index metres [degrees]]",
                      "watch the round from a free camera (W/A/S/D, drag): high over the map, or "
                      "that far from a nextbot at eye height",
                      0, 3, [&scene](const Console::Args& a, std::string& out) {
                          if (a.empty()) {
                              Spectate(scene);
                              return true;
                          }
                          // The registered bounds let a single argument through, so it is refused
                          // here: degrees may be left out, but metres may not.
                          if (a.size() < 2) return out = "spectate: a nextbot and metres", false;
                          return SpectateBot(scene, a, out);
                      }});
    console.Register({"bots.stuck", "", "the nextbots whose agents are stuck now", 0, 0,
                      [&console](const Console::Args&, std::string&) {
                          json stuck = json::array();
                          ForEachBot([&stuck](const Nextbot& bot) {
                              const auto* monitor = bot.GetComponent<StuckMonitor>();
                              // A nextbot in recovery is listed even if its stuck time is still
                              // below one second.
                              if (monitor &&
                                  (monitor->Recovering() || monitor->StuckSeconds() >= 1.f))
                                  stuck.push_back({{"name", bot.GetGameObject().Name()},
                                                   {"seconds", monitor->StuckSeconds()},
                                                   {"step", monitor->Step()}});
                          });
                          console.Print(stuck.dump());
                          return true;
                      }});
    console.Register(
        {"round.sim", "<map> <seconds>",
         "load a map, play its countdown and <seconds> of round at 1/60 s, print a JSON summary", 2,
         2, [&scene, &console](const Console::Args& a, std::string& out) {
             return SimulateRound(scene, console, a, out);
         }});
    // Gathered when the dump is made; with no level loaded the section is an empty array.
    console.AddDumpSection("bots", [] {
        json bots = json::array();
        ForEachBot([&bots](const Nextbot& bot) { bots.push_back(DescribeBot(bot)); });
        return bots;
    });
}
