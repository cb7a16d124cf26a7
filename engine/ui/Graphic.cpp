/*
 * Finds a widget's rectangle and packs its tinted colour for ImGui, clamping the channels before
 * the groups' opacity is applied.
 */
#include "engine/ui/Graphic.h"

#include <imgui.h>

#include "engine/ui/RectTransform.h"

namespace engine {

RectTransform* Graphic::Rect() const {
    return GetComponent<RectTransform>();
}

unsigned Graphic::Packed(Vec4 color, float alpha) const {
    const Vec4 c = glm::clamp(color * tint_, Vec4(0.f), Vec4(1.f));
    return ImGui::ColorConvertFloat4ToU32(ImVec4(c.r, c.g, c.b, c.a * alpha));
}

}  // namespace engine
