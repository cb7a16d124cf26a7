#pragma once
// A visible widget: a colour, a tint its selectable sets (pressed, disabled), and whether
// it catches pointers (raycast target). Drawn by the UiSystem in hierarchy order, each
// later sibling over the earlier ones; Draw runs in the UiSystem's Present, windowed only.
#include "engine/core/Component.h"
#include "engine/ui/UiRect.h"

struct ImDrawList;

namespace engine {

class RectTransform;

class Graphic : public Component {
public:
    Vec4 Color() const { return color_; }
    void SetColor(Vec4 color) { color_ = color; }
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool on) { raycastTarget_ = on; }
    Vec4 Tint() const { return tint_; }
    void SetTint(Vec4 tint) { tint_ = tint; }

    // Null when the object has none (then the graphic is neither drawn nor hit).
    RectTransform* Rect() const;

    // What a draw needs beside the widget: its rectangle in pixels, the opacity of its
    // groups and the screen pixels per canvas unit.
    struct DrawContext {
        ImDrawList& list;
        UiRect rect;
        float alpha;
        float pixelsPerUnit;
    };
    virtual void Draw(const DrawContext& context) const = 0;

protected:
    // Colour times tint times the groups' opacity, packed for ImGui.
    unsigned PackedColor(float alpha) const { return Packed(color_, alpha); }
    // Any colour of the widget (a shadow, a border) under the same tint and opacity.
    unsigned Packed(Vec4 color, float alpha) const;

private:
    Vec4 color_{1.f};
    Vec4 tint_{1.f};
    bool raycastTarget_ = true;
};

}  // namespace engine
