/*
 * Emits, moves and draws camera-facing particles. Play and Stop only set the emission state;
 * Update then advances the live particles and, while playing, lets RunEmission add more through
 * Emit and Spawn. Particles keep moving after emission ends, until their age reaches their
 * lifetime. Submit reads the same list to build quads and changes nothing in it.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

#include "engine/core/Random.h"
#include "engine/core/Time.h"

namespace engine {

void ParticleSystem::Awake() {
    if (settings_.playOnAwake) Play();
}

void ParticleSystem::Play() {
    playing_ = true;
    burstPending_ = true;
    cycleTime_ = 0.f;
    emissionCarry_ = 0.f;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    burstPending_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Update() {
    const float dt = Time::DeltaTime();
    // Simulating before emitting means new particles are first drawn at their spawn point with age
    // 0, not already a frame old.
    Simulate(dt);
    if (playing_) RunEmission(dt);
}

void ParticleSystem::Simulate(float seconds) {
    const Vec3 fall = kUp * (-9.81f * settings_.gravity * seconds);
    for (std::size_t i = 0; i < particles_.size();) {
        Particle& p = particles_[i];
        p.age += seconds;
        if (p.age >= p.lifetime) {
            // The last particle fills the gap, making removal cheap at the cost of order. The
            // index stays put, because the particle moved here has not been advanced yet.
            p = particles_.back();
            particles_.pop_back();
            continue;
        }
        p.velocity += fall;
        p.position += p.velocity * seconds;
        ++i;
    }
}

void ParticleSystem::RunEmission(float seconds) {
    if (burstPending_) {
        burstPending_ = false;
        Emit(settings_.burstCount);
        return;  // the cycle's clock starts with its burst
    }
    // Fractions of a particle carry over, so slow rates work at high frame rates: 50 per second
    // over 0.016 s adds 0.8, emitting none at first, then one at 1.6 with 0.6 left.
    emissionCarry_ += settings_.emissionRate * seconds;
    const int due = static_cast<int>(emissionCarry_);
    emissionCarry_ -= static_cast<float>(due);
    Emit(due);
    cycleTime_ += seconds;
    if (cycleTime_ < settings_.duration) return;
    if (settings_.looping) {
        // Subtracting instead of zeroing keeps the overshoot: a 1 s cycle ending at 1.02 starts
        // the next at 0.02, so loops do not drift.
        cycleTime_ -= settings_.duration;
        burstPending_ = settings_.burstCount > 0;
    } else {
        playing_ = false;
    }
}

void ParticleSystem::Emit(int count) {
    // Particles over the cap are dropped, not owed to a later frame.
    for (int i = 0; i < count && ParticleCount() < settings_.maxParticles; ++i)
        particles_.push_back(Spawn());
}

ParticleSystem::Particle ParticleSystem::Spawn() const {
    const Transform& t = GetTransform();
    Vec3 direction;
    Vec3 offset;
    // Drawing the cosine evenly, not the angle, spreads directions evenly over the cone's cap
    // instead of crowding its axis. With coneAngle 60, a draw of 0.5 gives a cosine of 0.75, about
    // 41 degrees.
    if (settings_.shape == EmitterShape::Cone) {
        const float cosTheta =
            Lerp(1.f, std::cos(glm::radians(settings_.coneAngle)), Random::Value());
        const float sinTheta = std::sqrt(std::max(0.f, 1.f - cosTheta * cosTheta));
        const float phi = Random::Range(0.f, glm::two_pi<float>());
        direction =
            t.Rotation() * Vec3(sinTheta * std::cos(phi), sinTheta * std::sin(phi), cosTheta);
        const Vec2 disc = Random::InsideUnitCircle() * settings_.radius;
        offset = t.Rotation() * Vec3(disc, 0.f);
    } else {
        const Vec3 v = Random::InsideUnitSphere();
        // A vector this close to zero has no usable direction to normalise, so it goes straight
        // up.
        direction = glm::dot(v, v) > 1e-8f ? glm::normalize(v) : kUp;
        offset = v * settings_.radius;
    }
    const Vec4 tint =
        settings_.palette.empty()
            ? Vec4{1.f}
            : settings_.palette[Random::Range(0, static_cast<int>(settings_.palette.size()))];
    return {t.Position() + offset, direction * Random::Range(settings_.speed.x, settings_.speed.y),
            tint, 0.f, Random::Range(settings_.lifetime.x, settings_.lifetime.y)};
}

void ParticleSystem::Submit(RenderQueue& queue) const {
    if (particles_.empty()) return;
    const Texture& texture = settings_.texture ? *settings_.texture : *Texture::SoftDisc();
    const QuadPass pass =
        settings_.blend == ParticleBlend::Additive ? QuadPass::Additive : QuadPass::Blended;
    const Vec3 right = queue.View().rotation * kRight;
    const Vec3 up = queue.View().rotation * kUp;
    // At least 1, or the loop would never advance. A stride of 4 draws particles 0, 4, 8 and so
    // on, while all are still simulated.
    const std::size_t stride = static_cast<std::size_t>(std::max(queue.View().particleStride, 1));
    for (std::size_t i = 0; i < particles_.size(); i += stride) {
        const Particle& p = particles_[i];
        const float t = p.lifetime > 0.f ? p.age / p.lifetime : 1.f;
        const float half = 0.5f * Lerp(settings_.startSize, settings_.endSize, t);
        const Vec4 colour = glm::mix(settings_.startColour, settings_.endColour, t) * p.tint;
        queue.AddQuad(pass, texture, p.position, right * half, up * half, {0.f, 0.f, 1.f, 1.f},
                      colour);
    }
}

}  // namespace engine
