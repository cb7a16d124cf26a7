#include "game/match/FlickerLight.h"

#include "engine/core/Random.h"
#include "engine/render/MeshRenderer.h"

void FlickerLight::OnEnable() {
    StartTask(Flicker(), "Flicker");
}

engine::Task FlickerLight::Flicker() {
    auto* renderer = GetComponent<engine::MeshRenderer>();
    if (!renderer) co_return;
    for (;;) {
        co_await engine::WaitSeconds(engine::Random::Range(1.5f, 7.f));
        const int blinks = engine::Random::Range(1, 4);
        for (int i = 0; i < blinks; ++i) {
            renderer->SetColour({0.35f, 0.33f, 0.25f, 1.f});
            co_await engine::WaitSeconds(engine::Random::Range(0.04f, 0.12f));
            renderer->SetColour(engine::Vec4(1.f));
            co_await engine::WaitSeconds(engine::Random::Range(0.03f, 0.1f));
        }
    }
}
