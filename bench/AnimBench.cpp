// A frame of many animated low-poly humans: animator transitions plus procedural limb poses.
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralHumanoid.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

// Builds humans that share one animator controller, runs whole scene frames and reports the cost
// per human. The controller carries a base layer with two step events a cycle and a weapon layer,
// and a small driver component feeds its parameters each frame, so movement and firing stay active
// for as long as the timing lasts. The skeleton is bare named objects without meshes.
std::shared_ptr<const AnimatorController> Body() {
    using Type = AnimatorController::ParameterType;
    using Transition = AnimatorController::Transition;
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Move", Type::Float}, {"Fly", Type::Bool}, {"Fire", Type::Trigger}};
    c->layers.emplace_back("Base Layer");
    c->layers[0].states = {{"Locomotion", 1.f, true, {{0.f, "Step"}, {0.5f, "Step"}}}};
    c->layers.emplace_back("Weapon", 1.f);
    c->layers[1].states = {{"Aim", 1.f, true}, {"Fire", 0.25f}};
    c->layers[1].transitions = {Transition("", "Fire").When("Fire"),
                                Transition("Fire", "Aim").AtExitTime(1.f).Fade(0.1f)};
    return c;
}

// Animator must sit on the same object: it is looked up again every frame and used without a null
// check.
class Walker : public Component {
protected:
    void Update() override {
        auto* animator = GetComponent<Animator>();
        animator->SetFloat("Move", 1.f, 0.2f, Time::DeltaTime());
        // All walkers read the same frame count, so they trigger together: every 20 frames, or
        // three times a second at 1/60 s.
        if (Time::FrameCount() % 20 == 0) animator->SetTrigger("Fire");
    }
};

void BM_FrameOfAnimatedHumans(benchmark::State& state) {
    Time::Reset();
    Scene scene;
    auto controller = Body();
    const int count = static_cast<int>(state.range(0));
    // Each human is eight objects (root, hips, spine, three upper limbs, two legs), so 256 humans
    // make 2,048.
    for (int i = 0; i < count; ++i) {
        GameObject* human = scene.CreateObject("Human");
        GameObject* hips = scene.CreateObject("Hips", human);
        GameObject* spine = scene.CreateObject("Spine", hips);
        for (const char* limb : {"Head", "ArmL", "ArmR"}) scene.CreateObject(limb, spine);
        for (const char* limb : {"LegL", "LegR"}) scene.CreateObject(limb, hips);
        human->AddComponent<Animator>(controller);
        human->AddComponent<ProceduralHumanoid>();
        human->AddComponent<Walker>();
    }
    // One untimed frame keeps first-frame work out of the measurement.
    scene.Frame(1.f / 60.f);
    for (auto _ : state) scene.Frame(1.f / 60.f);
    // Rate inverted gives seconds per human and frame: 1,000 frames of 256 humans in 0.128 s come
    // to 500 ns.
    state.counters["ns_per_human"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * count,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_FrameOfAnimatedHumans)->Arg(16)->Arg(256);

}  // namespace

BENCHMARK_MAIN();
