#pragma once
// The animator controllers of the first-person arms and of a weapon, timed from the weapon's
// tuning. The arms' states raise the animation events the character acts on (casing out,
// magazine out and in, rounds in, an action ended), which the animation-event relay forwards.
#include <memory>

#include "engine/anim/AnimatorController.h"

namespace kit {

struct WeaponTuning;

// Layer names of the arms controller, in layer order.
inline constexpr const char* kLayerBase = "Layer Base";
inline constexpr const char* kLayerOverlay = "Layer Overlay";
inline constexpr const char* kLayerHolster = "Layer Holster";
inline constexpr const char* kLayerActions = "Layer Actions";
inline constexpr const char* kLayerActionsArmLeft = "Layer Actions Arm Left";
inline constexpr const char* kLayerActionsArmRight = "Layer Actions Arm Right";

std::shared_ptr<const engine::AnimatorController> BuildArmsController(const WeaponTuning& tuning);
std::shared_ptr<const engine::AnimatorController> BuildWeaponController(const WeaponTuning& tuning);

}  // namespace kit
