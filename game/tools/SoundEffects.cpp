/*
 * Turns an effect name into clips by way of a table held for the whole process and filled from the
 * content folder's JSON on first use. Each lookup ends in `Variants`, which reads the table again
 * when the content root has changed; `Variant` picks one clip from its list, and `AddSource` puts
 * that clip on a new source.
 */
#include "game/tools/SoundEffects.h"

#include <map>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "game/tools/Assets.h"

namespace {

using Table = std::map<std::string, std::vector<SoundEffects::Clip>>;

Table ReadTable(const std::string& path) {
    const auto text = engine::Files::ReadText(path);
    if (!text) return {};
    // With exceptions off, broken JSON gives a discarded value, which is no object and so fails
    // the check below.
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("Effects") ||
        !document["Effects"].is_object()) {
        engine::Log::Error(path, ": not a sound-effects file (no \"Effects\" table)");
        return {};
    }
    Table table;
    for (const auto& [name, clips] : document["Effects"].items()) {
        // Made before its clips are read, so a listed effect whose clips all fail stays as an
        // empty list and is not taken for an unknown name.
        auto& variants = table[name];
        for (const auto& reference : clips.is_array() ? clips : nlohmann::json::array({clips}))
            if (!reference.is_string())
                engine::Log::Error(path, ": the effect ", name, " names a clip that is no text");
            else if (auto clip = Assets::Sound(reference.get<std::string>()))
                variants.push_back(std::move(clip));
    }
    return table;
}

}  // namespace

// The reference points into the static table. Adding names leaves it valid, as map nodes do not
// move, but it must not be kept across a change of content root, which replaces the table.
const std::vector<SoundEffects::Clip>& SoundEffects::Variants(const std::string& name) {
    static std::string root;
    static Table table;
    if (root != engine::Resources::ContentRoot()) {
        // Set before reading, so a file that fails is not read again on every call.
        root = engine::Resources::ContentRoot();
        table = ReadTable(root + "/SoundEffects.json");
    }
    const auto it = table.find(name);
    if (it != table.end()) return it->second;
    engine::Log::Error("sound table: no effect named ", name);
    return table[name];  // remembered empty, so it is logged once
}

SoundEffects::Clip SoundEffects::Variant(const std::string& name, int index) {
    const auto& variants = Variants(name);
    if (variants.empty()) return nullptr;
    const int count = static_cast<int>(variants.size());
    // The second remainder brings negative indices into range: with 3 variants, -1 gives 2 and 4
    // gives 1.
    return variants[static_cast<size_t>((index % count + count) % count)];
}

engine::AudioSource* SoundEffects::AddSource(engine::GameObject& object, const std::string& name,
                                             float near, float far) {
    auto* source = object.AddComponent<engine::AudioSource>();
    source->SetClip(Variant(name));
    source->SetSpatialBlend(1.f);
    source->SetMinDistance(near);
    source->SetMaxDistance(far);
    return source;
}
