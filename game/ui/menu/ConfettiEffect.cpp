/*
 * Simulates and draws a burst of paper pieces inside its own rectangle. Play creates the pieces on
 * first use, gives each a random start, speed and colour, and resets the clock. Update then moves
 * and fades them until the time is up, and Place turns a piece's state into its rectangle on
 * screen.
 */
#include "game/ui/menu/ConfettiEffect.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace {

const engine::Vec4 kColours[] = {
    {1.f, 0.8f, 0.25f, 1.f}, {0.26f, 0.86f, 0.42f, 1.f}, {0.42f, 0.75f, 1.f, 1.f},
    {1.f, 0.45f, 0.4f, 1.f}, {0.85f, 0.5f, 1.f, 1.f},    {1.f, 1.f, 1.f, 1.f},
};
constexpr float kGravity = -1400.f;  // canvas units per second squared

}  // namespace

void ConfettiEffect::Play() {
    auto* rect = GetGameObject().GetComponent<engine::RectTransform>();
    if (!rect) return;
    const engine::Vec2 area = rect->Size();
    std::uniform_real_distribution<float> unit(0.f, 1.f);
    // Pieces are created only up to kPieces; a later burst finds them all there and throws them
    // again.
    while (_pieces.size() < kPieces) {
        engine::GameObject* object = GetScene().CreateObject("ConfettiPiece", &GetGameObject());
        object->AddComponent<engine::RectTransform>();
        auto* image = object->AddComponent<engine::Image>();
        image->SetRaycastTarget(false);
        image->SetCornerRadius(2.f);
        _pieces.push_back({image});
    }
    for (Piece& piece : _pieces) {
        // Picks a corner: in an area 1000 wide, side 0 starts at x 0 to 100 and side 1 at 900 to
        // 1000, both 20 below the bottom edge.
        const float side = unit(_random) < 0.5f ? 0.f : 1.f;
        // Thrown up and inwards from both bottom corners.
        piece.position = {area.x * (side * 0.9f + unit(_random) * 0.1f), -20.f};
        const float inwards = (side > 0.5f ? -1.f : 1.f) * (250.f + 650.f * unit(_random));
        piece.velocity = {inwards, 900.f + 700.f * unit(_random)};
        piece.phase = unit(_random) * 6.28f;
        piece.spin = 4.f + 8.f * unit(_random);
        piece.size = {10.f + 10.f * unit(_random), 16.f + 14.f * unit(_random)};
        // The factor 5.99 keeps the index within the six colours even for a draw of 1.0; a draw of
        // 0.5 gives 2.995, so index 2.
        const std::size_t colour = static_cast<std::size_t>(unit(_random) * 5.99f);
        if (engine::Image* image = piece.image.Get()) image->SetColor(kColours[colour]);
    }
    _elapsed = 0.f;
    for (Piece& piece : _pieces) Place(piece);
}

void ConfettiEffect::Update() {
    if (!Playing()) return;
    // Unscaled time keeps the burst moving while the game's time is slowed or paused.
    const float dt = engine::Time::UnscaledDeltaTime();
    _elapsed += dt;
    // Opaque for the first 2 seconds, 0.5 at 2.3 s and 0 from 2.6 s on, so the final update leaves
    // the pieces invisible.
    const float fade = std::clamp((kSeconds - _elapsed) / 0.6f, 0.f, 1.f);
    for (Piece& piece : _pieces) {
        // Gravity pulls the speed down to a steady fall of 260 units per second at most.
        piece.velocity.y = std::max(piece.velocity.y + kGravity * dt, -260.f);
        // Exponential drag gives the same slowdown at any frame rate; about 30% of the sideways
        // speed is left after one second.
        piece.velocity.x *= std::exp(-1.2f * dt);
        piece.position += piece.velocity * dt;
        piece.phase += piece.spin * dt;
        if (engine::Image* image = piece.image.Get()) {
            engine::Vec4 colour = image->Color();
            colour.a = fade;
            image->SetColor(colour);
        }
        Place(piece);
    }
}

void ConfettiEffect::Place(Piece& piece) const {
    engine::Image* image = piece.image.Get();
    if (!image) return;
    engine::RectTransform& rect = *image->Rect();
    rect.SetAnchors({0.f, 0.f}, {0.f, 0.f});
    // The flutter: a paper bit turning shows its edge, then its face.
    const float width = piece.size.x * (0.25f + 0.75f * std::abs(std::cos(piece.phase)));
    rect.SetSizeDelta({width, piece.size.y});
    // The sway is added only to the drawn position, so it never builds up in the simulated one.
    rect.SetAnchoredPosition(piece.position + engine::Vec2(12.f * std::sin(piece.phase), 0.f));
}
