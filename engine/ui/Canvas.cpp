/*
 * Tracks enabled canvases and converts between canvas units and screen pixels. Enabling and
 * disabling maintain a static list that Live filters by scene and sorts, while the conversions
 * recompute ScaleFactor on each call and so follow a resize at once.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/platform/Screen.h"

namespace engine {

namespace {

// Sibling indices from the root down: ordering these orders objects as the hierarchy does.
std::vector<int> HierarchyKey(const GameObject& object) {
    std::vector<int> key;
    for (const GameObject* o = &object; o; o = o->Parent()) key.push_back(o->SiblingIndex());
    std::reverse(key.begin(), key.end());
    return key;
}

}  // namespace

Canvas::~Canvas() {
    // Does nothing if OnDisable already removed it; otherwise keeps a dangling pointer out of the
    // list.
    std::erase(live_, this);
}

void Canvas::OnEnable() {
    live_.push_back(this);
}

void Canvas::OnDisable() {
    std::erase(live_, this);
}

std::vector<Canvas*> Canvas::Live(const Scene& scene) {
    std::vector<std::pair<std::vector<int>, Canvas*>> keyed;
    for (Canvas* c : live_)
        if (&c->GetScene() == &scene) keyed.emplace_back(HierarchyKey(c->GetGameObject()), c);
    // Keys compare lexicographically, so a parent precedes its descendants: {0}, {0, 2}, {1}.
    std::sort(keyed.begin(), keyed.end());
    std::vector<Canvas*> out;
    for (const auto& [key, c] : keyed) out.push_back(c);
    return out;
}

float Canvas::ScaleFactor() const {
    const float byWidth = std::log2(static_cast<float>(Screen::Width()) / reference_.x);
    const float byHeight = std::log2(static_cast<float>(Screen::Height()) / reference_.y);
    // On a 3840 x 1080 screen with the default reference, the logs are 1 and 0; a match of 0.5
    // gives 2^0.5, about 1.41.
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
