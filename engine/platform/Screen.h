#pragma once
// Screen settings: the drawable size in pixels, the frame rate to aim for and the allowed
// orientations. Valid from start-up (1280 x 720 in headless runs too); the window keeps the
// size current on every resize.
#include <string>

namespace engine {

struct ScreenInsets {
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;
};

class Screen {
public:
    static constexpr int kDefaultWidth = 1280;
    static constexpr int kDefaultHeight = 720;
    static constexpr int kBatteryFrameRate = 30;

    // The game is played sideways: both landscape sides, or one of them.
    enum class Orientation { Landscape, LandscapeLeft, LandscapeRight };

    static int Width() { return width_; }
    static int Height() { return height_; }
    // Called by the window whenever the drawable size changes.
    static void SetSize(int width, int height);

    // Pixels per inch of the display; 160 (one pixel per density-independent point) when the
    // system does not say, and in headless runs.
    static constexpr float kReferenceDpi = 160.f;
    static float Dpi() { return dpi_; }
    static void SetDpi(float dpi) { dpi_ = dpi > 0.f ? dpi : kReferenceDpi; }
    // Screen pixels to density-independent points (1/160 inch).
    static float ToPoints(float pixels) { return pixels * kReferenceDpi / dpi_; }

    // The mouse is held by the game: hidden, reporting motion only (a match's look).
    static bool CursorCaptured() { return cursorCaptured_; }
    static void SetCursorCaptured(bool captured) { cursorCaptured_ = captured; }

    // Frames per second the loop aims for; battery mode caps it at 30.
    static int TargetFrameRate();
    static void SetTargetFrameRate(int framesPerSecond);
    static bool BatteryMode() { return battery_; }
    static void SetBatteryMode(bool on) { battery_ = on; }

    // The edges of the screen hidden by notches, rounded corners or gesture bars, in pixels;
    // interactive widgets stay inside them. Zero where the platform reports none.
    using Insets = ScreenInsets;
    static Insets SafeInsets() { return safeInsets_; }
    static void SetSafeInsets(Insets insets);

    static Orientation GetOrientation() { return orientation_; }
    // Read when the window opens; mobile systems do not rotate an open window on request.
    static void SetOrientation(Orientation orientation) { orientation_ = orientation; }
    // The value of SDL_HINT_ORIENTATIONS for the orientation setting.
    static std::string OrientationHint();

    // Back to start-up values (tests).
    static void Reset();

private:
    static inline int width_ = kDefaultWidth;
    static inline int height_ = kDefaultHeight;
    static inline int frameRate_ = 60;
    static inline float dpi_ = kReferenceDpi;
    static inline bool cursorCaptured_ = false;
    static inline bool battery_ = false;
    static inline Orientation orientation_ = Orientation::Landscape;
    static inline Insets safeInsets_;
};

}  // namespace engine
