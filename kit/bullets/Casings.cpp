#include "kit/bullets/Casings.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "kit/KitLayers.h"
#include "kit/models/ModelParts.h"

namespace kit {

void Casings::Awake() {
    // Casings bounce on the world, not on each other: a pile would cost contacts for nothing.
    engine::Physics::SetLayerCollision(layers::kCasings, layers::kCasings, false);
    parts::Parts shape;
    parts::Tube(shape, {0.f, 0.f, 0.f}, 0.5f, 1.f, {0.85f, 0.65f, 0.28f, 1.f}, 8);
    const auto mesh = engine::Mesh::Compose(shape);
    for (int i = 0; i < kSize; ++i) {
        engine::GameObject* casing = GetScene().CreateObject("Casing", &GetGameObject());
        casing->SetLayer(layers::kCasings);
        casing->GetTransform().SetLocalScale({0.012f, 0.012f, 0.03f});
        casing->AddComponent<engine::MeshRenderer>(mesh, parts::PieceMaterial());
        casing->AddComponent<engine::BoxCollider>();
        auto* body = casing->AddComponent<engine::Rigidbody>();
        body->SetMass(0.02f);
        // Small and quick: swept, or they drop through a thin floor.
        body->SetCollisionDetectionMode(engine::CollisionDetectionMode::Continuous);
        casing->SetActive(false);
        _casings.push_back(body);
    }
}

void Casings::Eject(engine::Vec3 position, engine::Quat rotation, engine::Vec3 velocity) {
    engine::Rigidbody* casing = _casings[_next];
    _next = (_next + 1) % kSize;
    ++_thrown;
    casing->GetTransform().SetPositionAndRotation(position, rotation);
    casing->GetGameObject().SetActive(true);
    casing->SetVelocity(velocity);
    // A scatter of speed, so no two casings fly alike.
    casing->AddForce(engine::Random::InsideUnitSphere() * 0.01f, engine::ForceMode::VelocityChange);
}

}  // namespace kit
