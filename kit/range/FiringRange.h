#pragma once
// The kit's firing range, a scene of its own for testers: a concrete lane with a back wall,
// practice plates at 8, 14 and 20 m, steel plates that spark, crates to knock about, and the
// first-person character at the near end holding every weapon of the tuning file.
#include "engine/core/Scene.h"

namespace kit {

class Character;

struct FiringRange {
    static constexpr const char* kRootName = "Kit Range";
    // Builds the range around `origin`; the character holds weapon `equipped` first.
    static engine::GameObject* Build(engine::Scene& scene, engine::Vec3 origin, int equipped);
    // The range's character, or null when no range is built.
    static Character* FindCharacter(const engine::Scene& scene);
};

}  // namespace kit
