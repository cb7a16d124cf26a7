#pragma once
// A burst of confetti over the whole screen: paper bits thrown up from the bottom edge that
// flutter down under gravity and fade. Cosmetic, so it draws on its own generator and leaves
// the game's seeded one alone.
#include <random>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
}

class ConfettiEffect : public engine::Component {
public:
    static constexpr int kPieces = 90;
    static constexpr float kSeconds = 2.6f;

    // Starts a new burst, the pieces of an old one thrown again.
    void Play();
    bool Playing() const { return _elapsed < kSeconds; }

protected:
    void Update() override;

private:
    struct Piece {
        engine::Ref<engine::Image> image;
        engine::Vec2 position{0.f};
        engine::Vec2 velocity{0.f};
        float phase = 0.f;
        float spin = 0.f;
        engine::Vec2 size{0.f};
    };
    void Place(Piece& piece) const;

    std::vector<Piece> _pieces;
    std::minstd_rand _random{20261225u};
    float _elapsed = kSeconds;
};
