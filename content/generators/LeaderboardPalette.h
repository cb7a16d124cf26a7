#pragma once
// Picks nickname colours that read on the dark HUD and stay apart for colour-blind players too.
#include <vector>

#include "content/generators/Canvas.h"

namespace content {

class LeaderboardPalette {
public:
    // Darkest allowed colour: at least 4.5:1 contrast against black (WCAG relative luminance).
    static constexpr float kMinLuminance = 0.175f;

    // `count` colours, each as far as possible (worst-case ΔE over all kinds of sight) from
    // the others and from every colour in `avoid` (the player's own colour). Deterministic.
    static std::vector<Rgba> Generate(int count, const std::vector<Rgba>& avoid);

private:
    static std::vector<Rgba> Candidates();
};

}  // namespace content
