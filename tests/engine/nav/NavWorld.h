#pragma once
// Small maps and a scene with navigation, ticked by hand, shared by the navigation tests.
#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/nav/Navigation.h"

// A 20 x 20 m floor slab whose top is at y = 0, centred on the origin.
inline engine::NavMeshBuildInput Floor(float size = 20.f) {
    engine::NavMeshBuildInput input;
    input.AddBox({0.f, -0.1f, 0.f}, {size, 0.2f, size});
    return input;
}

// A 2 m high, 0.4 m thick wall along x at z = 0, from x = -10 to `endX`.
inline void AddWall(engine::NavMeshBuildInput& input, float endX) {
    const float length = endX + 10.f;
    input.AddBox({-10.f + length * 0.5f, 1.f, 0.f}, {length, 2.f, 0.4f});
}

struct NavWorld {
    explicit NavWorld(std::vector<engine::NavAgentType> types = {engine::NavAgentType{}},
                      std::filesystem::path cache = {},
                      double cacheAfter = engine::Navigation::kCacheAfterMilliseconds)
        : navigation(
              scene.AddSystem<engine::Navigation>(std::move(types), std::move(cache), cacheAfter)) {
        engine::Time::Reset();
    }

    engine::NavMeshAgent* Agent(engine::Vec3 at, const char* name = "agent") {
        engine::GameObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(at);
        return object->AddComponent<engine::NavMeshAgent>();
    }
    void Frames(int count, float seconds = 1.f / 60.f) {
        for (int i = 0; i < count; ++i) scene.Frame(seconds);
    }
    // Runs frames until the agent has no path left, at most `seconds` of game time.
    void RunUntilArrived(const engine::NavMeshAgent& agent, float seconds = 20.f) {
        for (int i = 0; agent.HasPath() && i < static_cast<int>(seconds * 60.f); ++i) Frames(1);
    }

    engine::Scene scene;
    engine::Navigation& navigation;
};
