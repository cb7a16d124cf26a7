/*
 * Builds the user's participant in code, as two templates that share one path. PlayerTemplate
 * gives the root its controller and movement, then the camera rig, then the parts of its side:
 * hands and a full body for the human, a picture and a touch trigger for the nextbot. Character
 * and Player go on last, when the objects below the root exist. The first-person layer ties the
 * pieces together: the hands are put on it, the world camera skips it and the hands' camera draws
 * nothing else.
 */
#include "game/player/PlayerTemplates.h"

#include <glm/geometric.hpp>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/ProceduralHumanoid.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/match/Footsteps.h"
#include "game/match/HumanTemplates.h"
#include "game/match/Layers.h"
#include "game/match/TemplateParts.h"
#include "game/player/Character.h"
#include "game/player/LookAtCamera.h"
#include "game/player/Movement.h"
#include "game/player/Player.h"
#include "game/player/PlayerTouch.h"
#include "game/player/RagdollCamera.h"
#include "game/tools/SoundEffects.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using AC = engine::AnimatorController;
using Side = Configuration::PlayerType;

namespace {

// Height of the head above the root for both sides; the third-person spot is measured from here
// too.
constexpr float kEyeHeight = 1.62f;
const TemplateParts::Look kUserLook{
    {0.9f, 0.75f, 0.6f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.2f, 0.22f, 0.3f, 1}, {0.3f, 0.2f, 0.1f, 1}};

// Made on the first call and then shared by the first-person and third-person animators of both
// sides' templates, so it is handed out as const: a change for one body would show in the others.
std::shared_ptr<const AC> BodyAnimator() {
    static const auto controller = [] {
        auto c = std::make_shared<AC>();
        c->parameters = {{"Move", AC::ParameterType::Float}, {"Fly", AC::ParameterType::Bool}};
        AC::Layer base("Base");
        base.states = {AC::State("Move", 1.f, true)};
        c->layers = {std::move(base)};
        return c;
    }();
    return controller;
}

GameObject* Child(GameObject& parent, const char* name, Vec3 position) {
    GameObject* child = parent.GetScene().CreateObject(name, &parent);
    child->GetTransform().SetLocalPosition(position);
    return child;
}

// Tuned for the game's feel: a quick climb on the jetpack and a firm fall.
void Feet(GameObject& root, float radius, float height) {
    auto* controller = root.AddComponent<engine::CharacterController>();
    controller->SetHeight(height);
    controller->SetRadius(radius);
    // The centre at half the height puts the capsule's bottom on the root's origin: a height of
    // 1.8 gives a centre of 0.9 and a span from 0 to 1.8. The root's position is therefore where
    // the feet stand.
    controller->SetCenter({0.f, height * 0.5f, 0.f});
    auto* movement = root.AddComponent<Movement>();
    movement->jumpForce = 2.4f;
    movement->gravity = 24.f;
    movement->jumpGravity = 20.f;
    movement->speedWalking = 6.f;
    movement->speedRunning = 9.5f;
    movement->speedAiming = 4.f;
}

// A forearm from `elbow` to `wrist` (hands space), `thickness` across.
void Forearm(GameObject& hands, const char* name, Vec3 elbow, Vec3 wrist, float thickness) {
    const Vec3 along = wrist - elbow;
    // The box sits midway between the joints, its forward axis turned along the arm and stretched
    // to the distance. For the right arm that distance is the length of (-0.17, 0.29, 0.3), about
    // 0.45.
    GameObject* arm = Child(hands, name, (elbow + wrist) * 0.5f);
    arm->GetTransform().SetLocalRotation(engine::LookRotation(along));
    arm->GetTransform().SetLocalScale({thickness, thickness, glm::length(along)});
    arm->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                            TemplateParts::Paint(kUserLook.shirt));
    // The hand is a sibling of the arm, not its child, or the arm's uneven scale would stretch it
    // as well.
    GameObject* hand = Child(hands, "Hand", wrist);
    hand->GetTransform().SetLocalRotation(engine::LookRotation(along));
    hand->GetTransform().SetLocalScale(Vec3(thickness * 1.05f));
    hand->AddComponent<engine::MeshRenderer>(engine::Mesh::Box(),
                                             TemplateParts::Paint(kUserLook.skin));
}

// The right hand on the grip, the left under the barrel; without a weapon both rest low.
void Arms(GameObject& hands) {
    Forearm(hands, "ArmR", {0.42f, -0.55f, 0.12f}, {0.25f, -0.26f, 0.42f}, 0.085f);
    Forearm(hands, "ArmL", {-0.12f, -0.6f, 0.2f}, {0.2f, -0.24f, 0.66f}, 0.08f);
}

// The eyes, the world camera and the hands' camera; returns the eyes.
GameObject& CameraRig(GameObject& root, float thirdDistance, float thirdHeight) {
    GameObject* head = Child(root, "Head", {0.f, kEyeHeight, 0.f});
    GameObject* camera = Child(*head, "MainCamera", Vec3(0.f));
    camera->SetTag("MainCamera");
    auto* world = camera->AddComponent<engine::Camera>();
    world->SetNearClip(0.1f);
    // Leaves out the one layer that the hands' camera draws, so the hands don't appear twice.
    world->SetCullingMask(~(1u << Layers::kFirstPerson));
    camera->AddComponent<engine::AudioListener>();
    // Has to start switched off: it takes its offset from the view direction at the moment it is
    // enabled, and while on it pulls the camera out of the head.
    camera->AddComponent<RagdollCamera>()->SetEnabled(false);
    GameObject* depth = Child(*camera, "DepthCamera", Vec3(0.f));
    auto* hands = depth->AddComponent<engine::Camera>();
    // Clearing depth alone keeps the world's picture and forgets its distances, so the hands are
    // drawn over a near wall instead of sinking into it.
    hands->SetClear(engine::ClearFlags::DepthOnly);
    hands->SetDepth(1.f);
    hands->SetNearClip(0.02f);
    hands->SetFieldOfView(62.f);
    hands->SetCullingMask(1u << Layers::kFirstPerson);
    // Behind the head and to its right, and turning with it. The height adds to the eyes': the
    // human's 0.5 puts the spot 2.12 above the root, the nextbot's 1.6 puts it at 3.22.
    GameObject* third = Child(*head, "ThirdPersonViewRoot", {0.6f, thirdHeight, -thirdDistance});
    third->GetTransform().SetLocalEulerAngles({12.f, 0.f, 0.f});
    // This is MainCamera, the object below Head, so what the caller hangs from it follows the
    // view.
    return *camera;
}

