/*
 * Drives an Animator through scene frames and checks its state machine: starting states,
 * parameters, triggers, transitions, fades and timed events. Most tests share one controller with
 * two layers, which the fixture puts on an object beside a listener that records event names. A
 * typical test sets parameters or calls Play, runs frames with Seconds, then reads the state,
 * weight or normalized time back. Parameter changes move states when a frame runs, while Play and
 * CrossFade change the reported state at once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationEventListener.h"
#include "engine/anim/Animator.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

using Type = AnimatorController::ParameterType;
using Test = AnimatorController::Test;

// Arms of a weapon character: locomotion on the base layer, actions on a second one.
std::shared_ptr<const AnimatorController> ArmsController() {
    auto c = std::make_shared<AnimatorController>();
    // A third value is the parameter's starting value. The play rate needs 1 here, because a rate
    // of 0 would hold the walk still in tests that never set it.
    c->parameters = {{"Movement", Type::Float},
                     {"Running", Type::Bool},
                     {"Play Rate Locomotion", Type::Float, 1.f},
                     {"WeaponType", Type::Int},
                     {"Fire", Type::Trigger},
                     {"Reload", Type::Trigger}};
    AnimatorController::Layer base("Base Layer");
    base.defaultState = "Idle";
    // Lengths are in seconds, and the flag after them makes the state loop. Walk also names the
    // float that scales its speed.
    base.states = {
        {"Idle", 1.f, true}, {"Walk", 1.f, true, {}, "Play Rate Locomotion"}, {"Run", 0.5f, true}};
    // Both Movement tests use 0.1, so at exactly 0.1 neither holds and the current state stays.
    // The Running pair has no fade, so a single frame completes it.
    base.transitions = {
        AnimatorController::Transition("Idle", "Walk")
            .When("Movement", Test::Greater, 0.1f)
            .Fade(0.25f),
        AnimatorController::Transition("Walk", "Idle")
            .When("Movement", Test::Less, 0.1f)
            .Fade(0.25f),
        AnimatorController::Transition("Walk", "Run").When("Running"),
        AnimatorController::Transition("Run", "Walk").When("Running", Test::IfNot),
    };
    // The layer starts at weight 0.5 and names no default state; the tests expect it to begin in
    // Default, the first one listed.
    AnimatorController::Layer actions("Layer Actions", 0.5f);
    // Event times are seconds into the state, not normalized. The second Reload event sits exactly
    // at the 2 s end, where the exit transition is due as well, so the event must still fire on
    // the way out.
    actions.states = {
        {"Default", 1.f, true},
        {"Fire", 0.25f},
        {"Reload", 2.f, false, {{1.5f, "FillAmmunition"}, {2.f, "AnimationEndedReload"}}}};
    // Fire can be entered from Default and from Fire itself, which the restart test needs, while
    // Reload is entered from Default alone. Exit times are normalized: 1 means 0.25 s for Fire and
    // 2 s for Reload.
    actions.transitions = {
        AnimatorController::Transition("", "Fire").When("Fire"),
        AnimatorController::Transition("Default", "Reload").When("Reload"),
        AnimatorController::Transition("Fire", "Default").AtExitTime(1.f),
        AnimatorController::Transition("Reload", "Default").Fade(0.1f).AtExitTime(1.f),
    };
    c->layers = {base, actions};
    return c;
}

// Sits on the same object as the Animator and keeps event names in the order they arrive, so tests
// can check order and count together.
class EventLog : public Component, public AnimationEventListener {
public:
    void OnAnimationEvent(const std::string& name) override { names.push_back(name); }
    std::vector<std::string> names;
};

class AnimatorTest : public ::testing::Test {
protected:
    AnimatorTest() { Time::Reset(); }
    // At least `seconds` in frames of `frame`. The default 1/64 s is exact in binary, so 64
    // of them are exactly one second.
    void Seconds(float seconds, float frame = 1.f / 64.f) {
        // The small slack keeps a rounding error from adding a frame: 3 s in 1/60 s frames should
        // be 180 even if the division lands just above it. A real remainder still rounds up, so 3
        // s in 2.5 s frames runs 2 frames, or 5 s.
        const int frames = static_cast<int>(std::ceil(seconds / frame - 1e-4f));
        for (int i = 0; i < frames; ++i) scene.Frame(frame);
    }

    // Members are initialized in the order declared, and each line here uses one above it, so the
    // order must stay. All of them exist before the constructor body resets the time.
    Scene scene;
    GameObject* arms = scene.CreateObject("Arms");
    Animator* animator = arms->AddComponent<Animator>(ArmsController());
    EventLog* log = arms->AddComponent<EventLog>();
};

TEST_F(AnimatorTest, EachLayerStartsInItsDefaultStateWithItsAuthoredWeight) {
    EXPECT_TRUE(animator->IsInState("Idle", 0));
    EXPECT_TRUE(animator->IsInState("Default", 1));
    EXPECT_EQ(animator->GetLayerIndex("Layer Actions"), 1);
    EXPECT_EQ(animator->GetLayerIndex("Layer Holster"), -1);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.5f);
}

TEST_F(AnimatorTest, LayerWeightsAreKeptWithinZeroAndOne) {
    animator->SetLayerWeight(1, 2.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 1.f);
    animator->SetLayerWeight(1, -1.f);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.f);
    // Reading the weight of a missing layer gives 0 as well, so the check below shows that no
    // layer 7 came into being.
    animator->SetLayerWeight(7, 1.f);  // no such layer: logged, nothing changes
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(7), 0.f);
}

// Both values are in seconds and go straight to SetFloat; the damping tests never run a scene
// frame.
struct DampCase {
    float dampTime;
    float frame;
};

class DampingTest : public AnimatorTest, public ::testing::WithParamInterface<DampCase> {};

// The hard case is a 0.25 s step with a 0.1 s damp time: moving by step / damp time would cover
// 2.5 times the gap and overshoot. The damping therefore has to stay stable for steps longer than
// its damp time.
TEST_P(DampingTest, ADampedFloatClimbsSteadilyToItsTargetWithoutOvershooting) {
    const DampCase c = GetParam();
    float last = 0.f;
    for (float t = 0.f; t < 4.f; t += c.frame) {
        animator->SetFloat("Movement", 1.f, c.dampTime, c.frame);
        const float now = animator->GetFloat("Movement");
        EXPECT_GE(now, last);
        EXPECT_LE(now, 1.f);
        last = now;
    }
    EXPECT_NEAR(last, 1.f, 1e-3f);
}

INSTANTIATE_TEST_SUITE_P(Rates, DampingTest,
                         ::testing::Values(DampCase{0.1f, 1.f / 60.f}, DampCase{0.2f, 1.f / 30.f},
                                           DampCase{0.5f, 1.f / 60.f}, DampCase{0.1f, 0.25f}));

TEST_F(AnimatorTest, ADampedFloatIsPartWayAfterItsDampTime) {
    // Twelve steps of 1/60 s add up to the 0.2 s damp time. The wide band checks that the value is
    // on its way without fixing the exact curve.
    for (int i = 0; i < 12; ++i) animator->SetFloat("Movement", 1.f, 0.2f, 1.f / 60.f);
    const float value = animator->GetFloat("Movement");
    EXPECT_GT(value, 0.3f);
    EXPECT_LT(value, 0.9f);
}

TEST_F(AnimatorTest, IntegersAndBoolsReadBackWhatWasSet) {
    animator->SetInteger("WeaponType", 3);
    animator->SetBool("Running", true);
    EXPECT_EQ(animator->GetInteger("WeaponType"), 3);
    EXPECT_TRUE(animator->GetBool("Running"));
    EXPECT_FLOAT_EQ(animator->GetFloat("Play Rate Locomotion"), 1.f);  // its default
}

TEST_F(AnimatorTest, AnUnknownParameterReadsZeroAndIsLoggedOnceWithTheObject) {
    ::testing::internal::CaptureStderr();
    // Twenty accesses to the unknown name must add one log line between them, or a mistake in
    // per-frame code would flood the log.
    for (int i = 0; i < 10; ++i) {
        animator->SetFloat("Leaning Forward", 1.f);
        EXPECT_FLOAT_EQ(animator->GetFloat("Leaning Forward"), 0.f);
    }
    animator->SetFloat("Running", 1.f);  // a bool, not a float
    const std::string log = ::testing::internal::GetCapturedStderr();
    // One line is for the unknown name and one for setting a bool as a float. The second call must
    // also leave the bool false, as checked at the end.
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 2) << log;
    EXPECT_NE(log.find("error: animator on Arms: no parameter \"Leaning Forward\""),
              std::string::npos)
        << log;
    EXPECT_FALSE(animator->GetBool("Running"));
}

TEST_F(AnimatorTest, AnAnimatorWithoutAControllerRunsAndAnswersEmpty) {
    // The bare animator runs frames beside the normal one, which shows that a missing controller
    // does not stop the scene. Asking for layer 0 is then an error that gets logged, since there
    // are no layers.
    Animator* bare = scene.CreateObject("Bare")->AddComponent<Animator>();
    Seconds(0.25f);
    EXPECT_EQ(bare->LayerCount(), 0);
    ::testing::internal::CaptureStderr();
    EXPECT_EQ(bare->GetCurrentStateName(0), "");
    EXPECT_NE(::testing::internal::GetCapturedStderr().find("no layer 0"), std::string::npos);
}

TEST_F(AnimatorTest, AStatesRateParameterScalesHowFastItPlays) {
    animator->Play("Walk", 0);
    // Movement has to be above 0.1, or the first frame would send Walk back to Idle and the time
    // read below would belong to another state.
    animator->SetFloat("Movement", 1.f);
    animator->SetFloat("Play Rate Locomotion", 0.5f);
    Seconds(0.5f);
    // Half a second at rate 0.5 plays 0.25 s of a 1 s state, which is 0.25 normalized.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.25f);
    animator->SetFloat("Play Rate Locomotion", 0.f);  // in the air: the walk holds still
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, BonesAreFoundByNameAnywhereBelowTheAnimator) {
    // The inner call runs first, so Hips ends up two levels below the animator and a search of
    // direct children alone would miss it.
    GameObject* hips = scene.CreateObject("Hips", scene.CreateObject("Armature", arms));
    EXPECT_EQ(animator->GetBone("Hips"), hips);
    EXPECT_EQ(animator->GetBone("Tail"), nullptr);
}

TEST_F(AnimatorTest, ATriggerIsConsumedByTheTransitionItFires) {
    animator->SetTrigger("Fire");
    // A pending trigger reads as true through GetBool, which is how the test sees it being set and
    // then consumed.
    EXPECT_TRUE(animator->GetBool("Fire"));
    Seconds(1.f / 64.f);
    EXPECT_TRUE(animator->IsInState("Fire", 1));
    EXPECT_FALSE(animator->GetBool("Fire"));
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Default", 1));  // back once it played through
}

TEST_F(AnimatorTest, ATriggerFromAnyStateRestartsTheStateItIsIn) {
    animator->SetTrigger("Fire");
    // Eight frames bring the 0.25 s Fire state to its middle, so it is still playing when the
    // second trigger comes.
    Seconds(0.125f);
    animator->SetTrigger("Fire");
    Seconds(1.f / 64.f);
    EXPECT_TRUE(animator->IsInState("Fire", 1));
    // The frame that takes the transition also advances the new state: 1/64 s of 0.25 s is 0.0625.
    // Without a restart it would read about 0.56.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(1), (1.f / 64.f) / 0.25f);
}

TEST_F(AnimatorTest, AnUnusedTriggerWaitsUntilItIsResetOrTaken) {
    animator->Play("Fire", 1);
    animator->SetTrigger("Reload");  // Reload leaves only from Default
    Seconds(0.125f);
    EXPECT_TRUE(animator->GetBool("Reload"));
    // The reset has to come while Fire is still playing. Once the layer was back in Default, a
    // trigger still pending would start Reload at once.
    animator->ResetTrigger("Reload");
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Default", 1));
    EXPECT_FALSE(animator->GetBool("Reload"));

    animator->SetTrigger("Reload");
    Seconds(1.f / 64.f);
    EXPECT_TRUE(animator->IsInState("Reload", 1));
}

TEST_F(AnimatorTest, ParameterConditionsMoveBetweenStates) {
    animator->SetFloat("Movement", 1.f);
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    animator->SetBool("Running", true);
    Seconds(1.f / 64.f);
    EXPECT_TRUE(animator->IsInState("Run"));
    animator->SetBool("Running", false);
    // Run has no direct way to Idle, so the state has to pass through Walk. Half a second leaves
    // room for both steps and the 0.25 s fade.
    animator->SetFloat("Movement", 0.f);
    Seconds(0.5f);
    EXPECT_TRUE(animator->IsInState("Idle"));
}

TEST_F(AnimatorTest, ACrossFadeBlendsBothStatesThenEndsInTheNewOne) {
    animator->CrossFade("Reload", 0.5f, 1);
    // The new state is reported from the moment the fade begins, not when it ends.
    EXPECT_TRUE(animator->IsInState("Reload", 1));
    Seconds(0.25f);
    EXPECT_TRUE(animator->IsInTransition(1));
    // The fade length is in seconds: 0.25 s into a 0.5 s fade gives each state half the weight.
    EXPECT_FLOAT_EQ(animator->GetStateWeight("Reload", 1), 0.5f);
    EXPECT_FLOAT_EQ(animator->GetStateWeight("Default", 1), 0.5f);
    Seconds(0.25f);
    EXPECT_FALSE(animator->IsInTransition(1));
    EXPECT_FLOAT_EQ(animator->GetStateWeight("Reload", 1), 1.f);
    EXPECT_FLOAT_EQ(animator->GetStateWeight("Default", 1), 0.f);
    // The incoming state plays during its fade, so after 0.5 s the 2 s Reload stands at 0.25.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(1), 0.25f);
}

TEST_F(AnimatorTest, ATransitionWithAFadeCrossFadesToo) {
    animator->SetFloat("Movement", 1.f);
    Seconds(0.125f);
    EXPECT_TRUE(animator->IsInState("Walk"));
    // Half of the 0.25 s fade has passed. One frame is worth 0.0625 of weight, so the tolerance
    // allows the fade to be a frame ahead or behind.
    EXPECT_NEAR(animator->GetStateWeight("Walk"), 0.5f, 0.07f);
    Seconds(0.25f);
    EXPECT_FALSE(animator->IsInTransition());
}

TEST_F(AnimatorTest, PlayJumpsToAStateAtANormalizedTimeOnTheLayerThatHasIt) {
    // Layer -1 searches for the layer that has the state, here layer 1. The start of 0.5 is
    // normalized, so it means 1 s into Reload.
    animator->Play("Reload", -1, 0.5f);
    EXPECT_TRUE(animator->IsInState("Reload", 1));
    EXPECT_FALSE(animator->IsInTransition(1));
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(1), 0.5f);
    animator->Play("Knife Attack");  // unknown: logged, nothing changes
    EXPECT_TRUE(animator->IsInState("Reload", 1));
}

class EventTest : public AnimatorTest, public ::testing::WithParamInterface<float> {};

// Frame lengths range from fine to coarser than the whole state. One 2.5 s frame passes 1.5 s, 2 s
// and the exit together, and must still fire both events in order, once each, before leaving. The
// run of at least 3 s also covers the 0.1 s fade back to Default.
TEST_P(EventTest, EventsFireOnceAtTheirTimeEvenWhenAFrameStepsOverIt) {
    const float frame = GetParam();
    animator->Play("Reload", 1);
    Seconds(3.f, frame);
    ASSERT_EQ(log->names, (std::vector<std::string>{"FillAmmunition", "AnimationEndedReload"}));
    EXPECT_TRUE(animator->IsInState("Default", 1));
}

INSTANTIATE_TEST_SUITE_P(FrameLengths, EventTest,
                         ::testing::Values(1.f / 64.f, 1.f / 60.f, 0.3f, 0.75f, 2.5f));

TEST_F(AnimatorTest, AnEventFiresInTheFrameItsTimeIsReached) {
    animator->Play("Reload", 1);
    // 96 frames of 1/64 s make exactly 1.5 s, so an event due at that moment belongs to this frame
    // and not to the next.
    Seconds(1.5f);
    EXPECT_EQ(log->names, std::vector<std::string>{"FillAmmunition"});
    Seconds(0.5f);
    EXPECT_EQ(log->names.size(), 2u);
}

TEST_F(AnimatorTest, ALoopingStateFiresItsEventsOnEveryPass) {
    auto c = std::make_shared<AnimatorController>();
    c->layers.emplace_back("Base Layer");
    // The event at 0 fires on entering the state and again at each wrap, so with a 0.5 s length
    // there is an event every 0.25 s.
    c->layers[0].states = {{"Walk", 0.5f, true, {{0.f, "Step"}, {0.25f, "Step"}}}};
    animator->SetController(c);
    Seconds(0.875f);  // passes at 0, 0.25, 0.5 and 0.75
    EXPECT_EQ(log->names.size(), 4u);
    // Three frames go from 0.875 to 1.275, 1.675 and 2.075 s, passing two, one and two events,
    // which makes 4 + 5 = 9.
    Seconds(1.2f, 0.4f);  // coarse frames still pass 1, 1.25, 1.5, 1.75 and 2 once each
    EXPECT_EQ(log->names.size(), 9u);
}

TEST_F(AnimatorTest, ADisabledAnimatorDoesNotAdvanceNorFireNorTransition) {
    animator->Play("Reload", 1);
    Seconds(0.5f);
    animator->SetEnabled(false);
    animator->SetFloat("Movement", 1.f);
    Seconds(3.f);
    // Reload stays where 0.5 of its 2 s left it. The Movement value set meanwhile is not acted on,
    // so the base layer remains in Idle.
    EXPECT_FLOAT_EQ(animator->GetNormalizedTime(1), 0.25f);
    EXPECT_TRUE(animator->IsInState("Idle"));
    EXPECT_TRUE(log->names.empty());
    animator->SetEnabled(true);
    // The disabled 3 s are not caught up: 0.5 + 1 s just reaches the event at 1.5 s and not the
    // one at 2 s.
    Seconds(1.f);
    EXPECT_EQ(log->names, std::vector<std::string>{"FillAmmunition"});
}

TEST_F(AnimatorTest, AnInstantiatedCopyStartsAfreshFromTheSameController) {
    animator->SetInteger("WeaponType", 2);
    animator->Play("Reload", 1, 0.5f);
    GameObject* copy = scene.Instantiate(*arms);
    auto* clone = copy->GetComponent<Animator>();
    // Both animators hold the same controller, but parameters and current states belong to each
    // one, so changing the original's does not show in the copy.
    EXPECT_EQ(clone->Controller(), animator->Controller());
    EXPECT_EQ(clone->GetInteger("WeaponType"), 0);
    EXPECT_TRUE(clone->IsInState("Default", 1));
}

}  // namespace
