#pragma once
// A surface a CharacterController ran into during one Move.
#include "engine/core/Math.h"

namespace engine {

class Collider;
class GameObject;

struct ControllerColliderHit {
    Collider* collider = nullptr;
    GameObject* gameObject = nullptr;  // the collider's object
    Vec3 point{0.f};
    Vec3 normal{0.f};         // unit, from the surface towards the controller
    Vec3 moveDirection{0.f};  // unit direction of the part of the move that met it
    float moveLength = 0.f;   // length of that part of the move
};

}  // namespace engine
