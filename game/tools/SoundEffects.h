#pragma once
// The named effects of the content's sound table ("Effects" in SoundEffects.json): a name stands
// for one clip or a list of variants. The table is read once per content folder.
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
}  // namespace engine

struct SoundEffects {
    using Clip = std::shared_ptr<const engine::AudioClip>;

    // Every variant that loaded; empty when the table does not name the effect (logged once).
    static const std::vector<Clip>& Variants(const std::string& name);
    // Variant `index` round the list (no draw from the game's random numbers, so sounds leave
    // a seeded run's course as it was); null when there is none.
    static Clip Variant(const std::string& name, int index = 0);
    // A 3D source on `object` with the effect as its clip, heard fully within `near` metres
    // and not past `far`.
    static engine::AudioSource* AddSource(engine::GameObject& object, const std::string& name,
                                          float near, float far);
};
