#pragma once
// The frame clock. The scene advances it once per frame; everything reads it.

namespace engine {

class Time {
public:
    static constexpr float kFixedDeltaTime = 0.02f;

    // Scaled seconds of the current frame.
    static float DeltaTime() { return delta_; }
    // Unscaled seconds of the current frame.
    static float UnscaledDeltaTime() { return unscaledDelta_; }
    // Scaled seconds since start-up, at the start of this frame.
    static float Now() { return time_; }
    // Unscaled seconds since start-up (the headless runner's fixed step keeps it reproducible).
    static float RealtimeSinceStartup() { return realtime_; }
    static float FixedDeltaTime() { return kFixedDeltaTime; }
    // Frames begun since start-up.
    static long FrameCount() { return frame_; }
    static float TimeScale() { return scale_; }
    static void SetTimeScale(float scale) { scale_ = scale < 0.f ? 0.f : scale; }

    // Starts a new frame of `unscaledSeconds`.
    static void BeginFrame(float unscaledSeconds);
    // Back to start-up: time zero, frame zero, scale one.
    static void Reset();

private:
    static inline float delta_ = 0.f;
    static inline float unscaledDelta_ = 0.f;
    static inline float time_ = 0.f;
    static inline float realtime_ = 0.f;
    static inline float scale_ = 1.f;
    static inline long frame_ = 0;
};

}  // namespace engine
