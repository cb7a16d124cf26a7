/*
 * Drives timed value changes by feeding eased progress to setter closures. The typed factories
 * wrap their interpolation in a closure over progress and go through Add, which lists a TweenState
 * shared with the returned handle, so chained setters still configure a tween already in the list.
 * Step advances the states and runs their callbacks. Killing only sets a flag, and the entry
 * leaves the list at the end of Step.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/GameObject.h"

namespace engine {

float Evaluate(Ease ease, float t) {
    t = std::clamp(t, 0.f, 1.f);
    switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2.f - t);
        case Ease::InOutQuad:
            // Two parabolas that meet at 0.5: t = 0.25 gives 0.125 and t = 0.75 gives 0.875.
            return t < 0.5f ? 2.f * t * t : 1.f - 2.f * (1.f - t) * (1.f - t);
        case Ease::OutCubic:
            return 1.f - (1.f - t) * (1.f - t) * (1.f - t);
        case Ease::OutBack: {
            // Overshoots before settling: at t = 0.5, u is -0.5 and the result is about 1.088, so
            // setters can receive values past the target.
            const float c = 1.70158f, u = t - 1.f;
            return 1.f + (c + 1.f) * u * u * u + c * u * u;
        }
        case Ease::InOutSine:
            return 0.5f - 0.5f * std::cos(std::numbers::pi_v<float> * t);
    }
    return t;
}

// Like the other setters, does nothing on an empty handle.
Tween& Tween::SetEase(Ease ease) {
    if (state_) state_->ease = ease;
    return *this;
}
Tween& Tween::SetDelay(float seconds) {
    if (state_) state_->delay = seconds;
    return *this;
}
Tween& Tween::SetLoops(int count, bool yoyo) {
    if (state_) {
        state_->loops = count;
        state_->yoyo = yoyo;
    }
    return *this;
}
Tween& Tween::SetUnscaled() {
    if (state_) state_->unscaled = true;
    return *this;
}
Tween& Tween::OnStep(std::function<void()> callback) {
    if (state_) state_->onStep = std::move(callback);
    return *this;
}
Tween& Tween::OnComplete(std::function<void()> callback) {
    if (state_) state_->onComplete = std::move(callback);
    return *this;
}

void Tween::Kill(bool complete) {
    if (!IsActive()) return;
    // Set before the callbacks run, so a nested Kill on this tween returns at the IsActive check.
    state_->killed = true;
    if (complete && state_->owner) {
        state_->apply(Evaluate(state_->ease, 1.f));
        if (state_->onComplete) state_->onComplete();
    }
}

Tween Tweens::Add(GameObject* owner, float seconds, std::function<void(float)> apply) {
    auto state = std::make_shared<TweenState>();
    state->owner = owner;
    state->duration = std::max(seconds, 0.f);
    state->apply = std::move(apply);
    tweens_.push_back(state);
    return Tween(state);
}

Tween Tweens::Float(GameObject* owner, float from, float to, float seconds,
                    std::function<void(float)> setter) {
    return Add(owner, seconds, [=](float k) { setter(from + (to - from) * k); });
}

Tween Tweens::Vector(GameObject* owner, Vec3 from, Vec3 to, float seconds,
                     std::function<void(Vec3)> setter) {
    return Add(owner, seconds, [=](float k) { setter(from + (to - from) * k); });
}

Tween Tweens::Rotation(GameObject* owner, Quat from, Quat to, float seconds,
                       std::function<void(Quat)> setter) {
    return Add(owner, seconds, [=](float k) { setter(glm::slerp(from, to, k)); });
}

// The start position is read now, not when a delay ends. The closure refers to t directly, so Step
// and Kill check the owner before applying.
Tween Tweens::Move(Transform& t, Vec3 worldTarget, float seconds) {
    return Vector(&t.Owner(), t.Position(), worldTarget, seconds,
                  [&t](Vec3 v) { t.SetPosition(v); });
}

Tween Tweens::MoveLocal(Transform& t, Vec3 localTarget, float seconds) {
    return Vector(&t.Owner(), t.LocalPosition(), localTarget, seconds,
                  [&t](Vec3 v) { t.SetLocalPosition(v); });
}

Tween Tweens::Scale(Transform& t, Vec3 localTarget, float seconds) {
    return Vector(&t.Owner(), t.LocalScale(), localTarget, seconds,
                  [&t](Vec3 v) { t.SetLocalScale(v); });
}

Tween Tweens::Rotate(Transform& t, Quat worldTarget, float seconds) {
    return Rotation(&t.Owner(), t.Rotation(), worldTarget, seconds,
                    [&t](Quat q) { t.SetRotation(q); });
}

// Only flags the entries, which keeps it usable from a callback while Step is walking the list.
void Tweens::KillAll(const GameObject* owner) {
    for (auto& state : tweens_)
        if (state->owner == owner) state->killed = true;
}

static bool Advance(TweenState& s, float seconds) {
    if (s.delay > 0.f) {
        s.delay -= seconds;
        if (s.delay > 0.f) return false;
        // Time left over from the delay goes to the tween: 0.1 s of delay and a 0.25 s step leave
        // 0.15 s.
        seconds = -s.delay;
        s.delay = 0.f;
    }
    s.elapsed += seconds;
    // Must come before the loop and the division below: a zero duration would never end an endless
    // loop.
    if (s.duration <= 0.f) {
        s.apply(Evaluate(s.ease, 1.f));
        return true;
    }
    // The last pass keeps its overrun, which marks it finished. With duration 1, three loops and
    // 2.5 s elapsed, pass becomes 2 and elapsed 0.5.
    while (s.elapsed >= s.duration && (s.loops < 0 || s.pass + 1 < s.loops)) {
        s.elapsed -= s.duration;
        ++s.pass;
    }
    const bool finished = s.elapsed >= s.duration;
    const float t = finished ? 1.f : s.elapsed / s.duration;
    // Odd passes run backwards, so two yoyo loops finish at the start value.
    const bool backwards = s.yoyo && s.pass % 2 == 1;
    s.apply(Evaluate(s.ease, backwards ? 1.f - t : t));
    if (s.onStep) s.onStep();
    return finished;
}

void Tweens::Step(float scaledSeconds, float unscaledSeconds) {
    // Tweens added by callbacks join the list and first step next frame.
    const std::size_t count = tweens_.size();
    for (std::size_t i = 0; i < count; ++i) {
        // Copies the pointer because a callback that adds a tween may reallocate the list.
        auto state = tweens_[i];
        if (state->killed) continue;
        if (!state->owner) {
            state->killed = true;
            continue;
        }
        if (Advance(*state, state->unscaled ? unscaledSeconds : scaledSeconds)) {
            // Flagged first, so the handle already reads as inactive inside the completion
            // callback.
            state->killed = true;
            if (state->onComplete) state->onComplete();
        }
    }
    std::erase_if(tweens_, [](const auto& s) { return s->killed; });
}

}  // namespace engine
