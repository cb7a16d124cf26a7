#pragma once
// The board the user rides: made from "Prefabs/Cars/{kind}" by the game window when the user
// gets in, driven by the same joystick and look zone as on foot. Forward input drives it at
// 20 m/s, sideways input barely slides it (0.45 m/s) but turns it to face its travel at up to
// 300°/s; off an edge it sinks at a constant speed. Its third-person camera sits on a
// shoulder offset the look zone steers, easing back to the start when the finger lifts.
#include "engine/core/Ref.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/Camera.h"
#include "game/match/Loot.h"

// The follow stage of the board's camera: where it sits from its look-at target.
struct ThirdPersonFollow {
    engine::Vec3 ShoulderOffset{0.8f, 2.2f, 0.f};
    float CameraDistance = 5.5f;
};

class Hoverboard : public engine::Component {
public:
    static constexpr float kForwardSpeed = 20.f;
    static constexpr float kSideSpeed = 0.45f;
    static constexpr float kTurnSpeed = 300.f;          // degrees per second
    static constexpr float kRecentreTurnSpeed = 250.f;  // degrees per second
    static constexpr float kRecentreOffsetSpeed = 12.5f;
    static constexpr float kLookYawScale = 10.f;
    static constexpr float kMinOffsetHeight = 0.5f, kMaxOffsetHeight = 6.f;
    static constexpr float kSinkScale = 0.4f;  // of gravity, as a speed
    static constexpr float kGroundProbe = 0.001f;
    // A desktop mouse held by the game never lifts: it counts as looking for this long after
    // it last moved, then the camera recentres as when a finger lifts.
    static constexpr float kMouseLookHold = 0.6f;

    Loot::Type MyType = Loot::Type::Car_0;

    void Set(Loot::Type type) { MyType = type; }
    const ThirdPersonFollow& CameraRotator() const { return _cameraRotator; }
    engine::Camera* RideCamera() const { return _camera.Get(); }
    engine::Transform* LookTarget() const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Drive(float dt);
    void Look(float dt);
    void Fall(float dt);
    void PlaceCamera();

    engine::Ref<engine::Camera> _camera;
    ThirdPersonFollow _cameraRotator;
    engine::Ref<engine::CharacterController> _controller;
    engine::Ref<engine::GameObject> _lookTarget;
    engine::Quat _startRotation{1.f, 0.f, 0.f, 0.f};
    engine::Vec3 _startCameraOffset{0.f};
    bool _drivenThisFrame = false;
    float _sinceMouseLook = kMouseLookHold;
};
