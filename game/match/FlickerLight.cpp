/*
 * Sets up a quiet looping hum on a panel and, from OnEnable, runs an endless task that waits a
 * random while and then blinks the renderer and the hum together. The task looks up both
 * components once at its start: without a renderer it ends, without a hum it flickers silently.
 */
#include "game/match/FlickerLight.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"
#include "game/tools/SoundEffects.h"

void FlickerLight::AddHum(engine::GameObject& panel) {
    engine::AudioSource* hum = SoundEffects::AddSource(panel, "LightHum", 1.5f, 10.f);
    hum->SetLoop(true);
    hum->SetVolume(kHum);
    hum->SetPlayOnEnable(true);
}

void FlickerLight::OnEnable() {
    StartTask(Flicker(), "Flicker");
}

engine::Task FlickerLight::Flicker() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) co_return;
    auto* hum = GetComponent<engine::AudioSource>();
    const auto crackle = SoundEffects::Variant("LightFlicker");
    for (;;) {
        co_await engine::WaitSeconds(engine::Random::Range(1.5f, 7.f));
        const int blinks = engine::Random::Range(1, 4);
        for (int i = 0; i < blinks; ++i) {
            renderer->SetColour({0.35f, 0.33f, 0.25f, 1.f});
            if (hum) hum->SetVolume(kDarkHum);
            co_await engine::WaitSeconds(engine::Random::Range(0.04f, 0.12f));
            renderer->SetColour(engine::Vec4(1.f));
            if (hum) hum->SetVolume(kHum);
            co_await engine::WaitSeconds(engine::Random::Range(0.03f, 0.1f));
        }
        // The tube crackles as it catches again.
        if (hum) hum->PlayOneShot(crackle, 0.8f / kHum);
    }
}
