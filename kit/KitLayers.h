#pragma once
// Physics and render layers the kit keeps for itself.
namespace kit::layers {
// The first-person arms and weapon: drawn only by the depth camera, never by the world's.
inline constexpr int kViewModel = 30;
// Spent casings: they bounce on the world, bullets fly through them.
inline constexpr int kCasings = 29;
}  // namespace kit::layers
