#pragma once
// What Component::OnCollisionEnter receives, seen from the object being told.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct Collision {
    Collider* collider = nullptr;  // the other collider
    GameObject* other = nullptr;   // the other collider's object
    Vec3 point{0.f};               // world contact point (the deepest one)
    Vec3 normal{0.f};              // unit, from the other surface towards this object
    Vec3 relativeVelocity{0.f};    // this object's velocity minus the other's, before impact
};

}  // namespace engine
