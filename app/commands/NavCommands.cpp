/*
 * Registers the commands that show the navigation mesh and print a path, and a dump section for
 * meshes and agents. The overlay is a scene system that keeps the edges of one agent type grouped
 * by colour; the `navmesh` command only sets which type it shows, and its Update does the
 * gathering and drawing. Navigation is looked up anew on each command, dump and frame, so it may
 * be missing when the commands are registered. The handlers keep references to the scene and the
 * overlay, which must both outlive their use by the console.
 */
#include "app/commands/NavCommands.h"

#include <map>
#include <string>
#include <tuple>

#include "app/commands/ParseNumber.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"
#include "engine/render/Renderer.h"

using engine::Console;
using engine::Navigation;

namespace {

// Hands the shown mesh's edges to the renderer each frame, one batch per colour; the edges
// are gathered again only when the meshes change.
class NavMeshOverlay : public engine::SceneSystem {
public:
    explicit NavMeshOverlay(engine::Scene& scene) : scene_(scene) {}

    // -1 hides the overlay.
    void Show(int agentType) {
        shown_ = agentType;
        // Marks the gathered edges as stale, since they may belong to another agent type while the
        // meshes themselves have not changed. This relies on Generation() not returning -1.
        generation_ = -1;
    }
    int Shown() const { return shown_; }

    void Update(float) override {
        auto* navigation = scene_.GetSystem<Navigation>();
        auto* renderer = scene_.GetSystem<engine::Renderer>();
        // The test for a hidden overlay must come before Gather, which passes `shown_` on as an
        // agent type index and so must not see -1.
        if (shown_ < 0 || !navigation || !renderer) return;
        if (generation_ != navigation->Generation()) Gather(*navigation);
        for (const auto& [color, ends] : batches_) renderer->DrawLines(ends, ToColor(color));
    }

private:
    using Key = std::tuple<float, float, float, float>;
    static engine::Vec4 ToColor(const Key& k) {
        return {std::get<0>(k), std::get<1>(k), std::get<2>(k), std::get<3>(k)};
    }

    // Rebuilds the batches from nothing and then records the generation they were built from,
    // which keeps Update from gathering again until that number changes.
    void Gather(const Navigation& navigation) {
        batches_.clear();
        for (const auto& line : navigation.DebugGeometry(shown_).lines) {
            // The first line of a colour creates its batch. Each line adds two consecutive points,
            // so two red lines and one green line give a red batch of 4 points and a green one of
            // 2.
            auto& ends = batches_[{line.color.r, line.color.g, line.color.b, line.color.a}];
            ends.push_back(line.from);
            ends.push_back(line.to);
        }
        generation_ = navigation.Generation();
    }

