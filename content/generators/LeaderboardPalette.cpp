/*
 * Searches a fixed grid of HSV colours for a set whose members lie far apart for every kind of
 * sight. See turns each colour into its four Lab views once, and Distance and Nearest then work on
 * those alone. Generate picks greedily and then refines; no randomness takes part, so equal input
 * gives an equal palette.
 */
#include "content/generators/LeaderboardPalette.h"

#include <algorithm>
#include <limits>

#include "content/generators/ColourVision.h"
#include "content/generators/Hsv.h"

namespace content {

namespace {
constexpr int kRefineRounds = 4;
// No real index reaches this value, so passing it as skip leaves no entry out.
constexpr size_t kNone = std::numeric_limits<size_t>::max();
}  // namespace

LeaderboardPalette::Seen LeaderboardPalette::See(Rgba colour) {
    using Sight = ColourVision::Sight;
    Seen seen{colour, {}};
    const Sight sights[] = {Sight::Normal, Sight::Protanopia, Sight::Deuteranopia,
                            Sight::Tritanopia};
    for (size_t i = 0; i < 4; ++i)
        seen.lab[i] = ColourVision::Lab(ColourVision::Simulate(colour, sights[i]));
    return seen;
}

float LeaderboardPalette::Distance(const Seen& a, const Seen& b) {
    float worst = std::numeric_limits<float>::max();
    // The smallest of the four views counts: two colours are only as distinct as the sight that
    // confuses them most.
    for (size_t i = 0; i < 4; ++i) worst = std::min(worst, glm::distance(a.lab[i], b.lab[i]));
    return worst;
}

std::vector<LeaderboardPalette::Seen> LeaderboardPalette::Candidates() {
    std::vector<Seen> candidates;
    for (int h = 0; h < 120; ++h) {
        for (float s : {0.f, 0.25f, 0.45f, 0.65f, 0.85f, 1.f}) {
            for (float v : {0.55f, 0.7f, 0.85f, 1.f}) {
                const Rgba c = Hsv(static_cast<float>(h) / 120.f, s, v);
                // At most 120 * 6 * 4 = 2880 colours pass; too dark ones are dropped here so that
                // no later step can choose them.
                if (ColourVision::Luminance(c) >= kMinLuminance) candidates.push_back(See(c));
            }
        }
    }
    return candidates;
}

float LeaderboardPalette::Nearest(const Seen& c, const std::vector<Seen>& chosen, size_t skip,
                                  const std::vector<Seen>& avoid) {
    float nearest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < chosen.size(); ++i) {
        if (i != skip) nearest = std::min(nearest, Distance(c, chosen[i]));
    }
    for (const Seen& a : avoid) nearest = std::min(nearest, Distance(c, a));
    return nearest;
}

std::vector<Rgba> LeaderboardPalette::Generate(int count, const std::vector<Rgba>& avoid) {
    const std::vector<Seen> candidates = Candidates();
    std::vector<Seen> avoided;
    for (Rgba c : avoid) avoided.push_back(See(c));
    std::vector<Seen> chosen;
    // Greedy farthest point first: each new colour is the one hardest to confuse with those so far.
    while (static_cast<int>(chosen.size()) < count) {
        // With nothing chosen or avoided, each score is the float maximum and the first candidate
        // wins the tie.
        auto best = std::max_element(
            candidates.begin(), candidates.end(), [&](const Seen& a, const Seen& b) {
                return Nearest(a, chosen, kNone, avoided) < Nearest(b, chosen, kNone, avoided);
            });
        chosen.push_back(*best);
    }
    // Then move each colour, in turn, to the candidate farthest from all the others.
    for (int round = 0; round < kRefineRounds; ++round) {
        for (size_t i = 0; i < chosen.size(); ++i) {
            float current = Nearest(chosen[i], chosen, i, avoided);
            for (const Seen& c : candidates) {
                const float distance = Nearest(c, chosen, i, avoided);
                // The strict comparison means a colour moves only for a real gain, and current
                // rises with it, so the best candidate is kept.
                if (distance > current) {
                    chosen[i] = c;
                    current = distance;
                }
            }
        }
    }
    std::vector<Rgba> palette;
    for (const Seen& s : chosen) palette.push_back(s.colour);
    return palette;
}

}  // namespace content
