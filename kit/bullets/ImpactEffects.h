#pragma once
// What a bullet leaves where it lands: a puff of dust or a spray of sparks, and a hole that
// stays a while and then shrinks away. Both come from fixed pools made at creation — two
// world-space particle systems and a ring of holes, the oldest reused first — so a steady
// stream of impacts allocates nothing.
#include <vector>

#include "engine/core/Singleton.h"

namespace engine {
class ParticleSystem;
}

namespace kit {

enum class Surface { Concrete, Metal };

class ImpactEffects : public engine::Singleton<ImpactEffects> {
public:
    static constexpr int kDecals = 256;

    void Spawn(engine::Vec3 point, engine::Vec3 normal, Surface surface);
    // Holes still showing.
    int LiveCount() const;
    int ParticleCount() const;

    float decalSeconds = 8.f;
    float fadeSeconds = 1.5f;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Decal {
        engine::GameObject* object = nullptr;
        float age = 0.f;
        bool live = false;
    };
    engine::ParticleSystem* _dust = nullptr;
    engine::ParticleSystem* _sparks = nullptr;
    std::vector<Decal> _decals;
    int _next = 0;
};

}  // namespace kit
