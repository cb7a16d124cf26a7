/*
 * Turns the character's input into moves of the character controller. Jump and StopJump only set
 * flags, directly or through a task; Update turns them into vertical speed, settles landing and
 * take-off, and then moves the body. Velocity carries over between frames, and wasGrounded is
 * renewed after the move because MoveCharacter still compares it with the current state.
 */
#include "game/player/Movement.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Time.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Character.h"
#include "game/player/Player.h"

using engine::Vec2;
using engine::Vec3;

namespace {

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

constexpr float kHoverSeconds = 0.8f;
constexpr float kClimbAfterStop = 0.1f;

}  // namespace

void Movement::Awake() {
    playerCharacter = GetComponent<Character>();
}

void Movement::Start() {
    controller = GetComponent<engine::CharacterController>();
    if (!controller) return;
    // Kept as the height to return to after a crouch, and as the place where headroom is tested.
    standingHeight = controller->Height();
    controller->SetHitHandler(
        [this](const engine::ControllerColliderHit& hit) { OnControllerHit(hit); });
}

float Movement::FuelLeft() const {
    const Player* player = GetComponent<Player>();
    // Without a player there is no fuel, so jumps start from the ground only.
    return player ? player->JumpTime : 0.f;
}

void Movement::Jump() {
    if (crouching && !canJumpWhileCrouching) return;
    if (!isGrounded && FuelLeft() <= 0.f) return;
    jumping = true;
    // Clearing this also tells a hovering StopJumpTask to give up, so it cannot end the new jump.
    _stopJumping = false;
    _jumpUnseen = true;
    lastJumpTime = engine::Time::Now();
}

void Movement::StopJump() {
    StartTask(StopJumpTask());
}

void Movement::ShortJump() {
    Jump();
    StopJump();
}

engine::Task Movement::StopJumpTask() {
    // Fuel is judged at the moment of release. With fuel left the body climbs 0.1 seconds more and
    // then hovers for 0.8; without it the fall begins right after the climb.
    float hover = FuelLeft() > 0.f ? kHoverSeconds : 0.f;
    co_await engine::WaitSeconds(kClimbAfterStop);
    _stopJumping = true;
    while (hover > 0.f) {
        co_await engine::NextFrame();
        if (!_stopJumping) co_return;  // a new jump climbs on
        hover -= engine::Time::DeltaTime();
    }
    // From here Update no longer sets the vertical speed, and gravity takes over.
    jumping = false;
    _stopJumping = false;
}

bool Movement::CanCrouch(bool newCrouching) const {
    if (!canCrouch) return false;
    if (!isGrounded && !canCrouchWhileFalling) return false;
    if (newCrouching) return true;
    const float radius = controller ? controller->Radius() : 0.5f;
    // Standing up needs room: a sphere at standing head height must touch nothing but this object
    // itself.
    const Vec3 head = GetTransform().Position() + Vec3(0.f, standingHeight, 0.f);
    for (const engine::Collider* hit :
         engine::Physics::OverlapSphere(head, radius, crouchOverlapsMask, false))
        if (&hit->GetGameObject() != &GetGameObject()) return false;
    return true;
}

void Movement::Crouch(bool newCrouching) {
    crouching = newCrouching;
    if (!controller) return;
    const float height = crouching ? crouchHeight : standingHeight;
    controller->SetHeight(height);
    // A centre at half the height keeps the feet in place when the capsule shrinks or grows.
    controller->SetCenter({0.f, height * 0.5f, 0.f});
}

void Movement::TryCrouch(bool value) {
    if (value) {
        if (CanCrouch(true)) Crouch(true);
        return;
    }
    // Replaces a wait already under way, so repeated releases leave one pending task.
    StopTask("TryUncrouch");
    StartTask(UncrouchTask(), "TryUncrouch");
}

engine::Task Movement::UncrouchTask() {
    co_await engine::WaitUntil([this] { return CanCrouch(false); });
    Crouch(false);
}

