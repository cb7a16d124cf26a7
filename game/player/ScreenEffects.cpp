/*
 * Writes a tint into the scene renderer's settings, at once or through a tween. The colour is not
 * kept here but read back from the renderer; without a renderer, reads give white and writes do
 * nothing.
 */
#include "game/player/ScreenEffects.h"

#include <glm/common.hpp>

#include "engine/render/Renderer.h"
#include "engine/tween/Tweens.h"

using engine::Vec4;

Vec4 ScreenEffects::CurrentColor() const {
    const auto* renderer = GetScene().GetSystem<engine::Renderer>();
    return renderer ? renderer->Settings().colourFilter : Vec4(1.f);
}

void ScreenEffects::SetColor(Vec4 color) {
    if (auto* renderer = GetScene().GetSystem<engine::Renderer>())
        renderer->Settings().colourFilter = color;
}

void ScreenEffects::ShowWeaponEffect(Effects effect, float time) {
    Vec4 target;
    switch (effect) {
        case Effects::Normal:
            target = Vec4(1.f);
            break;
        case Effects::Death:
            target = Vec4(1.f, 0.f, 0.f, 1.f);
            break;
        default:
            return;
    }
    // A fade still running would go on writing its own colours over the new one. The kill goes by
    // game object, so other tweens tied to this object end too.
    GetScene().GetTweens().KillAll(&GetGameObject());
    if (time <= 0.f) {
        SetColor(target);
        return;
    }
    // Starting from the colour now lets a fade that was cut short turn round without a jump.
    const Vec4 from = CurrentColor();
    GetScene().GetTweens().Float(&GetGameObject(), 0.f, 1.f, time, [this, from, target](float t) {
        SetColor(glm::mix(from, target, t));
    });
}