// The first-person body: the hands and the weapons made under them.
void FirstPersonBody(GameObject& camera) {
    GameObject* body = Child(camera, "FirstPersonBody", Vec3(0.f));
    body->AddComponent<engine::Animator>()->SetController(BodyAnimator());
    GameObject* hands = Child(*body, "Hands", Vec3(0.f));
    // Shrinks positions as well as sizes: the left wrist, 0.66 ahead in hands space, ends up 0.495
    // ahead of the camera.
    hands->GetTransform().SetLocalScale(Vec3(0.75f));
    Arms(*hands);
    // Comes after Arms so that the arm and hand boxes get the layer too; a part left out would be
    // missed by the hands' camera.
    body->SetLayerRecursively(Layers::kFirstPerson);
}

// The body's parts are made first, as the ragdoll and the flames are set up on them. The jetpack's
// sound and the footsteps go on the root instead of the body, so switching the body off doesn't
// switch them off with it.
void HumanSide(GameObject& root) {
    GameObject* body = Child(root, "ThirdPersonBody", Vec3(0.f));
    TemplateParts::HumanBody(*body, kUserLook);
    body->AddComponent<engine::Animator>()->SetController(BodyAnimator());
    body->AddComponent<engine::ProceduralHumanoid>();
    HumanTemplates::AddRagdoll(*body);
    HumanTemplates::SetUpJetpackFlames(*body);
    if (GameObject* flames = body->Find("Hips/Spine/Jetpack/Flames")) flames->SetActive(true);
    auto* jetpack = root.AddComponent<engine::AudioSource>();
    jetpack->SetClip(SoundEffects::Variant("Jetpack"));
    jetpack->SetLoop(true);
    jetpack->SetVolume(0.6f);
    Footsteps::AddTo(root);
    // Starts hidden, as the first-person hands are what the user sees at first.
    body->SetActive(false);
}

void NextbotSide(GameObject& root) {
    // The user's own picture turns to face the camera whole, so it never shows edge-on even
    // from above; the picture is turned round on its holder, as a quad facing the camera shows
    // its back.
    GameObject* holder = Child(root, "Preview", {0.f, 1.5f, 0.f});
    holder->AddComponent<LookAtCamera>();
    GameObject* picture = Child(*holder, "Picture", Vec3(0.f));
    picture->GetTransform().SetLocalRotation(glm::angleAxis(glm::pi<float>(), Vec3(0.f, 1.f, 0.f)));
    auto* sprite = picture->AddComponent<engine::SpriteRenderer>();
    // Three units high around a centre at 1.5, the picture spans 0 to 3, the same as the nextbot's
    // controller.
    sprite->SetSize({3.f, 3.f});
    // The holder already does the turning; a billboard mode of the sprite's own would turn the
    // picture a second time.
    sprite->SetMode(engine::BillboardMode::None);
    GameObject* touch = Child(root, "Touch", {0.f, 1.5f, 0.f});
    touch->SetTag("Nextbot");
    touch->SetLayer(Layers::kNextbot);
    auto* trigger = touch->AddComponent<engine::SphereCollider>();
    // Reaches 0.5 beyond the controller's radius of 0.8, so a touch is noticed before the two
    // bodies block each other.
    trigger->SetRadius(1.3f);
    trigger->SetTrigger(true);
    // PlayerTouch looks for the Player above it in Awake, and PlayerTemplate adds that Player only
    // after this function, so Awake must not run before the template is complete.
    touch->AddComponent<PlayerTouch>();
    root.AddComponent<engine::BlobShadow>();
}

void PlayerTemplate(GameObject& root, Side side) {
    root.SetTag("Player");
    const bool human = side == Side::Human;
    if (human)
        Feet(root, 0.35f, 1.8f);
    else
        Feet(root, 0.8f, 3.f);
    GameObject& camera = human ? CameraRig(root, 3.2f, 0.5f) : CameraRig(root, 7.5f, 1.6f);
    if (human) {
        FirstPersonBody(camera);
        HumanSide(root);
    } else {
        NextbotSide(root);
    }
    root.AddComponent<Character>();
    // The side is set once AddComponent has returned, so nothing that runs during the adding can
    // rely on it.
    root.AddComponent<Player>()->_myType = side;
}

}  // namespace

// Each builder fixes its side, so the name a template is loaded by decides which participant comes
// out.
void PlayerTemplates::Register() {
    engine::Resources::RegisterTemplate("Prefabs/Players/Player_Human", [](GameObject& root) {
        PlayerTemplate(root, Side::Human);
    });
    engine::Resources::RegisterTemplate("Prefabs/Players/Player_Nextbot", [](GameObject& root) {
        PlayerTemplate(root, Side::Nextbot);
    });
}