void Movement::Update() {
    // Switched off while the body lies as a ragdoll.
    if (!controller || !controller->Enabled()) return;
    isGrounded = controller->IsGrounded();
    // Set anew each frame, so a held jump climbs at a constant speed, and a hover stays level,
    // whatever gravity did before.
    if (jumping) velocity.y = _stopJumping ? 0.f : jumpForce * 3.f;
    // A jump started in the very frame of landing is kept: a jump is never lost.
    if (isGrounded && !wasGrounded && !_jumpUnseen) {
        jumping = false;
        lastJumpTime = 0.f;
    } else if (!isGrounded && wasGrounded) {
        // Walking off an edge is stamped here as well, not just a jump.
        lastJumpTime = engine::Time::Now();
    }
    MoveCharacter();
    wasGrounded = isGrounded;
    _jumpUnseen = false;
}

Vec3 Movement::TargetVelocity() const {
    Vec2 input = playerCharacter ? playerCharacter->GetInputMovement() : Vec2(0.f);
    // A diagonal of (1, 1) becomes about (0.71, 0.71), so it is no faster than straight ahead; a
    // half-pushed stick keeps its smaller length.
    if (glm::length(input) > 1.f) input = glm::normalize(input);
    float speed = speedWalking;
    // Running wins over crouching, and crouching over aiming. The directional multipliers apply to
    // plain walking alone.
    if (playerCharacter && playerCharacter->IsRunning()) {
        speed = speedRunning;
    } else if (crouching) {
        speed = speedCrouching;
    } else if (playerCharacter && playerCharacter->IsAiming()) {
        speed = speedAiming;
    } else {
        input.x *= walkingMultiplierSideways;
        input.y *= input.y > 0.f ? walkingMultiplierForward : walkingMultiplierBackwards;
    }
    const engine::Transform& body = GetTransform();
    Vec3 target = body.Right() * (input.x * speed) + body.Forward() * (input.y * speed);
    target.y = 0.f;
    if (playerCharacter) target *= playerCharacter->MovementSpeedMultiplier();
    return target;
}

void Movement::MoveCharacter() {
    const float dt = engine::Time::DeltaTime();
    const Vec3 target = TargetVelocity();
    if (isGrounded) {
        if (!jumping) {
            const bool still = target.x == 0.f && target.z == 0.f;
            // The share of the gap to the target closed this frame. The clamp matters on long
            // frames: a rate of 9 over 0.2 seconds gives 1.8, which would overshoot the target.
            const float t = Clamp01(dt * (still ? deceleration : acceleration));
            velocity.x += (target.x - velocity.x) * t;
            velocity.z += (target.z - velocity.z) * t;
        }
    } else {
        // Grounded frames leave velocity.y as it was, so without this reset a step off an edge
        // would resume the speed of the last fall.
        if (wasGrounded && !jumping) velocity.y = 0.f;
        velocity += target * (accelerationInAir * airControl * dt);
        // Rising and falling use different gravity, and a hover uses none.
        if (!_stopJumping) velocity.y -= (velocity.y < 0.f ? gravity : jumpGravity) * dt;
    }
    Vec3 displacement = velocity * dt;
    // Presses the body down on each grounded move so it keeps contact with the floor. It is a
    // distance per move, not scaled by time.
    if (isGrounded && !jumping) displacement.y = -stickToGroundForce;
    controller->Move(displacement);
}

void Movement::OnControllerHit(const engine::ControllerColliderHit& hit) {
    // Bumping into something overhead ends the rise instead of letting the body hang there until
    // gravity has used up the speed.
    if (hit.moveDirection.y > 0.f && velocity.y > 0.f) velocity.y = 0.f;
    engine::Rigidbody* body =
        hit.gameObject ? hit.gameObject->GetComponent<engine::Rigidbody>() : nullptr;
    if (!body || body->IsKinematic()) return;
    // The small upward part lifts the body a little as it is pushed. The force grows with the full
    // speed, vertical part included, so at standstill it is zero.
    const Vec3 push =
        (hit.moveDirection + Vec3(0.f, 0.35f, 0.f)) * glm::length(velocity) * rigidbodyPushForce;
    body->AddForceAtPosition(push, hit.point);
}
