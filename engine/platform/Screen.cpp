/*
 * Keeps the values stored in Screen's static fields in range: a size of at least 1 x 1, a rate of
 * at least 1 and insets of zero or more.
 */
#include "engine/platform/Screen.h"

#include <algorithm>

namespace engine {

void Screen::SetSize(int width, int height) {
    width_ = std::max(1, width);
    height_ = std::max(1, height);
}

int Screen::TargetFrameRate() {
    // The chosen rate outlives battery mode: 60 reads as 30 while it is on and as 60 again
    // afterwards, and 20 stays 20 throughout.
    return battery_ ? std::min(frameRate_, kBatteryFrameRate) : frameRate_;
}

void Screen::SetTargetFrameRate(int framesPerSecond) {
    frameRate_ = std::max(1, framesPerSecond);
}

void Screen::SetSafeInsets(Insets insets) {
    safeInsets_ = {std::max(0, insets.left), std::max(0, insets.top), std::max(0, insets.right),
                   std::max(0, insets.bottom)};
}

std::string Screen::OrientationHint() {
    switch (orientation_) {
        case Orientation::LandscapeLeft:
            return "LandscapeLeft";
        case Orientation::LandscapeRight:
            return "LandscapeRight";
        default:
            return "LandscapeLeft LandscapeRight";
    }
}

void Screen::Reset() {
    width_ = kDefaultWidth;
    height_ = kDefaultHeight;
    frameRate_ = 60;
    battery_ = false;
    dpi_ = kReferenceDpi;
    cursorCaptured_ = false;
    orientation_ = Orientation::Landscape;
    safeInsets_ = {};
}

}  // namespace engine