    engine::Scene& scene_;
    int shown_ = -1;
    int generation_ = -1;
    std::map<Key, std::vector<engine::Vec3>> batches_;
};

// Reads three arguments starting at `first`, so the caller must make sure that `first + 2` exists:
// with `first` 3 it reads a[3] to a[5]. On failure `point` may already hold the coordinates before
// the bad one, so it should not be used.
bool ParsePoint(const Console::Args& a, std::size_t first, engine::Vec3& point, std::string& out) {
    for (int i = 0; i < 3; ++i) {
        if (!ParseNumber(a[first + i], point[i])) {
            out = "not a coordinate: " + a[first + i];
            return false;
        }
    }
    return true;
}

// Writes to `out` only when it returns null, so a caller can return false at once with the reason
// already set.
Navigation* Find(engine::Scene& scene, std::string& out) {
    auto* navigation = scene.GetSystem<Navigation>();
    if (!navigation) out = "the scene has no navigation";
    return navigation;
}

nlohmann::json Point(engine::Vec3 p) {
    return {p.x, p.y, p.z};
}

nlohmann::json DescribeNavigation(const Navigation& navigation, const NavMeshOverlay& overlay) {
    nlohmann::json meshes = nlohmann::json::array(), agents = nlohmann::json::array();
    // The index `i` is the agent type number that Report and Mesh take, and also the number the
    // overlay reports as shown, so the `overlay` value in the dump points into this `meshes` list.
    // It is -1 when hidden.
    for (int i = 0; i < static_cast<int>(navigation.AgentTypes().size()); ++i) {
        const Navigation::BuildReport report = navigation.Report(i);
        meshes.push_back({{"agentType", navigation.AgentTypes()[i].name},
                          {"built", navigation.Mesh(i) != nullptr},
                          {"polygons", report.polygons},
                          {"fromBake", report.fromBake},
                          {"fromCache", report.fromCache},
                          {"milliseconds", report.milliseconds}});
    }
    for (const engine::NavMeshAgent* agent : navigation.Agents())
        agents.push_back({{"path", agent->GetGameObject().Path()},
                          {"position", Point(agent->GetTransform().Position())},
                          {"onMesh", agent->IsOnNavMesh()},
                          {"hasPath", agent->HasPath()},
                          {"status", engine::NavPathStatusName(agent->PathStatus())},
                          {"destination", Point(agent->Destination())},
                          {"remaining", agent->RemainingDistance()},
                          {"speed", agent->Speed()}});
    return {{"overlay", overlay.Shown()}, {"meshes", meshes}, {"agents", agents}};
}

void RegisterNavmesh(Console& console, engine::Scene& scene, NavMeshOverlay& overlay) {
    console.Register({"navmesh", "<on|off> [agent type]",
                      "show or hide the navigation mesh overlay", 1, 2,
                      [&scene, &overlay](const Console::Args& a, std::string& out) {
                          Navigation* navigation = Find(scene, out);
                          if (!navigation) return false;
                          if (a[0] != "on" && a[0] != "off") {
                              out = "expected on or off, not " + a[0];
                              return false;
                          }
                          // Without a name the command means agent type 0. A name that is given is
                          // checked for "off" too, so "off" with an unknown type fails and leaves
                          // the overlay as it was.
                          int type = 0;
                          if (a.size() > 1) {
                              type = navigation->FindAgentType(a[1]);
                              if (type < 0) {
                                  out = "no agent type named " + a[1];
                                  return false;
                              }
                          }
                          overlay.Show(a[0] == "on" ? type : -1);
                          return true;
                      }});
}

void RegisterNavpath(Console& console, engine::Scene& scene) {
    console.Register({"navpath", "<x y z> <x y z> [area]", "print the path between two points", 6,
                      7, [&scene](const Console::Args& a, std::string& out) {
                          Navigation* navigation = Find(scene, out);
                          engine::Vec3 from{0.f}, to{0.f};
                          // The tests run from left to right and stop at the first failure, so
                          // `out` holds the reason for that one. The arguments are the start point
                          // in a[0] to a[2] and the end point in a[3] to a[5], which the minimum
                          // count of 6 has to guarantee.
                          if (!navigation || !ParsePoint(a, 0, from, out) ||
                              !ParsePoint(a, 3, to, out))
                              return false;
                          const engine::NavAreaMask mask =
                              a.size() > 6 ? navigation->GetAreaFromName(a[6]) : engine::kAllAreas;
                          const engine::NavPath path = navigation->CalculatePath(from, to, mask);
                          nlohmann::json corners = nlohmann::json::array();
                          for (engine::Vec3 c : path.corners) corners.push_back(Point(c));
                          // The command succeeds whatever the path's status is; a script that
                          // needs a complete route has to read `status` in the printed JSON.
                          out = nlohmann::json{{"status", engine::NavPathStatusName(path.status)},
                                               {"corners", corners}}
                                    .dump();
                          return true;
                      }});
}

}  // namespace

void RegisterNavCommands(Console& console, engine::Scene& scene) {
    // An overlay already in the scene is used again, so registering a second time does not add
    // another one that would draw the same edges twice.
    auto* overlay = scene.GetSystem<NavMeshOverlay>();
    if (!overlay) overlay = &scene.AddSystem<NavMeshOverlay>(scene);
    RegisterNavmesh(console, scene, *overlay);
    RegisterNavpath(console, scene);
    // The section is null while the scene has no Navigation. `overlay` is captured by value
    // because the local pointer is gone when the dump runs; the system it points to stays with the
    // scene.
    console.AddDumpSection("navigation", [&scene, overlay]() -> nlohmann::json {
        auto* navigation = scene.GetSystem<Navigation>();
        return navigation ? DescribeNavigation(*navigation, *overlay) : nlohmann::json(nullptr);
    });
}
