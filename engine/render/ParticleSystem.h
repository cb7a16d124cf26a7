#pragma once
// Particle effects (death puffs, jetpack flames, confetti, muzzle flashes, explosions, blood).
// Particles live in world space and are simulated in Update whatever the backend, so headless
// runs and tests see the same counts; the renderer only draws them.
#include <memory>
#include <vector>

#include "engine/render/Renderable.h"
#include "engine/render/Texture.h"

namespace engine {

enum class EmitterShape { Cone, Sphere };
enum class ParticleBlend { Alpha, Additive };

class ParticleSystem : public Renderable {
public:
    struct Settings {
        float duration = 1.f;  // seconds of one emission cycle
        bool looping = false;  // cycles again instead of stopping
        bool playOnAwake = true;
        int burstCount = 0;        // emitted at the start of each cycle
        float emissionRate = 0.f;  // particles per second while playing
        Vec2 lifetime{1.f, 1.f};   // seconds, drawn per particle from [min, max]
        Vec2 speed{1.f, 2.f};      // metres per second, drawn per particle
        float gravity = 0.f;       // multiples of 9.81 m/s² downwards
        float startSize = 0.3f;    // metres, linear over the particle's life
        float endSize = 0.3f;
        Vec4 startColour{1.f};  // linear over the particle's life
        Vec4 endColour{1.f, 1.f, 1.f, 0.f};
        std::vector<Vec4> palette;  // if given, each particle is tinted by one of these
        EmitterShape shape = EmitterShape::Cone;
        float coneAngle = 25.f;  // degrees from the object's forward axis
        float radius = 0.1f;     // emission disc (cone) or ball (sphere)
        int maxParticles = 500;
        ParticleBlend blend = ParticleBlend::Alpha;
        std::shared_ptr<const Texture> texture;  // null: a soft disc
    };

    ParticleSystem() = default;
    explicit ParticleSystem(Settings settings) : settings_(std::move(settings)) {}

    const Settings& GetSettings() const { return settings_; }
    void SetSettings(Settings settings) { settings_ = std::move(settings); }

    // Starts a cycle from its beginning; the burst comes out on the next Update.
    void Play();
    // Stops emitting; live particles fade out unless `clear`.
    void Stop(bool clear = false);
    // Emitting: from Play until Stop, or until a non-looping cycle ends.
    bool IsPlaying() const { return playing_; }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    // Emits `count` particles now, playing or not.
    void Emit(int count);

    void Submit(RenderQueue& queue) const override;

protected:
    void Awake() override;
    void Update() override;

private:
    struct Particle {
        Vec3 position;
        Vec3 velocity;
        Vec4 tint;
        float age;
        float lifetime;
    };
    void Simulate(float seconds);
    void RunEmission(float seconds);
    Particle Spawn() const;

    Settings settings_;
    std::vector<Particle> particles_;
    bool playing_ = false;
    bool burstPending_ = false;
    float cycleTime_ = 0.f;
    float emissionCarry_ = 0.f;
};

}  // namespace engine
