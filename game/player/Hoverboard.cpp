/*
 * Moves the ridden board and its camera from the movement axes and the look zone. Update runs
 * Drive, Look and Fall in that order, because Fall reads the flag Drive sets for the frame. Look
 * only changes the look target's rotation and the shoulder offset; LateUpdate then places the
 * camera from both, once the board has moved.
 */
#include "game/player/Hoverboard.h"

#include <algorithm>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "game/data/Saves.h"
#include "game/player/LookZone.h"

using engine::Quat;
using engine::Vec3;

namespace {

// Turns `from` towards `to` by at most `maxDegrees`.
Quat RotateTowards(Quat from, Quat to, float maxDegrees) {
    // The angle of the rotation that leads from one to the other. For 90 degrees apart and a limit
    // of 5, the slerp covers 5/90 of the way; within the limit the goal itself is returned, so the
    // turn does not overshoot.
    const float angle = glm::degrees(glm::angle(glm::inverse(from) * to));
    if (angle <= maxDegrees || angle < 1e-4f) return to;
    return glm::slerp(from, to, maxDegrees / angle);
}

}  // namespace

void Hoverboard::Awake() {
    _controller = GetComponent<engine::CharacterController>();
    _camera = GetComponentInChildren<engine::Camera>(true);
    if (engine::GameObject* target = GetGameObject().Find("CameraTarget")) {
        _lookTarget = target;
        // This rotation and the shoulder offset below are the pose Look eases back to when nobody
        // is looking.
        _startRotation = target->GetTransform().LocalRotation();
    }
    _startCameraOffset = _cameraRotator.ShoulderOffset;
}

engine::Transform* Hoverboard::LookTarget() const {
    return _lookTarget ? &_lookTarget->GetTransform() : nullptr;
}

void Hoverboard::Update() {
    const float dt = engine::Time::DeltaTime();
    Drive(dt);
    Look(dt);
    Fall(dt);
}

void Hoverboard::LateUpdate() {
    PlaceCamera();
}

void Hoverboard::Drive(float dt) {
    const float h = engine::Input::GetAxis("Horizontal"), v = engine::Input::GetAxis("Vertical");
    _drivenThisFrame = h != 0.f || v != 0.f;
    if (!_drivenThisFrame) return;
    engine::Transform& t = GetTransform();
    Vec3 velocity = t.Forward() * kForwardSpeed * v + t.Right() * kSideSpeed * h;
    if (_controller)
        _controller->Move(velocity * dt);
    else
        t.SetPosition(t.Position() + velocity * dt);
    // Flattened after the move so the board turns about a level heading. Sideways input alone
    // gives just 0.45 m/s, yet that is enough to set the direction to face.
    velocity.y = 0.f;
    // Normalizing a vector of almost no length would give an unusable heading.
    if (glm::length(velocity) < 1e-4f) return;
    // The look target keeps its world heading while the board turns under it.
    const Quat targetWorld = _lookTarget ? _lookTarget->GetTransform().Rotation() : Quat{};
    // At 60 frames per second this is at most 5 degrees a frame.
    t.SetRotation(RotateTowards(t.Rotation(), engine::LookRotation(glm::normalize(velocity)),
                                kTurnSpeed * dt));
    if (_lookTarget) _lookTarget->GetTransform().SetRotation(targetWorld);
}

void Hoverboard::Look(float dt) {
    LookZone* zone = LookZone::Instance();
    engine::Transform* target = LookTarget();
    const float sensitivity = Saves::CameraSensitivity();
    const bool mouseMoved =
        engine::Screen::CursorCaptured() &&
        (engine::Input::GetAxis("Mouse X") != 0.f || engine::Input::GetAxis("Mouse Y") != 0.f);
    // The timer starts at the hold time, so a captured mouse that has not moved yet does not count
    // as looking.
    _sinceMouseLook = mouseMoved ? 0.f : _sinceMouseLook + dt;
    const bool looking = zone && (zone->FingerLooking() || (engine::Screen::CursorCaptured() &&
                                                            _sinceMouseLook < kMouseLookHold));
    if (looking) {
        const engine::Vec2 delta = zone->CurrentTouchDelta();
        if (target) {
            Vec3 euler = target->LocalEulerAngles();
            euler.y += delta.x * kLookYawScale * sensitivity * dt;
            target->SetLocalEulerAngles(euler);
        }
        float& height = _cameraRotator.ShoulderOffset.y;
        // Dragging up lowers the camera and dragging down raises it, between 0.5 and 6 above the
        // target.
        height =
            std::clamp(height - delta.y * sensitivity * dt, kMinOffsetHeight, kMaxOffsetHeight);
        // Leaving here keeps the recentring below from pulling against the user's look.
        return;
    }
    if (target)
        target->SetLocalRotation(
            RotateTowards(target->LocalRotation(), _startRotation, kRecentreTurnSpeed * dt));
    // Moves at 12.5 units per second: from the top height of 6 back to 2.2 takes about 0.3
    // seconds.
    _cameraRotator.ShoulderOffset = engine::MoveTowards(
        _cameraRotator.ShoulderOffset, _startCameraOffset, kRecentreOffsetSpeed * dt);
}

void Hoverboard::Fall(float dt) {
    if (!_controller) return;
    if (_controller->IsGrounded()) {
        // A resting board learns that the ground went away (it was moved) by feeling for it.
        if (!_drivenThisFrame) _controller->Move({0.f, -kGroundProbe, 0.f});
        return;
    }
    const engine::PhysicsWorld* world = engine::Physics::World();
    const Vec3 gravity = world ? world->Gravity() : Vec3(0.f, -9.81f, 0.f);
    // Gravity is used as a speed and is not accumulated: at 9.81 the board sinks at a steady 3.9
    // m/s or so.
    _controller->Move(gravity * kSinkScale * dt);
}

// Behind the look target, on its shoulder offset, looking the way the target faces.
void Hoverboard::PlaceCamera() {
    engine::Transform* target = LookTarget();
    if (!_camera || !target) return;
    const Quat heading = target->Rotation();
    const Vec3 offset = _cameraRotator.ShoulderOffset;
    const Vec3 eye = target->Position() +
                     heading * Vec3(offset.x, offset.y, offset.z - _cameraRotator.CameraDistance);
    // Shares the eye's sideways offset, so the view runs parallel to the target's heading instead
    // of turning in towards the board. With the default offset the eye is 0.8 right, 2.2 up and
    // 5.5 behind.
    const Vec3 lookAt = target->Position() + heading * Vec3(offset.x, 0.5f, 4.f);
    _camera->GetTransform().SetPositionAndRotation(eye, engine::LookRotation(lookAt - eye));
}
