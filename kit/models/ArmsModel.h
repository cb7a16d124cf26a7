#pragma once
// The first-person arms: gloved hands and sleeved forearms. The hands are placed by the arms'
// pose each frame, and PlaceForearm runs each forearm from its elbow to its wrist.
#include "engine/core/GameObject.h"

namespace kit {

struct ArmsModel {
    engine::GameObject* handRight = nullptr;
    engine::GameObject* handLeft = nullptr;
    engine::GameObject* forearmRight = nullptr;
    engine::GameObject* forearmLeft = nullptr;
};

ArmsModel BuildArmsModel(engine::GameObject& parent, engine::Vec4 sleeve, engine::Vec4 glove);
// Points the forearm (built along +Z, one metre long) from `elbow` to `wrist`, in its
// parent's space.
void PlaceForearm(engine::GameObject& forearm, engine::Vec3 elbow, engine::Vec3 wrist);

}  // namespace kit
