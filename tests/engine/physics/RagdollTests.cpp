/*
 * Builds a ragdoll of three bodies, hips with two jointed legs, over a floor and checks it on both
 * sides of its switch. While off, its bodies are kinematic and their colliders are out of the
 * world; once on, they fall and the joints hold them together. A test switches it on first, knocks
 * it if it needs to topple, and then steps long enough for it to settle.
 */
#include <gtest/gtest.h>

#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Ragdoll.h"
#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

// A character standing on the floor: hips at 1 m, two legs hanging from them.
class RagdollTest : public ::testing::Test, public PhysicsScene {
protected:
    void SetUp() override {
        Floor();
        character = Object("character", {0.f, 0.f, 0.f});
        hips = Bone("hips", character, {0.f, 1.f, 0.f});
        hips->AddComponent<BoxCollider>()->SetSize({0.4f, 0.3f, 0.3f});
        hips->AddComponent<Rigidbody>()->SetMass(10.f);
        for (float side : {-0.15f, 0.15f}) {
            // Legs are children of the hips, and their joints are given no body to connect to; a
            // test below expects them to find the hips' body. Each capsule is centred at 1 - 0.1 -
            // 0.4 = 0.5 m above the floor.
            GameObject* leg = Bone(side < 0.f ? "left" : "right", hips, {side, -0.1f, 0.f});
            auto* capsule = leg->AddComponent<CapsuleCollider>();
            capsule->SetRadius(0.08f);
            capsule->SetHeight(0.8f);
            capsule->SetCenter({0.f, -0.4f, 0.f});
            leg->AddComponent<Rigidbody>()->SetMass(5.f);
            leg->AddComponent<CharacterJoint>();
        }
        ragdoll = character->AddComponent<Ragdoll>();
    }

    // The push a downed character gets from whoever knocked it over.
    static void Knock(Ragdoll& r) {
        // The blast starts one metre to the -X side of the hips, so it pushes towards +X. The
        // point is taken once, before any part is pushed, and VelocityChange leaves mass out, so
        // the 10 kg hips and 5 kg legs follow the same rule. Call it after SetActive(true), as a
        // kinematic body ignores the push.
        const Vec3 from = r.Hips()->Position() - Vec3(1.f, 0.f, 0.f);
        for (Rigidbody* part : r.Parts())
            part->AddExplosionForce(3.f, from, 10.f, 0.5f, ForceMode::VelocityChange);
    }

    GameObject* Bone(const std::string& name, GameObject* parent, Vec3 local) {
        GameObject* bone = scene.CreateObject(name, parent);
        bone->GetTransform().SetLocalPosition(local);
        return bone;
    }

    GameObject* character = nullptr;
    GameObject* hips = nullptr;
    Ragdoll* ragdoll = nullptr;
};

TEST_F(RagdollTest, StaysKinematicWithItsCollidersOffUntilSwitchedOn) {
    Steps(30);
    EXPECT_FALSE(ragdoll->IsActive());
    EXPECT_EQ(ragdoll->Parts().size(), 3u);
    for (Rigidbody* part : ragdoll->Parts()) {
        EXPECT_TRUE(part->IsKinematic());
        EXPECT_FALSE(part->GetComponent<Collider>()->IsRegistered());
    }
    EXPECT_EQ(ragdoll->Hips(), &hips->GetTransform());
    // The comparison is exact: thirty steps under gravity must not shift the hips at all.
    EXPECT_EQ(hips->GetTransform().Position(), Vec3(0.f, 1.f, 0.f));
}

TEST_F(RagdollTest, SwitchedOnItFallsAndTheHipsComeToLieOnTheFloor) {
    ragdoll->SetActive(true);
    for (Rigidbody* part : ragdoll->Parts()) EXPECT_FALSE(part->IsKinematic());
    Knock(*ragdoll);
    Steps(200);
    // The floor's top is at y = 0, so hips between 0 and 0.5 have come down from 1 m without
    // sinking through. A leg starts about 0.18 from the hips (0.15 sideways, 0.1 down), and the
    // 0.35 limit leaves the joints some give.
    const Vec3 lying = ragdoll->Hips()->Position();
    EXPECT_LT(lying.y, 0.5f);
    EXPECT_GT(lying.y, 0.f);
    // The joints keep the legs attached to the hips.
    for (GameObject* leg : hips->Children())
        EXPECT_LT(glm::distance(leg->GetTransform().Position(), lying), 0.35f);
}

TEST_F(RagdollTest, SwitchedBackOffItHoldsStillWhereItLay) {
    ragdoll->SetActive(true);
    Steps(100);
    ragdoll->SetActive(false);
    // Read after the switch, so the fifty steps that follow are compared with the pose the ragdoll
    // was frozen in.
    const Vec3 lying = ragdoll->Hips()->Position();
    Steps(50);
    EXPECT_EQ(ragdoll->Hips()->Position(), lying);
}

TEST_F(RagdollTest, JointsConnectOnlyWhileBothBodiesAreSimulated) {
    auto* joint = scene.Find("character/hips/left")->GetComponent<CharacterJoint>();
    EXPECT_EQ(joint->ConnectedBody(), hips->GetComponent<Rigidbody>());
    EXPECT_FALSE(joint->IsConnected());
    ragdoll->SetActive(true);
    EXPECT_TRUE(joint->IsConnected());
    // Taking the hips' collider away ends the connection at once, with no step in between.
    hips->GetComponent<Collider>()->SetEnabled(false);
    EXPECT_FALSE(joint->IsConnected());
}

TEST_F(RagdollTest, AClonedCharacterHasARagdollOfItsOwn) {
    // The original is put to sleep before the copy is made and stays that way, so just the copy
    // falls. The copy then has to be activated itself before its ragdoll is switched on.
    character->SetActive(false);
    GameObject* copy =
        scene.Instantiate(*character, nullptr, {5.f, 0.f, 0.f}, Quat(1.f, 0.f, 0.f, 0.f));
    copy->SetActive(true);
    auto* copyRagdoll = copy->GetComponent<Ragdoll>();
    copyRagdoll->SetActive(true);
    Knock(*copyRagdoll);
    Steps(200);
    EXPECT_GT(copyRagdoll->Hips()->Position().x, 4.f);  // where it stood, not at the original
    EXPECT_LT(copyRagdoll->Hips()->Position().y, 0.5f);
    auto* joint = copy->Find("hips/left")->GetComponent<CharacterJoint>();
    EXPECT_TRUE(joint->IsConnected());
    // The joint has to point at the copy's own hips; a reference carried over from the original
    // would tie the leg to a body in another character.
    EXPECT_EQ(joint->ConnectedBody(), copy->Find("hips")->GetComponent<Rigidbody>());
}

}  // namespace
