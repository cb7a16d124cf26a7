#pragma once
// A scene with a PhysicsWorld, ticked by hand at the fixed step, and builders for the
// small worlds the physics tests stand up.
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collision.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

// Counts the trigger and collision hooks its object receives, by the other object's name.
class ContactLog : public engine::Component {
public:
    void OnTriggerEnter(engine::Collider& other) override {
        enters.push_back(other.GetGameObject().Name());
    }
    void OnTriggerExit(engine::Collider& other) override {
        exits.push_back(other.GetGameObject().Name());
    }
    void OnCollisionEnter(const engine::Collision& collision) override {
        collisions.push_back(collision);
    }

    std::vector<std::string> enters;
    std::vector<std::string> exits;
    std::vector<engine::Collision> collisions;
};

struct PhysicsScene {
    PhysicsScene() { engine::Time::Reset(); }

    engine::Scene scene;
    engine::PhysicsWorld& world = scene.AddSystem<engine::PhysicsWorld>();

    // Frames of exactly one fixed step each.
    void Steps(int count) {
        for (int i = 0; i < count; ++i) scene.Frame(engine::Time::kFixedDeltaTime);
    }

    engine::GameObject* Object(const std::string& name, engine::Vec3 position, int layer = 0) {
        engine::GameObject* o = scene.CreateObject(name);
        o->SetLayer(layer);
        o->GetTransform().SetPosition(position);
        return o;
    }

    engine::BoxCollider* Box(const std::string& name, engine::Vec3 position, engine::Vec3 size,
                             int layer = 0) {
        auto* box = Object(name, position, layer)->AddComponent<engine::BoxCollider>();
        box->SetSize(size);
        return box;
    }

    engine::GameObject* Floor() {
        return &Box("floor", {0.f, -0.5f, 0.f}, {40.f, 1.f, 40.f})->GetGameObject();
    }

    engine::SphereCollider* Trigger(const std::string& name, engine::Vec3 position, float radius) {
        auto* sphere = Object(name, position)->AddComponent<engine::SphereCollider>();
        sphere->SetRadius(radius);
        sphere->SetTrigger(true);
        return sphere;
    }

    // A kinematic ball, the kind of body a trigger notices.
    engine::GameObject* Ball(const std::string& name, engine::Vec3 position,
                             bool kinematic = true) {
        engine::GameObject* o = Object(name, position);
        o->AddComponent<engine::SphereCollider>()->SetRadius(0.5f);
        o->AddComponent<engine::Rigidbody>()->SetIsKinematic(kinematic);
        return o;
    }

    // A standing controller whose feet are at `feet`.
    engine::CharacterController* Controller(engine::Vec3 feet) {
        auto* c = Object("walker", feet)->AddComponent<engine::CharacterController>();
        c->SetCenter({0.f, 1.f, 0.f});
        return c;
    }
};
