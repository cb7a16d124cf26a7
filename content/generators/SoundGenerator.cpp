#include "content/generators/SoundGenerator.h"

#include "engine/core/Log.h"

namespace content {

namespace {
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

const std::map<std::string, SoundGenerator::Recipe>& EffectRecipes() {
    static const std::map<std::string, SoundGenerator::Recipe> recipes{
        {"Jetpack", [] { return SoundSynth::Jetpack(); }},
        {"ExplosionNear", [] { return SoundSynth::Explosion(false); }},
        {"ExplosionFar", [] { return SoundSynth::Explosion(true); }},
        {"UIClick", [] { return SoundSynth::Click(1.f); }},
        {"UIBack", [] { return SoundSynth::Click(0.7f); }},
        {"UIBuy",
         [] {
             return SoundSynth::Jingle({3, 10}, 0.08f);
         }},
        {"Reload", [] { return SoundSynth::Reload(); }},
        {"Countdown", [] { return SoundSynth::Jingle({12}, 0.15f); }},
    };
    return recipes;
}
}  // namespace

SoundGenerator::SoundGenerator(const nlohmann::ordered_json& configuration,
                               const nlohmann::ordered_json& soundTable) {
    PlanNextbots(configuration);
    PlanSoundTypes(soundTable);
    PlanEffects(soundTable);
    PlanShots(soundTable);
}

void SoundGenerator::PlanNextbots(const nlohmann::ordered_json& configuration) {
    int index = 0;
    for (const auto& nextbot : configuration.value("_nextbots", nlohmann::ordered_json::array())) {
        plan_[nextbot.value("Sound", "")] = [index] { return SoundSynth::NextbotLoop(index); };
        ++index;
    }
}

void SoundGenerator::PlanSoundTypes(const nlohmann::ordered_json& soundTable) {
    for (const auto& preset : soundTable.value("_sounds", nlohmann::ordered_json::array())) {
        const std::string type = preset.value("Type", "");
        int variant = 0;
        for (const auto& clip : preset.value("Clips", nlohmann::ordered_json::array())) {
            const auto recipe = TypeRecipes().find(type);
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
    const nlohmann::ordered_json effects =
        soundTable.value("Effects", nlohmann::ordered_json::object());
    for (const auto& [name, clip] : effects.items()) {
        const auto recipe = EffectRecipes().find(name);
        if (recipe == EffectRecipes().end())
            engine::Log::Error("sound table: no recipe for the effect ", name);
        else
            plan_[clip.get<std::string>()] = recipe->second;
    }
}

void SoundGenerator::PlanShots(const nlohmann::ordered_json& soundTable) {
    int variant = 0;
    for (const auto& shot : soundTable.value("Shots", nlohmann::ordered_json::array())) {
        const std::string kind = shot.value("Kind", "");
        plan_[shot.value("Clip", "")] = [kind, variant] { return SoundSynth::Shot(kind, variant); };
        ++variant;
    }
}

}  // namespace content
