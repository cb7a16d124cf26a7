#pragma once
// Plans which synthesiser makes each sound the configuration and the sound table refer to.
#include <functional>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "content/generators/SoundSynth.h"

namespace content {

class SoundGenerator {
public:
    using Recipe = std::function<SoundSynth::Samples()>;

    // Nextbot loops come from the configuration's roster; effects and shots from the sound table.
    SoundGenerator(const nlohmann::ordered_json& configuration,
                   const nlohmann::ordered_json& soundTable);

    // Sound reference ("Sounds/...") → how to make it. A name no recipe knows is logged and left
    // out.
    const std::map<std::string, Recipe>& Plan() const { return plan_; }

private:
    void PlanNextbots(const nlohmann::ordered_json& configuration);
    void PlanSoundTypes(const nlohmann::ordered_json& soundTable);
    void PlanEffects(const nlohmann::ordered_json& soundTable);
    void PlanShots(const nlohmann::ordered_json& soundTable);

    std::map<std::string, Recipe> plan_;
};

}  // namespace content
