#pragma once
// A scene with the silent mixer, a listener at the origin facing +Z, and generated clips.
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

struct AudioFixture {
    AudioFixture() { engine::Time::Reset(); }

    engine::Scene scene;
    engine::AudioSystem& audio = scene.AddSystem<engine::AudioSystem>();
    engine::AudioListener* listener =
        scene.CreateObject("Camera")->AddComponent<engine::AudioListener>();

    // A silent clip of `seconds` at 1000 Hz mono, so lengths are exact.
    static std::shared_ptr<const engine::AudioClip> Clip(float seconds) {
        std::vector<float> samples(static_cast<std::size_t>(seconds * 1000.f), 0.f);
        return engine::AudioClip::FromSamples("tone", samples, 1, 1000);
    }
    engine::AudioSource* Source(engine::Vec3 position = {0, 0, 0}) {
        engine::GameObject* object = scene.CreateObject("Speaker");
        object->GetTransform().SetPosition(position);
        return object->AddComponent<engine::AudioSource>();
    }
    // Frames of 1/64 s: exact in binary, so 64 of them are exactly one second.
    void Seconds(float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 64.f); ++i) scene.Frame(1.f / 64.f);
    }
};
