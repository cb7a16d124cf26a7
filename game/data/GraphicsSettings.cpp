/*
 * Reads and writes the two graphics preferences and turns a quality preset into the numbers the
 * renderer works with, replacing unknown stored values on the way.
 */
#include "game/data/GraphicsSettings.h"

#include "engine/prefs/Prefs.h"

namespace GraphicsSettings {

int FrameCap() {
    return engine::Prefs::GetInt(kFrameCapKey, 60) == 30 ? 30 : 60;
}

void SetFrameCap(int framesPerSecond) {
    engine::Prefs::SetInt(kFrameCapKey, framesPerSecond == 30 ? 30 : 60);
}

Quality GetQuality() {
    const int saved = engine::Prefs::GetInt(kQualityKey, static_cast<int>(Quality::Medium));
    // Checked before the cast; a fourth preset needs this bound raised, or it would read back as
    // Medium.
    return saved >= 0 && saved <= 2 ? static_cast<Quality>(saved) : Quality::Medium;
}

void SetQuality(Quality quality) {
    engine::Prefs::SetInt(kQualityKey, static_cast<int>(quality));
}

std::string_view NameOf(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return "Low";
        case Quality::High:
            return "High";
        case Quality::Medium:
            break;
    }
    return "Medium";
}

engine::RenderQuality RenderQualityOf(Quality quality) {
    switch (quality) {
        case Quality::Low:
            return {0.7f, 120.f, 3, 0, 40.f, false};
        case Quality::High:
            return {1.f, 1000.f, 1, 1024};
        case Quality::Medium:
            // Medium leaves the switch, so a value outside the enumeration also gets its numbers.
            break;
    }
    return {1.f, 250.f, 2, 0, 40.f, false};
}

}  // namespace GraphicsSettings
