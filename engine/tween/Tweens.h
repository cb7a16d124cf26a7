#pragma once
// Tweens of floats, vectors, rotations and scales. Each belongs to an object and dies with
// it (without completing). Ticked by the scene after LateUpdate.
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {

class GameObject;
class Transform;

enum class Ease { Linear, InQuad, OutQuad, InOutQuad, OutCubic, OutBack, InOutSine };

// Eased progress of t in [0, 1].
float Evaluate(Ease ease, float t);

struct TweenState {
    Ref<GameObject> owner;
    float duration = 0.f;
    float elapsed = 0.f;
    float delay = 0.f;
    Ease ease = Ease::OutQuad;
    bool unscaled = false;
    int loops = 1;  // -1 repeats for ever
    bool yoyo = false;
    int pass = 0;  // loops completed
    bool killed = false;
    std::function<void(float)> apply;  // takes eased progress
    std::function<void()> onStep;
    std::function<void()> onComplete;
};

// Handle to a running tween; setters return the handle so they chain.
class Tween {
public:
    Tween() = default;
    explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // Plays `count` times (-1: for ever); yoyo plays every other loop backwards.
    Tween& SetLoops(int count, bool yoyo = false);
    // Runs on unscaled time (menus while the game is paused).
    Tween& SetUnscaled();
    // Called after every step that changed the value.
    Tween& OnStep(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);
    // Stops where it is; with `complete`, jumps to the end and calls the completion first.
    void Kill(bool complete = false);
    bool IsActive() const { return state_ && !state_->killed; }

private:
    std::shared_ptr<TweenState> state_;
};

class Tweens {
public:
    Tween Float(GameObject* owner, float from, float to, float seconds,
                std::function<void(float)> setter);
    Tween Vector(GameObject* owner, Vec3 from, Vec3 to, float seconds,
                 std::function<void(Vec3)> setter);
    Tween Rotation(GameObject* owner, Quat from, Quat to, float seconds,
                   std::function<void(Quat)> setter);
    // Transform shorthands, owned by the transform's object.
    Tween Move(Transform& transform, Vec3 worldTarget, float seconds);
    Tween MoveLocal(Transform& transform, Vec3 localTarget, float seconds);
    Tween Scale(Transform& transform, Vec3 localTarget, float seconds);
    Tween Rotate(Transform& transform, Quat worldTarget, float seconds);

    // Kills every tween of an object, without completing them.
    void KillAll(const GameObject* owner);
    // Advances every tween by this frame's time.
    void Step(float scaledSeconds, float unscaledSeconds);
    int ActiveCount() const { return static_cast<int>(tweens_.size()); }

private:
    Tween Add(GameObject* owner, float seconds, std::function<void(float)> apply);
    std::vector<std::shared_ptr<TweenState>> tweens_;
};

}  // namespace engine
