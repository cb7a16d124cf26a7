/*
 * Shows bullet hits as a puff of dust, sparks on metal and a hole that shrinks away. Awake creates
 * two shared emitters and a fixed ring of hidden holes, so it has to run before Spawn or
 * ParticleCount. Spawn moves the emitters to the hit and takes the next hole in the ring, and
 * Update ages the live holes and hides them when their time is up.
 */
#include "kit/bullets/ImpactEffects.h"

#include <cmath>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Time.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "kit/models/ModelParts.h"

namespace kit {

namespace {

// Larger than life, so a hit reads across a room on a phone screen.
constexpr float kHoleSize = 0.11f;

engine::ParticleSystem* Emitter(engine::GameObject& parent, const char* name,
                                engine::ParticleSystem::Settings settings) {
    engine::GameObject* object = parent.GetScene().CreateObject(name, &parent);
    // Set before the settings move into the component, so an emitter stays quiet until Spawn asks
    // for a burst.
    settings.playOnAwake = false;
    return object->AddComponent<engine::ParticleSystem>(std::move(settings));
}

engine::ParticleSystem::Settings Dust() {
    engine::ParticleSystem::Settings s;
    s.lifetime = {0.35f, 0.8f};
    s.speed = {0.6f, 2.2f};
    s.gravity = 0.15f;
    s.startSize = 0.08f;
    s.endSize = 0.35f;
    s.startColour = {0.62f, 0.58f, 0.52f, 0.8f};
    s.endColour = {0.62f, 0.58f, 0.52f, 0.f};
    s.coneAngle = 35.f;
    s.radius = 0.02f;
    // At 6 particles a burst, 1200 leaves room for 200 bursts alive at once.
    s.maxParticles = 1200;
    s.burstCount = 6;
    return s;
}

engine::ParticleSystem::Settings Sparks() {
    engine::ParticleSystem::Settings s;
    s.lifetime = {0.1f, 0.3f};
    s.speed = {3.f, 7.f};
    s.gravity = 1.f;
    s.startSize = 0.035f;
    s.endSize = 0.01f;
    s.startColour = {1.f, 0.85f, 0.4f, 1.f};
    s.endColour = {1.f, 0.4f, 0.1f, 0.f};
    s.coneAngle = 50.f;
    s.radius = 0.01f;
    s.maxParticles = 1200;
    s.burstCount = 8;
    s.blend = engine::ParticleBlend::Additive;
    return s;
}

// A dark hole in a ring of broken surface, lying in the XZ plane.
std::shared_ptr<const engine::Mesh> HoleMesh() {
    parts::Parts p;
    const auto disc = engine::Mesh::Cylinder(10);
    p.push_back(
        {disc, glm::scale(engine::Mat4(1.f), {1.f, 0.01f, 1.f}), {0.32f, 0.3f, 0.28f, 1.f}});
    // The dark disc is half as wide and sits 0.006 higher at the same thickness, so its top clears
    // the ring and the two do not flicker through each other.
    p.push_back({disc,
                 glm::translate(engine::Mat4(1.f), {0.f, 0.006f, 0.f}) *
                     glm::scale(engine::Mat4(1.f), {0.5f, 0.01f, 0.5f}),
                 {0.04f, 0.04f, 0.04f, 1.f}});
    return engine::Mesh::Compose(p);
}

}  // namespace

void ImpactEffects::Awake() {
    _dust = Emitter(GetGameObject(), "Dust", Dust());
    _sparks = Emitter(GetGameObject(), "Sparks", Sparks());
    // One mesh serves all the holes.
    const auto mesh = HoleMesh();
    _decals.resize(kDecals);
    for (Decal& decal : _decals) {
        decal.object = GetScene().CreateObject("Hole", &GetGameObject());
        decal.object->AddComponent<engine::MeshRenderer>(mesh, parts::PieceMaterial());
        decal.object->SetActive(false);
    }
}

// The normal must have unit length, since the offsets from the surface are multiples of it.
void ImpactEffects::Spawn(engine::Vec3 point, engine::Vec3 normal, Surface surface) {
    const engine::Quat facing = engine::LookRotation(normal);
    // Dust rises from every hit. On other surfaces than metal the second entry is null and
    // skipped.
    for (engine::ParticleSystem* system : {_dust, surface == Surface::Metal ? _sparks : nullptr}) {
        if (!system) continue;
        system->GetTransform().SetPositionAndRotation(point + normal * 0.02f, facing);
        system->Emit(system->GetSettings().burstCount);
    }
    // The ring hands out the hole thrown longest ago, even if it is still showing, so the number
    // of holes never grows past kDecals.
    Decal& decal = _decals[_next];
    _next = (_next + 1) % kDecals;
    // The hole's up axis along the surface normal, a little proud of it, turned at random.
    const engine::Vec3 side = std::abs(normal.y) > 0.9f ? engine::kRight : engine::kUp;
    // The cross product needs two directions that are not parallel. On a floor the normal is up,
    // so the side becomes right; using up there too would give a zero vector and no valid
    // rotation.
    const engine::Quat upright = engine::LookRotation(glm::cross(side, normal), normal);
    decal.object->GetTransform().SetPositionAndRotation(point + normal * 0.004f, upright);
    // A reused hole may have shrunk while fading, so its full size is restored along with its age.
    decal.object->GetTransform().SetLocalScale(engine::Vec3(kHoleSize));
    decal.object->SetActive(true);
    decal.age = 0.f;
    decal.live = true;
}

void ImpactEffects::Update() {
    const float dt = engine::Time::DeltaTime();
    for (Decal& decal : _decals) {
        if (!decal.live) continue;
        decal.age += dt;
        const float left = decalSeconds - decal.age;
        if (left <= 0.f) {
            decal.live = false;
            decal.object->SetActive(false);
        } else if (left < fadeSeconds) {
            // The hole shrinks in proportion to the time left: with a fade of 2 s and 0.5 s to go,
            // it is at a quarter of its size. A fade of 0 never reaches this division, because the
            // time left is above 0 here.
            decal.object->GetTransform().SetLocalScale(
                engine::Vec3(kHoleSize * left / fadeSeconds));
        }
    }
}

int ImpactEffects::LiveCount() const {
    int count = 0;
    for (const Decal& decal : _decals) count += decal.live ? 1 : 0;
    return count;
}

int ImpactEffects::ParticleCount() const {
    return _dust->ParticleCount() + _sparks->ParticleCount();
}

}  // namespace kit
