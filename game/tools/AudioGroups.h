#pragma once
// The volume groups the game's sounds are mixed in (engine::AudioSystem::SetGroupVolume): the
// nextbots' loud loops apart from everything else, so a player can turn them down alone.
namespace AudioGroups {
inline constexpr int kEffects = 0;
inline constexpr int kNextbotLoops = 1;
}  // namespace AudioGroups
