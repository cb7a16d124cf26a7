#pragma once
// Arranges the match controls under its object as a HudLayout says. It remembers each control's
// rectangle as the layout file built it, then moves and scales the movable controls, mirrors
// the whole set for left-handed play (the stick's area and the look area trade sides) and
// fades it to the chosen opacity. Used by the game window's HUD and by the layout editor's
// preview of it, so both show the same arrangement.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/RectTransform.h"

struct HudLayout;

class HudArranger : public engine::Component {
public:
    // Takes the controls' current rectangles as their defaults: the direct children of this
    // object and of its full-size panels.
    void Remember();
    void Apply(const HudLayout& layout);
    // The control whose placement `name` takes: the short jump and the get-off button sit
    // where the jetpack button sits.
    static std::string Leader(const std::string& name);
    // A control's anchored position that puts its centre on `canvasPoint`.
    static engine::Vec2 AnchoredPositionAt(const engine::RectTransform& rect,
                                           engine::Vec2 canvasPoint);

private:
    struct Default {
        engine::Ref<engine::RectTransform> rect;
        engine::Vec2 anchorMin, anchorMax, pivot, position;
    };
    void RememberUnder(engine::GameObject& parent);

    std::vector<Default> _defaults;
};
