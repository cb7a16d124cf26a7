/*
 * Puts the engine's services into a scene in two steps. The second looks up the physics world
 * added by the first to find the ground for blob shadows, so it has to run second. Headless runs
 * get the same systems, but with a default audio system and no render backend.
 */
#include "app/EngineSystems.h"

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SdlMixer.h"
#include "engine/nav/Navigation.h"
#include "engine/net/WebRequests.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/DataDirectory.h"
#include "engine/platform/InputSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Renderer.h"
#include "engine/ui/UiSystem.h"
#include "game/match/AgentTypes.h"

namespace {

// The renderer draws at the window's size, whatever it was resized to.
class ViewportSync : public engine::SceneSystem {
public:
    explicit ViewportSync(engine::Renderer& renderer) : renderer_(renderer) {}
    // Passes the size on at each call without looking for a change, so a resize needs no event
    // here.
    void Input() override {
        renderer_.SetViewportSize(engine::Screen::Width(), engine::Screen::Height());
    }

private:
    engine::Renderer& renderer_;
};

}  // namespace

void AddEngineSystems(engine::Scene& scene, bool headless) {
    scene.AddSystem<engine::InputSystem>();
    scene.AddSystem<engine::PhysicsWorld>();
    // The name is joined straight to the directory, so Get() has to end in a separator.
    scene.AddSystem<engine::Navigation>(GameAgentTypes(),
                                        engine::DataDirectory::Get() + "navcache");
    if (headless)
        scene.AddSystem<engine::AudioSystem>();
    else
        scene.AddSystem<engine::AudioSystem>(engine::SdlMixer::Open());
    scene.AddSystem<engine::WebRequests>();
}

void AddPresentationSystems(engine::Scene& scene, bool headless) {
    auto& renderer = scene.AddSystem<engine::Renderer>(
        scene, headless ? engine::RenderBackend::None : engine::RenderBackend::OpenGL);
    scene.AddSystem<ViewportSync>(renderer);
    // Blob shadows lie on the static world below their owner.
    if (auto* physics = scene.GetSystem<engine::PhysicsWorld>())
        renderer.SetGroundQuery([physics](engine::Vec3 from) -> std::optional<engine::Vec3> {
            // The ray starts 0.5 above the given point, so a point lying on the floor still meets
            // that floor. Its length of 30 reaches 29.5 below the point; with no hit on layer 0 by
            // then there is no ground.
            const auto hit = physics->Raycast(from + engine::Vec3(0.f, 0.5f, 0.f), {0.f, -1.f, 0.f},
                                              30.f, engine::LayerBit(0), false);
            return hit ? std::optional<engine::Vec3>(hit->point) : std::nullopt;
        });
    scene.AddSystem<engine::UiSystem>(scene, !headless);
}
