#pragma once
// Physics layers the game's parts agree on.
namespace Layers {
inline constexpr int kDefault = 0;
// The user's first-person hands and weapons, drawn by their own camera over the world.
inline constexpr int kFirstPerson = 8;
// The nextbots' touch and damage colliders.
inline constexpr int kNextbot = 19;
// Volumes that make a spot unusable for loot.
inline constexpr int kNoLoot = 21;
}  // namespace Layers
