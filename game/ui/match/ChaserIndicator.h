#pragma once
// Arrows at the screen's edge towards nextbots that are chasing the user and out of view: a
// disc in the nextbot's leaderboard colour on the edge, its arrow pointing the way to turn.
// Only while the user plays a living human and the setting is on (Saves::ChaserIndicator).
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class GameObject;
class Text;
class Image;
}  // namespace engine

class ChaserIndicator : public engine::Component {
public:
    // Where on screen, in -1..1 from the centre (y up), the arrow to a point stands; nullopt
    // when the point is in view. `inset` keeps the arrow that far inside the edge (0..1).
    static std::optional<engine::Vec2> EdgePoint(const engine::Mat4& viewProjection,
                                                 engine::Vec3 point, float inset);
    // Arrows shown this frame.
    int Shown() const { return shown_; }

protected:
    // After the cameras have moved for the frame.
    void LateUpdate() override;

private:
    struct Marker {
        engine::Ref<engine::GameObject> object;
        engine::Ref<engine::Image> disc;
        engine::Ref<engine::Text> arrow;
    };
    Marker& MarkerAt(std::size_t index);
    void Show(std::size_t index, engine::Vec2 edge, engine::Vec4 colour);

    std::vector<Marker> markers_;
    int shown_ = 0;
};
