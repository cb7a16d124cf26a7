/*
 * Sets up a small world for render tests and advances it in fixed steps, independent of real time.
 * Construction resets the clock and reseeds the random generator, so each world starts from the
 * same state.
 */
#pragma once
// A scene with a renderer and a camera at (0, 0, -5) looking along +Z, ticked by hand.
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Renderer.h"

namespace engine {

class RenderWorld {
public:
    explicit RenderWorld(RenderBackend backend, int width = 64, int height = 64)
        : renderer(scene.AddSystem<Renderer>(scene, backend)) {
        Time::Reset();
        Random::Seed(7);
        renderer.SetViewportSize(width, height);
        camera = scene.CreateObject("Camera")->AddComponent<Camera>();
        camera->GetTransform().SetPosition({0.f, 0.f, -5.f});
    }

    GameObject* Spawn(const char* name, Vec3 position) {
        GameObject* object = scene.CreateObject(name);
        object->GetTransform().SetPosition(position);
        return object;
    }

    void Run(float seconds, float step = 0.02f) {
        // The small margin keeps rounding in the summed time from adding a frame: 0.02 s is one
        // frame. Partial steps round up, so 0.05 s runs three.
        for (float t = 0.f; t < seconds - 1e-4f; t += step) scene.Frame(step);
    }

    // Must stay declared before `renderer`, whose initialiser already uses the scene; members are
    // initialised in declaration order.
    Scene scene;
    Renderer& renderer;
    Camera* camera = nullptr;
};

}  // namespace engine
