/*
 * Checks the poses ProceduralHumanoid gives a small skeleton from the state and parameters of the
 * Animator beside it. The fixture builds hips, spine, head, arms and legs, then adds both
 * components to the body. Each test sets parameters, triggers or layer weights, runs frames, and
 * reads where the limbs point as world directions. With no turn on the body, +Z is forward, +X is
 * the right arm's side and -Y is a limb hanging at rest.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/ProceduralHumanoid.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {

using Type = AnimatorController::ParameterType;
using Transition = AnimatorController::Transition;

// A human's body: locomotion on the base layer, the weapon hold on layer 1.
std::shared_ptr<const AnimatorController> BodyController() {
    auto c = std::make_shared<AnimatorController>();
    // Move and Fly appear in no transition below; they are there for the humanoid to read, not for
    // changing states.
    c->parameters = {{"Move", Type::Float},        {"Fly", Type::Bool},
                     {"Aim", Type::Trigger},       {"Fire", Type::Trigger},
                     {"JumpStart", Type::Trigger}, {"JumpEnd", Type::Trigger}};
    c->layers.emplace_back("Base Layer");
    c->layers[0].states = {{"Locomotion", 1.f, true}, {"Jump", 1.f, true}};
    c->layers[0].transitions = {Transition("Locomotion", "Jump").When("JumpStart"),
                                Transition("Jump", "Locomotion").When("JumpEnd")};
    // The weapon layer starts at weight 0, so tests of held or aimed arms have to raise it first.
    c->layers.emplace_back("Weapon", 0.f);
    c->layers[1].states = {{"Hold", 1.f, true}, {"Aim", 1.f, true}, {"Fire", 0.5f}};
    // Aim and Fire are entered by trigger, and Fire passes to Aim after its 0.5 s, so a shot ends
    // with the weapon still raised.
    c->layers[1].transitions = {Transition("", "Aim").When("Aim"),
                                Transition("", "Fire").When("Fire"),
                                Transition("Fire", "Aim").AtExitTime(1.f)};
    return c;
}

// Holds a fresh scene and skeleton for each test. The member initializers run before the
// constructor body, so scene and body exist when the limbs are attached, and parents are made
// before their children.
class ProceduralHumanoidTest : public ::testing::Test {
protected:
    ProceduralHumanoidTest() {
        Time::Reset();
        GameObject* hips = Limb("Hips", body, {0, 1, 0});
        GameObject* spine = Limb("Spine", hips, {0, 0.1f, 0});
        Limb("Head", spine, {0, 0.5f, 0});
        Limb("ArmL", spine, {-0.3f, 0.45f, 0});
        Limb("ArmR", spine, {0.3f, 0.45f, 0});
        Limb("LegL", hips, {-0.15f, 0, 0});
        Limb("LegR", hips, {0.15f, 0, 0});
        animator = body->AddComponent<Animator>(BodyController());
        humanoid = body->AddComponent<ProceduralHumanoid>();
    }
    GameObject* Limb(const char* name, GameObject* parent, Vec3 at) {
        GameObject* limb = scene.CreateObject(name, parent);
        // The position is relative to the parent: ArmL at 0.45 above the spine, itself 0.1 above
        // hips at 1, ends up 1.55 high.
        limb->GetTransform().SetLocalPosition(at);
        return limb;
    }
    // Where a limb points, in world space (limbs hang along -Y at rest).
    Vec3 Points(GameObject* limb) const {
        return limb->GetTransform().TransformDirection({0, -1, 0});
    }
    GameObject* Find(const char* name) const;
    void Seconds(float seconds) {
        // The cast drops a part frame, so durations should be multiples of 1/64 s, as 10/64 is;
        // anything shorter than a frame would run nothing.
        for (int i = 0; i < static_cast<int>(seconds * 64.f); ++i) scene.Frame(1.f / 64.f);
    }

    Scene scene;
    GameObject* body = scene.CreateObject("Human");
    Animator* animator = nullptr;
    ProceduralHumanoid* humanoid = nullptr;
};

// Tries the paths below the hips and the spine before the body itself. LegL is found by the first,
// ArmL by the second, and Hips falls through to the last line.
GameObject* ProceduralHumanoidTest::Find(const char* name) const {
    for (const char* path : {"Hips/", "Hips/Spine/"}) {
        if (GameObject* o = body->Find(std::string(path) + name)) return o;
    }
    return body->Find(name);
}

TEST_F(ProceduralHumanoidTest, AStandingCharacterKeepsItsRestPose) {
    Seconds(1.f);
    for (const char* limb : {"ArmL", "ArmR", "LegL", "LegR"})
        EXPECT_NEAR(glm::distance(Points(Find(limb)), Vec3(0, -1, 0)), 0.f, 1e-5f) << limb;
}

TEST_F(ProceduralHumanoidTest, WalkingSwingsTheLegsInOppositionAndTheArmsAgainstThem) {
    // A forward swing shows in z as the sine of its angle, so the 0.3 below asks for at least
    // about 17 degrees from hanging.
    animator->SetFloat("Move", 1.f);
    Seconds(10.f / 64.f);  // a quarter cycle: the widest stride
    const Vec3 legL = Points(Find("LegL")), legR = Points(Find("LegR"));
    const Vec3 armL = Points(Find("ArmL"));
    EXPECT_GT(legL.z, 0.3f);  // left leg forward
    EXPECT_LT(legR.z, -0.3f);
    EXPECT_NEAR(legL.z, -legR.z, 1e-4f);
    EXPECT_LT(armL.z, -0.2f);                                        // left arm back
    EXPECT_GT(Find("Hips")->GetTransform().LocalPosition().y, 1.f);  // the step lifts the hips
}

TEST_F(ProceduralHumanoidTest, AFasterCharacterWalksAFasterCycle) {
    animator->SetFloat("Move", 0.25f);
    Seconds(0.5f);
    const float slow = humanoid->Phase();
    animator->SetFloat("Move", 0.5f);
    Seconds(0.5f);
    // The phase from the first half second is the unit: twice the Move value over an equal time
    // has to add twice as much, bringing the total to three times slow. This holds only while the
    // phase does not wrap in between.
    EXPECT_NEAR(humanoid->Phase() - slow, 2.f * slow, 1e-4f);
}

TEST_F(ProceduralHumanoidTest, FlyingBlendsInArmsSpreadAndLegsTrailing) {
    animator->SetFloat("Move", 1.f);
    animator->SetBool("Fly", true);
    // Half the blend in 0.125 s puts the full change at 0.25 s, so the 0.5 s waits below leave
    // ample room and also show that it stops at 1 and 0.
    Seconds(0.125f);
    EXPECT_NEAR(humanoid->FlyBlend(), 0.5f, 1e-4f);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(humanoid->FlyBlend(), 1.f);
    // An x beyond 0.8 means the arm is more than 53 degrees away from hanging down.
    EXPECT_LT(Points(Find("ArmL")).x, -0.8f);
    EXPECT_GT(Points(Find("ArmR")).x, 0.8f);
    EXPECT_LT(Points(Find("LegL")).z, -0.3f);  // no walking in the air: both trail behind
    // Move is still 1, so equal leg angles show that the walk swing has faded out completely.
    EXPECT_NEAR(Points(Find("LegL")).z, Points(Find("LegR")).z, 1e-4f);
    animator->SetBool("Fly", false);
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(humanoid->FlyBlend(), 0.f);
}

TEST_F(ProceduralHumanoidTest, AJumpStateTakesTheFlyPoseWhenTheTemplateHasNoFlyBool) {
    Destroy(humanoid);
    Seconds(1.f / 64.f);
    ProceduralHumanoid::Names names;
    names.fly = "";
    humanoid = body->AddComponent<ProceduralHumanoid>(names);
    // Fly is never set in this test, so the blend can only come from entering and leaving the Jump
    // state on the base layer.
    animator->SetTrigger("JumpStart");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(humanoid->FlyBlend(), 1.f);
    animator->SetTrigger("JumpEnd");
    Seconds(0.5f);
    EXPECT_FLOAT_EQ(humanoid->FlyBlend(), 0.f);
}

TEST_F(ProceduralHumanoidTest, TheWeaponLayerHoldsTheArmsUpAndAimingRaisesThemForward) {
    animator->SetLayerWeight(1, 1.f);
    Seconds(0.125f);
    const Vec3 held = Points(Find("ArmR"));
    // A hold at 45 degrees between down and forward gives z = sin 45, about 0.707. Aiming then
    // brings the arm to exactly +Z.
    EXPECT_NEAR(held.z, std::sin(glm::radians(45.f)), 1e-3f);
    animator->SetTrigger("Aim");
    Seconds(0.125f);
    EXPECT_NEAR(glm::distance(Points(Find("ArmR")), Vec3(0, 0, 1)), 0.f, 1e-3f);
}

TEST_F(ProceduralHumanoidTest, FiringKicksTheArmsUpThenSettlesBackToAiming) {
    animator->SetLayerWeight(1, 1.f);
    animator->SetTrigger("Fire");
    // Two frames are about 0.03 s into the 0.5 s Fire state, while the kick still lifts the arm
    // above level. The next second outlasts Fire and leads into Aim.
    Seconds(2.f / 64.f);
    EXPECT_GT(Points(Find("ArmR")).y, 0.2f);  // past straight forward
    Seconds(1.f);
    EXPECT_TRUE(animator->IsInState("Aim", 1));
    EXPECT_NEAR(Points(Find("ArmR")).y, 0.f, 1e-3f);
}

TEST_F(ProceduralHumanoidTest, WithTheAnimatorOffTheLimbsAreLeftToTheRagdoll) {
    animator->SetFloat("Move", 1.f);
    Seconds(0.25f);
    animator->SetEnabled(false);
    Transform& leg = Find("LegL")->GetTransform();
    // A quarter turn about Z takes the hanging direction (0, -1, 0) to (1, 0, 0). With Move still
    // 1, a humanoid that kept posing would overwrite it within the frames below.
    leg.SetLocalRotation(EulerDegrees({0, 0, 90}));
    Seconds(0.25f);
    EXPECT_NEAR(glm::distance(Points(Find("LegL")), Vec3(1, 0, 0)), 0.f, 1e-5f);
}

}  // namespace
