#pragma once
// Physics layers the game's parts agree on.
namespace Layers {
inline constexpr int kDefault = 0;
// The nextbots' touch and damage colliders.
inline constexpr int kNextbot = 19;
// Volumes that make a spot unusable for loot.
inline constexpr int kNoLoot = 21;
}  // namespace Layers
