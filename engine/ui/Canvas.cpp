#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/platform/Screen.h"

namespace engine {

float Canvas::ScaleFactor() const {
    const float byWidth = std::log2(static_cast<float>(Screen::Width()) / reference_.x);
    const float byHeight = std::log2(static_cast<float>(Screen::Height()) / reference_.y);
    return std::exp2(byWidth + (byHeight - byWidth) * match_);
}

UiRect Canvas::Rect() const {
    const Vec2 screen(static_cast<float>(Screen::Width()), static_cast<float>(Screen::Height()));
    return {Vec2(0.f), screen / ScaleFactor()};
}

Vec2 Canvas::ToScreen(Vec2 canvasPoint) const {
    const float scale = ScaleFactor();
    return {canvasPoint.x * scale, static_cast<float>(Screen::Height()) - canvasPoint.y * scale};
}

Vec2 Canvas::ToCanvas(Vec2 screenPoint) const {
    const float scale = ScaleFactor();
    return {screenPoint.x / scale, (static_cast<float>(Screen::Height()) - screenPoint.y) / scale};
}

}  // namespace engine
