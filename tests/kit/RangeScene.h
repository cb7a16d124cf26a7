/*
 * Building a RangeScene resets the clock, sets the content root, builds the range and runs 0.1 s,
 * so tests start from a scene already in motion. They then change the character or weapons and
 * call Run to let it take effect.
 */
#pragma once
// The kit's firing range in a scene with physics, ticked by hand at a chosen frame rate.
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/resources/Resources.h"
#include "kit/character/Character.h"
#include "kit/range/FiringRange.h"

struct RangeScene {
    explicit RangeScene(int equipped = 2) {
        engine::Time::Reset();
        engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
        kit::FiringRange::Build(scene, {0.f, 0.f, 0.f}, equipped);
        character = kit::FiringRange::FindCharacter(scene);
        Run(0.1f);
    }
    void Run(float seconds, float fps = 60.f) {
        // Rounds up to whole frames. The small slack keeps float error from adding one: 0.1 s at
        // 60 fps is six frames, not seven.
        for (float t = 0.f; t < seconds - 1e-5f; t += 1.f / fps) scene.Frame(1.f / fps);
    }

    // Must stay above the two systems, which are added to it as the members are initialised, and
    // so before the constructor builds the range.
    engine::Scene scene;
    engine::PhysicsWorld& world = scene.AddSystem<engine::PhysicsWorld>();
    engine::AudioSystem& audio = scene.AddSystem<engine::AudioSystem>();
    kit::Character* character = nullptr;
};
