#pragma once
// The player's frame cap and quality preset, kept in the preferences under the game's own
// keys (beside the saved values, which have keys of their own). A missing or unknown value
// reads as the default: 60 frames per second, Medium.
#include <string_view>

#include "engine/render/RenderQuality.h"

namespace GraphicsSettings {

enum class Quality { Low = 0, Medium = 1, High = 2 };

inline constexpr std::string_view kFrameCapKey = "nextbots.graphics.frameCap";
inline constexpr std::string_view kQualityKey = "nextbots.graphics.quality";

// 30 or 60.
int FrameCap();
void SetFrameCap(int framesPerSecond);
Quality GetQuality();
void SetQuality(Quality quality);
std::string_view NameOf(Quality quality);

// What each preset spends: Low draws the 3D view at 0.7 of the screen, sees 120 m and every
// third particle; Medium sees 250 m and every second particle; High all of it. Low and Medium
// keep blob shadows under participants; High has the sun cast shadows from a depth map.
// Medium draws at the screen's size: on a software rasteriser scaling a view up costs a whole
// textured pass over the screen, more than the smaller view saves.
engine::RenderQuality RenderQualityOf(Quality quality);

}  // namespace GraphicsSettings
