#pragma once
// Keeps the nicknames over the world clear of the HUD: a participant's nameplate whose line would
// fall on a visible part of the HUD (a button, a counter, an arrow) is left out of the picture
// for that frame, so a name never reads as part of a control. Idle where nothing is drawn.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/UiRect.h"

namespace engine {
class GameObject;
class TextLabel;
}  // namespace engine

class NameplateGuard : public engine::Component {
public:
    // Where a nameplate's line of `characters` falls on a `screen`-pixel picture (top-left
    // origin): it stands on the label's point, `heightShare` of the picture tall, each
    // character about 0.6 of that wide. Nullopt behind the camera.
    static std::optional<engine::UiRect> LineRect(const engine::Mat4& viewProjection,
                                                  engine::Vec2 screen, engine::Vec3 point,
                                                  float heightShare, int characters);
    // Nameplates kept out this frame.
    int Hidden() const { return static_cast<int>(hidden_.size()); }

protected:
    // After the cameras have moved; before the frame is drawn.
    void LateUpdate() override;

private:
    // The HUD's visible widgets in screen pixels, leaving out the ones that fill the screen.
    static std::vector<engine::UiRect> KeepOut(const engine::GameObject& hud);
    void ShowAgain();

    std::vector<engine::Ref<engine::TextLabel>> hidden_;
};
