/*
 * Turns a reference into a path below the content root, loads the file and shares the result;
 * pictures and sounds use the same caching helper.
 */
#include "game/tools/Assets.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/prefs/Files.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"

namespace {

template <class T, class Load>
std::shared_ptr<const T> Cached(const std::string& reference, const char* extension, Load load) {
    // Textures and clips have separate maps, so the same reference can name one of each. Entries
    // are not removed and keep their assets loaded.
    static std::map<std::string, std::shared_ptr<const T>> cache;
    if (reference.empty()) return nullptr;
    const auto it = cache.find(reference);
    if (it != cache.end()) return it->second;
    const std::string path = engine::Resources::ContentRoot() + "/" + reference + extension;
    std::shared_ptr<const T> asset = load(path);  // logs a missing file itself
    // A null result is stored too, so a missing file is tried only once.
    cache[reference] = asset;
    return asset;
}

}  // namespace

std::shared_ptr<const engine::Texture> Assets::Picture(const std::string& reference) {
    return Cached<engine::Texture>(
        reference, ".png", [](const std::string& p) { return engine::Texture::FromFile(p); });
}

std::shared_ptr<const engine::AudioClip> Assets::Sound(const std::string& reference) {
    return Cached<engine::AudioClip>(
        reference, ".wav", [](const std::string& p) { return engine::AudioClip::FromWav(p); });
}
