/*
 * Builds a table from clip name to a function that synthesises the clip. Four passes fill the same
 * map in the constructor, each reading its own section of the configuration or the sound table.
 * Planning makes no samples; the work happens when a caller runs a recipe. The recipes capture
 * indices and names by value, so they do not depend on the JSON documents staying alive.
 */
#include "content/generators/SoundGenerator.h"

#include "engine/core/Log.h"

namespace content {

namespace {
// Sound types whose clips all share one recipe. The notes are semitones from the 440 Hz A, so {0,
// 4, 7, 12, 16} climbs a major chord. The table is built on the first call and the reference stays
// valid afterwards.
const std::map<std::string, SoundGenerator::Recipe>& TypeRecipes() {
    static const std::map<std::string, SoundGenerator::Recipe> recipes{
        {"PlayerDead",
         [] {
             return SoundSynth::Jingle({-5, -9, -14, -21}, 0.22f);
         }},
        {"NewRankHuman",
         [] {
             return SoundSynth::Jingle({0, 4, 7, 12, 16}, 0.12f);
         }},
        {"NewRankNextbot",
         [] {
             return SoundSynth::Jingle({-12, -9, -6, -3, 0}, 0.14f);
         }},
        {"RouletteClick", [] { return SoundSynth::Tick(); }},
        {"RouletteReward",
         [] {
             return SoundSynth::Jingle({0, 7, 12, 7, 12, 19}, 0.1f);
         }},
        {"GoldBarPickUp", [] { return SoundSynth::GoldBar(); }},
    };
    return recipes;
}

// An effect may list variants; each recipe is told which one it makes.
using VariantRecipe = std::function<SoundSynth::Samples(int variant)>;

// All of these take a variant so that they share one signature, but only Footstep uses it.
const std::map<std::string, VariantRecipe>& EffectRecipes() {
    static const std::map<std::string, VariantRecipe> recipes{
        {"Jetpack", [](int) { return SoundSynth::Jetpack(); }},
        {"ExplosionNear", [](int) { return SoundSynth::Explosion(false); }},
        {"ExplosionFar", [](int) { return SoundSynth::Explosion(true); }},
        {"UIClick", [](int) { return SoundSynth::Click(1.f); }},
        {"UIBack", [](int) { return SoundSynth::Click(0.7f); }},
        {"UIBuy",
         [](int) {
             return SoundSynth::Jingle({3, 10}, 0.08f);
         }},
        {"Reload", [](int) { return SoundSynth::Reload(); }},
        {"Countdown", [](int) { return SoundSynth::Jingle({12}, 0.15f); }},
        {"Footstep", [](int variant) { return SoundSynth::Footstep(variant); }},
        {"Hit", [](int) { return SoundSynth::Hit(); }},
        {"NextbotDeath", [](int) { return SoundSynth::NextbotDeath(); }},
        {"LightHum", [](int) { return SoundSynth::LightHum(); }},
        {"LightFlicker", [](int) { return SoundSynth::LightFlicker(); }},
        {"MenuMusic", [](int) { return SoundSynth::MenuMusic(); }},
    };
    return recipes;
}
}  // namespace

SoundGenerator::SoundGenerator(const nlohmann::ordered_json& configuration,
                               const nlohmann::ordered_json& soundTable) {
    // The order matters for a clip named in two places: the later pass overwrites the earlier
    // one's recipe.
    PlanNextbots(configuration);
    PlanSoundTypes(soundTable);
    PlanEffects(soundTable);
    PlanShots(soundTable);
}

void SoundGenerator::PlanNextbots(const nlohmann::ordered_json& configuration) {
    // The roster position selects the drone, so reordering the nextbots changes how they sound.
    int index = 0;
    for (const auto& nextbot : configuration.value("_nextbots", nlohmann::ordered_json::array())) {
        plan_[nextbot.value("Sound", "")] = [index] { return SoundSynth::NextbotLoop(index); };
        ++index;
    }
}

void SoundGenerator::PlanSoundTypes(const nlohmann::ordered_json& soundTable) {
    for (const auto& preset : soundTable.value("_sounds", nlohmann::ordered_json::array())) {
        const std::string type = preset.value("Type", "");
        // Numbering starts again for each preset, so the first clip of a type's preset is variant
        // 0.
        int variant = 0;
        for (const auto& clip : preset.value("Clips", nlohmann::ordered_json::array())) {
            const auto recipe = TypeRecipes().find(type);
            // These two types are handled outside TypeRecipes because their synthesisers need the
            // variant number.
            if (type == "HumanDead")
                plan_[clip] = [variant] { return SoundSynth::Groan(variant); };
            else if (type == "CoinPickUp")
                plan_[clip] = [variant] { return SoundSynth::Coin(variant); };
            else if (recipe != TypeRecipes().end())
                plan_[clip] = recipe->second;
            else
                engine::Log::Error("sound table: no recipe for the sound type ", type);
            ++variant;
        }
    }
}

void SoundGenerator::PlanEffects(const nlohmann::ordered_json& soundTable) {
    // The copy needs a name: items() only refers to its object, so calling it on the temporary
    // from value() would leave the loop reading a destroyed one.
    const nlohmann::ordered_json effects =
        soundTable.value("Effects", nlohmann::ordered_json::object());
    for (const auto& [name, clips] : effects.items()) {
        const auto recipe = EffectRecipes().find(name);
        if (recipe == EffectRecipes().end()) {
            engine::Log::Error("sound table: no recipe for the effect ", name);
            continue;
        }
        // A lone clip is wrapped in a list, so that both forms go through the same loop as variant
        // 0 onwards.
        const nlohmann::ordered_json variants =
            clips.is_array() ? clips : nlohmann::ordered_json::array({clips});
        // The variant is the position in the list, so a skipped entry leaves a gap: in ["a", 5,
        // "b"], b is variant 2.
        for (int variant = 0; variant < static_cast<int>(variants.size()); ++variant) {
            const auto& clip = variants[static_cast<size_t>(variant)];
            if (!clip.is_string()) {
                engine::Log::Error("sound table: the effect ", name, " has a clip that is no name");
                continue;
            }
            const VariantRecipe& make = recipe->second;
            // The lambda copies the recipe and fixes its variant, which turns it into the
            // argument-free form the plan stores.
            plan_[clip.get<std::string>()] = [make, variant] { return make(variant); };
        }
    }
}

void SoundGenerator::PlanShots(const nlohmann::ordered_json& soundTable) {
    // This counts through the whole list and not per kind, so two pistols get different numbers
    // and with them different noise and pitch.
    int variant = 0;
    for (const auto& shot : soundTable.value("Shots", nlohmann::ordered_json::array())) {
        const std::string kind = shot.value("Kind", "");
        plan_[shot.value("Clip", "")] = [kind, variant] { return SoundSynth::Shot(kind, variant); };
        ++variant;
    }
}

}  // namespace content
