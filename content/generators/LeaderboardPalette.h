#pragma once
// Picks nickname colours that read on the dark HUD and stay apart for colour-blind players too.
#include <array>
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
    // A colour with its L*a*b* as seen with normal sight and each deficiency, computed once.
    struct Seen {
        Rgba colour;
        std::array<engine::Vec3, 4> lab;
    };

    static Seen See(Rgba colour);
    static float Distance(const Seen& a, const Seen& b);
    static std::vector<Seen> Candidates();
    // Smallest distance from `c` to every entry of `chosen` but `skip`, and to `avoid`.
    static float Nearest(const Seen& c, const std::vector<Seen>& chosen, size_t skip,
                         const std::vector<Seen>& avoid);
};

}  // namespace content
