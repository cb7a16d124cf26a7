#pragma once
// Pictures and sounds of the content folder by their configuration reference
// ("Sprites/Nextbots/Nextbot_07"), each read once and shared.
#include <memory>
#include <string>

namespace engine {
class Texture;
class AudioClip;
}  // namespace engine

struct Assets {
    // Null (logged once) when the reference is empty or the file is missing.
    static std::shared_ptr<const engine::Texture> Picture(const std::string& reference);
    static std::shared_ptr<const engine::AudioClip> Sound(const std::string& reference);
};
