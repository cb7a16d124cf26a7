#include "content/generators/LeaderboardPalette.h"

#include <algorithm>
#include <limits>

#include "content/generators/ColourVision.h"
#include "content/generators/Hsv.h"

namespace content {

std::vector<Rgba> LeaderboardPalette::Candidates() {
    std::vector<Rgba> candidates;
    for (int h = 0; h < 72; ++h) {
        for (float s : {0.35f, 0.6f, 0.85f, 1.f}) {
            for (float v : {0.7f, 0.85f, 1.f}) {
                const Rgba c = Hsv(static_cast<float>(h) / 72.f, s, v);
                if (ColourVision::Luminance(c) >= kMinLuminance) candidates.push_back(c);
            }
        }
    }
    return candidates;
}

std::vector<Rgba> LeaderboardPalette::Generate(int count, const std::vector<Rgba>& avoid) {
    std::vector<Rgba> candidates = Candidates();
    // Nearest chosen-or-avoided colour for each candidate, refreshed as colours are chosen.
    std::vector<float> nearest(candidates.size(), std::numeric_limits<float>::max());
    auto take = [&](Rgba chosen) {
        for (size_t i = 0; i < candidates.size(); ++i) {
            nearest[i] = std::min(nearest[i], ColourVision::WorstDistance(candidates[i], chosen));
        }
    };
    for (Rgba c : avoid) take(c);
    std::vector<Rgba> palette;
    while (static_cast<int>(palette.size()) < count && !candidates.empty()) {
        // Greedy farthest point: the candidate that is hardest to confuse with anything chosen so far.
        const size_t best = static_cast<size_t>(std::max_element(nearest.begin(), nearest.end()) - nearest.begin());
        palette.push_back(candidates[best]);
        take(candidates[best]);
    }
    return palette;
}

}  // namespace content
