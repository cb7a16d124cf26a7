#include "kit/weapons/Attachments.h"

#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"

namespace kit {

void Muzzle::Awake() {
    _particles = GetComponentInChildren<engine::ParticleSystem>(true);
    if (engine::GameObject* flash = GetGameObject().Find("Flash")) {
        _flash = flash;
        _flash->SetActive(false);
    }
}

void Muzzle::Effect() {
    if (_particles) _particles->Emit(_particles->GetSettings().burstCount);
    if (_flash) {
        _flash->SetActive(true);
        // A turned star each shot, so a burst does not look like one frozen picture.
        _flash->GetTransform().SetLocalEulerAngles({0.f, 0.f, engine::Random::Range(0.f, 90.f)});
    }
    _flashLeft = flashSeconds;
}

void Muzzle::Update() {
    if (_flashLeft <= 0.f) return;
    _flashLeft -= engine::Time::DeltaTime();
    if (_flashLeft <= 0.f && _flash) _flash->SetActive(false);
}

}  // namespace kit
