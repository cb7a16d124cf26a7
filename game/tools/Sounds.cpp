/*
 * Loads typed sound presets from the content's JSON and plays a random clip of a type as a
 * one-shot. `Create` builds the object, its source and the presets; `Awake` then indexes the
 * presets by type, and `PlaySound` reads only that index, so it is silent until `Awake` has run. A
 * type without clips is passed over quietly at play time, while malformed presets are logged at
 * load time.
 */
#include "game/tools/Sounds.h"

#include <optional>

#include <nlohmann/json.hpp>

#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/prefs/Files.h"
#include "engine/resources/Resources.h"
#include "game/tools/Assets.h"

namespace {

std::optional<Sounds::SoundPreseet> ReadPreset(const nlohmann::json& entry,
                                               const std::string& path) {
    // The object test has to come first, as `value` throws on any other kind of JSON; the string
    // test does the same for `get`.
    const auto type = entry.is_object() && entry.value("Type", nlohmann::json()).is_string()
                          ? EnumFromName<Sounds::SoundType>(entry["Type"].get<std::string>())
                          : std::nullopt;
    if (!type || !entry.contains("Clips") || !entry["Clips"].is_array()) {
        engine::Log::Error(path, ": sound preset ", entry.dump(),
                           " needs a known Type and a Clips list");
        return std::nullopt;
    }
    Sounds::SoundPreseet preset{*type, {}};
    for (const auto& reference : entry["Clips"])
        if (reference.is_string())
            if (auto clip = Assets::Sound(reference.get<std::string>()))
                preset.Clips.push_back(clip);
    // The list may be empty here, as references that are no text or do not load are dropped. Such
    // a preset still claims its type in `Awake`, ahead of a later one of the same type.
    return preset;
}

}  // namespace

std::vector<Sounds::SoundPreseet> Sounds::ReadPresets(const std::string& path) {
    const auto text = engine::Files::ReadText(path);
    if (!text) return {};
    const auto document = nlohmann::json::parse(*text, nullptr, false);
    if (!document.is_object() || !document.contains("_sounds") || !document["_sounds"].is_array()) {
        engine::Log::Error(path, ": not a sound-effects file (no \"_sounds\" list)");
        return {};
    }
    std::vector<SoundPreseet> presets;
    for (const auto& entry : document["_sounds"])
        if (auto preset = ReadPreset(entry, path)) presets.push_back(std::move(*preset));
    return presets;
}

Sounds* Sounds::Create(engine::GameObject& parent) {
    engine::GameObject* object = parent.GetScene().CreateObject("Sounds", &parent);
    // Added before the Sounds component, whose `Awake` looks for a source on this object.
    object->AddComponent<engine::AudioSource>();
    return object->AddComponent<Sounds>(
        ReadPresets(engine::Resources::ContentRoot() + "/SoundEffects.json"));
}

void Sounds::Awake() {
    _mainSource = GetComponent<engine::AudioSource>();
    // The first preset of a type wins, as a type has one list of variants.
    for (const auto& preset : _sounds) _soundsList.try_emplace(preset.Type, preset.Clips);
}

void Sounds::PlaySound(SoundType type, float volume) {
    if (!_mainSource) _mainSource = GetComponent<engine::AudioSource>();
    if (_mainSource) PlaySound(type, volume, *_mainSource);
}

void Sounds::PlaySound(SoundType type, float volume, engine::AudioSource& source) {
    const auto it = _soundsList.find(type);
    // Leaves before the draw, so a type with nothing to play does not advance the random numbers.
    if (it == _soundsList.end() || it->second.empty()) return;
    const auto& clips = it->second;
    // The upper bound is the clip count and relies on `Range` leaving it out: 3 clips need an
    // index of 0 to 2.
    source.PlayOneShot(
        clips[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(clips.size())))],
        volume);
}
