/*
 * Steps particle effects by hand on the null renderer and checks how many particles live, whether
 * the effect still plays and where the particles are. A test fills in the settings, spawns the
 * effect, runs the world for some seconds and then reads the effect. Positions are read from the
 * quads the effect submits to a render queue. Where flight is measured, a first one-frame run
 * emits the burst and a second one times the movement.
 */
#include <gtest/gtest.h>

#include "RenderWorld.h"
#include "engine/render/ParticleSystem.h"

namespace engine {
namespace {

class ParticleSystemTest : public ::testing::Test {
protected:
    // Effects start one metre above the origin, which is where the 1 in the later position checks
    // comes from.
    ParticleSystem* Effect(ParticleSystem::Settings settings) {
        return world.Spawn("Effect", {0.f, 1.f, 0.f})->AddComponent<ParticleSystem>(settings);
    }

    RenderWorld world{RenderBackend::Null};
};

// Equal ends of the lifetime range make every particle die at the same age, so the counts can be
// exact. The cycle lasts as long as the particles do.
ParticleSystem::Settings Burst(int count, float lifetime) {
    ParticleSystem::Settings s;
    s.burstCount = count;
    s.lifetime = {lifetime, lifetime};
    s.duration = lifetime;
    return s;
}

TEST_F(ParticleSystemTest, ABurstEmitsItsCountOnTheFirstFrame) {
    ParticleSystem* effect = Effect(Burst(30, 1.f));
    world.Run(0.02f);
    EXPECT_EQ(effect->ParticleCount(), 30);
    EXPECT_TRUE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, ParticlesDieAfterTheirLifetimeAndTheEffectEnds) {
    ParticleSystem* effect = Effect(Burst(12, 0.5f));
    // At 0.4 s the particles are younger than their 0.5 s lifetime; the next run takes them to 0.6
    // s, past it.
    world.Run(0.4f);
    EXPECT_EQ(effect->ParticleCount(), 12);
    world.Run(0.2f);
    EXPECT_EQ(effect->ParticleCount(), 0);
    EXPECT_FALSE(effect->IsPlaying());
}

TEST_F(ParticleSystemTest, ALoopKeepsEmittingAtItsRate) {
    ParticleSystem::Settings s;
    s.looping = true;
    s.emissionRate = 50.f;
    s.lifetime = {0.2f, 0.2f};
    ParticleSystem* effect = Effect(s);
    world.Run(3.f);
    EXPECT_TRUE(effect->IsPlaying());
    EXPECT_NEAR(effect->ParticleCount(), 10, 2);  // 50 per second living 0.2 s
}

TEST_F(ParticleSystemTest, ALoopingBurstRepeatsEachCycle) {
    ParticleSystem::Settings s = Burst(5, 5.f);
    s.looping = true;
    // Bursts fall at 0, 0.5 and 1 s within the 1.2 s run. The 5 s lifetime outlasts the run, so 3
    // × 5 = 15 are alive at the end.
    s.duration = 0.5f;
    ParticleSystem* effect = Effect(s);
    world.Run(1.2f);
    EXPECT_EQ(effect->ParticleCount(), 15);
}

TEST_F(ParticleSystemTest, StoppingEndsEmissionButLetsLiveParticlesFinish) {
    ParticleSystem::Settings s;
    s.looping = true;
    s.emissionRate = 100.f;
    s.lifetime = {1.f, 1.f};
    ParticleSystem* effect = Effect(s);
    world.Run(0.5f);
    effect->Stop();
    const int alive = effect->ParticleCount();
    EXPECT_GT(alive, 0);
    // About 50 particles exist by now. The next half second may take the oldest but must add none,
    // and the last 0.6 s carries even the youngest past its 1 s lifetime.
    world.Run(0.5f);
    EXPECT_FALSE(effect->IsPlaying());
    EXPECT_LE(effect->ParticleCount(), alive);
    world.Run(0.6f);
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, StoppingWithClearRemovesEveryParticleAtOnce) {
    ParticleSystem* effect = Effect(Burst(20, 2.f));
    world.Run(0.1f);
    effect->Stop(true);
    // No frame runs between the stop and this check, so the clearing has to happen inside the call
    // itself.
    EXPECT_EQ(effect->ParticleCount(), 0);
}

TEST_F(ParticleSystemTest, NeverHoldsMoreThanItsMaximum) {
    ParticleSystem::Settings s = Burst(1000, 2.f);
    s.maxParticles = 64;
    ParticleSystem* effect = Effect(s);
    world.Run(0.1f);
    EXPECT_EQ(effect->ParticleCount(), 64);
}

TEST_F(ParticleSystemTest, WaitsForPlayWhenNotPlayingOnAwake) {
    ParticleSystem::Settings s = Burst(8, 1.f);
    s.playOnAwake = false;
    ParticleSystem* effect = Effect(s);
    world.Run(0.1f);
    EXPECT_EQ(effect->ParticleCount(), 0);
    effect->Play();
    world.Run(0.02f);
    EXPECT_EQ(effect->ParticleCount(), 8);
}

// Centres of the particles' quads as a camera at the origin would draw them.
std::vector<Vec3> Centres(const ParticleSystem& effect) {
    // The queue has to be begun before the effect submits to it and finished before its vertices
    // are read.
    RenderQueue queue;
    queue.Begin({}, nullptr, nullptr);
    effect.Submit(queue);
    queue.Finish();
    std::vector<Vec3> centres;
    const auto& v = queue.QuadVertices();
    // Each quad is four vertices in a row, so the mean of its corners is the particle's position.
    // The bound lets only whole quads be read.
    for (std::size_t i = 0; i + 3 < v.size(); i += 4)
        centres.push_back(
            (v[i].position + v[i + 1].position + v[i + 2].position + v[i + 3].position) / 4.f);
    return centres;
}

TEST_F(ParticleSystemTest, ANarrowConeShootsAlongTheObjectsForwardAxis) {
    ParticleSystem::Settings s = Burst(4, 2.f);
    s.coneAngle = 0.f;
    s.radius = 0.f;
    s.speed = {2.f, 2.f};
    ParticleSystem* effect = Effect(s);
    effect->GetTransform().SetEulerAngles({0.f, 90.f, 0.f});  // facing +X
    world.Run(0.02f);                                         // the burst
    world.Run(0.5f);
    // With no cone angle and no radius there is no spread: from (0, 1, 0), 2 m/s for 0.5 s along
    // +X ends at (1, 1, 0).
    for (const Vec3 c : Centres(*effect))
        EXPECT_NEAR(glm::distance(c, Vec3(1.f, 1.f, 0.f)), 0.f, 1e-3f);
}

TEST_F(ParticleSystemTest, GravityPullsParticlesDown) {
    ParticleSystem::Settings s = Burst(4, 2.f);
    s.speed = {0.f, 0.f};
    s.radius = 0.f;
    s.gravity = 1.f;
    ParticleSystem* effect = Effect(s);
    world.Run(0.02f);
    world.Run(0.5f);
    // The 0.25 is 0.5 s squared: the fall is about 1.23 m, from y = 1 to about -0.23.
    for (const Vec3 c : Centres(*effect))
        EXPECT_NEAR(c.y, 1.f - 0.5f * 9.81f * 0.25f, 0.1f);  // stepped, so not exact
}

TEST_F(ParticleSystemTest, ASphereSpreadsParticlesEveryWay) {
    ParticleSystem::Settings s = Burst(200, 2.f);
    s.shape = EmitterShape::Sphere;
    s.radius = 0.f;
    ParticleSystem* effect = Effect(s);
    world.Run(0.02f);
    world.Run(0.3f);
    Vec3 mean{0.f};
    int below = 0;
    for (const Vec3 c : Centres(*effect)) {
        mean += c - Vec3(0.f, 1.f, 0.f);
        below += c.y < 1.f;
    }
    // Offsets in balanced directions nearly cancel out, so their mean stays close to the emitter.
    // An even spread puts about 100 of the 200 below it, and 60 leaves room for chance. The
    // world's fixed random seed makes the outcome repeatable.
    EXPECT_LT(glm::length(mean / 200.f), 0.1f);
    EXPECT_GT(below, 60);
}

TEST_F(ParticleSystemTest, TheNullRendererCountsEveryLiveParticleAsAQuadInOneCall) {
    Effect(Burst(40, 1.f));
    world.Run(0.04f);
    // Two frames have run, so 40 rather than 80 shows that the figures are for one frame and not a
    // running total.
    EXPECT_EQ(world.renderer.Stats().quads, 40);
    EXPECT_EQ(world.renderer.Stats().drawCalls, 2);  // the sky, then every particle
}

TEST_F(ParticleSystemTest, AnInstantiatedEffectPlaysItsOwnBurst) {
    GameObject* original = world.Spawn("Puff", {});
    original->AddComponent<ParticleSystem>(Burst(6, 1.f));
    // Switched off before any frame runs, the original never emits, so the six particles counted
    // below can come only from the copy's own burst.
    original->SetActive(false);
    GameObject* copy =
        world.scene.Instantiate(*original, nullptr, {3.f, 0.f, 0.f}, Quat(1, 0, 0, 0));
    copy->SetActive(true);
    world.Run(0.02f);
    EXPECT_EQ(copy->GetComponent<ParticleSystem>()->ParticleCount(), 6);
    EXPECT_EQ(original->GetComponent<ParticleSystem>()->ParticleCount(), 0);
}

}  // namespace
}  // namespace engine
