#pragma once
// The editor of the match controls' arrangement, opened from the settings window. It shows
// the controls as the match does, over a dimmed screen: a finger drags any of them to a new
// place, a tap picks one and the size slider scales it; the opacity slider fades the whole
// set, "Swap sides" mirrors it for left-handed play, and Reset returns to the default layout.
// Done keeps the arrangement in the preferences store and applies it to the match HUD.
// Built from the layout "UI/HudLayoutWindow" with the controls of "UI/GameControls".
#include <string>

#include "engine/core/Ref.h"
#include "game/ui/WindowCore.h"
#include "game/ui/match/HudLayout.h"

namespace engine {
class Image;
class Slider;
}  // namespace engine
class HudArranger;

class HudLayoutWindow : public WindowCore {
public:
    // The interface's editor; null before it is built.
    static HudLayoutWindow* Find();

    // Shows the window over every other one, with the stored arrangement.
    void Show() override;
    // Keeps the arrangement, applies it to the match HUD and hides, back to the settings when
    // they were open.
    void Done();
    // Back keeps the edit as Done does: the editor has no cancel, and what a finger moved is
    // not thrown away by a key that closes every other window.
    void Back() override { Done(); }
    void Reset();
    // Mirrors the set: stick on the right, actions on the left, or back.
    void SwapSides();

    // Moves `control` by `dp` (screen directions, as the finger moves) and picks it.
    void Drag(const std::string& control, engine::Vec2 dp);
    void Select(const std::string& control);
    const std::string& Selected() const { return _selected; }
    const HudLayout& Edited() const { return _edited; }

protected:
    void Awake() override;

private:
    void Redraw();

    HudLayout _edited;
    std::string _selected;
    bool _reopenSettings = false;
    engine::Ref<HudArranger> _arranger;
    engine::Ref<engine::Slider> _opacity;
    engine::Ref<engine::Slider> _size;
};
