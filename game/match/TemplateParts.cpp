/*
 * Assembles participants as trees of scene objects, each function adding children or components to
 * the root it is handed. Part is the building block of the human body: it makes an unscaled pivot
 * holding a scaled shape, and returned pivots become the parents of further parts, so turning one
 * carries everything below it. Shapes go through Tinted, which shares one material, and the
 * nextbot body reuses Label for its nickname. Nothing else is kept between calls, so a function
 * called twice on one root adds its pieces twice.
 */
#include "game/match/TemplateParts.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/match/Layers.h"
#include "game/tools/AudioGroups.h"
#include "kit/models/WeaponModels.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;
using Category = Configuration::StoreWeaponType;

namespace {

// The store's weapon categories list the kit's shapes in the same order.
kit::WeaponShape ShapeOf(Category category) {
    // An index below zero or past the kit's last shape becomes a rifle, so the cast can't yield a
    // shape the kit doesn't have.
    const int index = static_cast<int>(category);
    return index >= 0 && index < kit::kWeaponShapeCount ? static_cast<kit::WeaponShape>(index)
                                                        : kit::WeaponShape::Rifle;
}

}  // namespace

// Makes a new material on each call, so callers that want to share one must hold on to the result,
// as Tinted does.
std::shared_ptr<const engine::Material> TemplateParts::Paint(Vec4 colour) {
    return std::make_shared<engine::Material>(engine::Material{colour, nullptr, true});
}

engine::MeshRenderer* TemplateParts::Tinted(GameObject& object,
                                            const std::shared_ptr<const engine::Mesh>& mesh,
                                            Vec4 colour) {
    // Built on the first call and then reused by every later one. The tint has to go on the
    // renderer, since the material belongs to all parts at once.
    static const auto white = Paint(Vec4(1.f));
    auto* renderer = object.AddComponent<engine::MeshRenderer>(mesh, white);
    renderer->SetColour(colour);
    return renderer;
}

// Returns the pivot, not the visible shape. The size is set on the inner "Shape" only, so children
// hung from the pivot are not stretched by it.
GameObject* TemplateParts::Part(GameObject& parent, const char* name, Vec3 position, Vec3 scale,
                                const std::shared_ptr<const engine::Mesh>& mesh, Vec4 colour) {
    GameObject* part = parent.GetScene().CreateObject(name, &parent);
    part->GetTransform().SetLocalPosition(position);
    GameObject* shape = parent.GetScene().CreateObject("Shape", part);
    // Limbs pivot at the joint and hang down along -Y.
    shape->GetTransform().SetLocalPosition({0.f, -scale.y * 0.5f, 0.f});
    shape->GetTransform().SetLocalScale(scale);
    Tinted(*shape, mesh, colour);
    return part;
}

// The text starts empty; only its place and look are settled here.
void TemplateParts::Label(GameObject& root, float height) {
    GameObject* label = root.GetScene().CreateObject("Nickname", &root);
    label->GetTransform().SetLocalPosition({0.f, height, 0.f});
    auto* text = label->AddComponent<engine::TextLabel>("", Vec4(1.f));
    text->SetSize(0.35f);
    // Readable across a street, never a banner up close; gone where the fog hides the body.
    text->SetScreenHeight(0.026f, 0.042f);
    text->SetFade(40.f, 65.f);
}

void TemplateParts::HumanBody(GameObject& root, const Look& look) {
    const auto box = engine::Mesh::Box();
    // Positions are relative to the parent and add up: the spine's pivot is at 1.0 + 0.58 = 1.58,
    // and its 0.55 box hangs from there down to 1.03, just inside the top of the hips.
    GameObject* hips =
        Part(root, "Hips", {0.f, 1.0f, 0.f}, {0.36f, 0.18f, 0.22f}, box, look.trousers);
    GameObject* spine =
        Part(*hips, "Spine", {0.f, 0.58f, 0.f}, {0.42f, 0.55f, 0.24f}, box, look.shirt);
    GameObject* head =
        Part(*spine, "Head", {0.f, 0.26f, 0.f}, {0.24f, 0.26f, 0.24f}, box, look.skin);
    // Child 0 is the "Shape" Part has just made, so this must run before anything else could take
    // that place. Raising it by half its 0.26 height makes the head stand on its pivot instead of
    // hanging from it.
    head->Child(0)->GetTransform().SetLocalPosition({0.f, 0.13f, 0.f});
    // Hangs from 0.28 to 0.21 above the head's pivot, capping the top of the head, and is slightly
    // wider so that it shows around the sides.
    Part(*head, "Hair", {0.f, 0.28f, -0.02f}, {0.26f, 0.07f, 0.26f}, box, look.hair);
    // 0.27 is half the torso's width plus half the arm's, 0.21 + 0.06, so the arms touch the torso
    // without sinking into it.
    Part(*spine, "ArmL", {-0.27f, 0.0f, 0.f}, {0.12f, 0.55f, 0.12f}, box, look.shirt);
    Part(*spine, "ArmR", {0.27f, 0.0f, 0.f}, {0.12f, 0.55f, 0.12f}, box, look.shirt);
    // The legs hang from the hips, not the spine, so bending the upper body leaves them in place.
    Part(*hips, "LegL", {-0.1f, -0.05f, 0.f}, {0.15f, 0.9f, 0.16f}, box, look.trousers);
    Part(*hips, "LegR", {0.1f, -0.05f, 0.f}, {0.15f, 0.9f, 0.16f}, box, look.trousers);
    GameObject* pack = Part(*spine, "Jetpack", {0.f, -0.05f, -0.2f}, {0.3f, 0.4f, 0.14f}, box,
                            {0.35f, 0.35f, 0.38f, 1.f});
    GameObject* flames = root.GetScene().CreateObject("Flames", pack);
    flames->GetTransform().SetLocalPosition({0.f, -0.45f, 0.f});
    flames->AddComponent<engine::ParticleSystem>();
    // Off from the start, so the pack shows no flames until something activates this object.
    flames->SetActive(false);
    root.AddComponent<engine::BlobShadow>();
}

void TemplateParts::Controller(GameObject& root) {
    auto* controller = root.AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(0.35f);
    // Half the height, which puts the bottom of the capsule at the object's origin.
    controller->SetCenter({0.f, 0.9f, 0.f});
}

void TemplateParts::NextbotBody(GameObject& root) {
    GameObject* body = root.GetScene().CreateObject("Body", &root);
    GameObject* picture = root.GetScene().CreateObject("Preview", body);
    // Half of the picture's 3 m height, so its lower edge meets the ground.
    picture->GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    auto* face = picture->AddComponent<engine::SpriteRenderer>();
    face->SetSize({3.f, 3.f});
    // Seen from a roof or from above, an upright picture would show its edge.
    face->SetMode(engine::BillboardMode::FaceCamera);
    // Never smaller than a thumbnail: a face far down a street must still be told apart.
    face->SetMinScreenHeight(0.05f);
    GameObject* touch = root.GetScene().CreateObject("Touch", body);
    touch->SetTag("Nextbot");
    touch->SetLayer(Layers::kNextbot);
    touch->GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    auto* trigger = touch->AddComponent<engine::SphereCollider>();
    // Reaches from 0.2 to 2.8 m above the ground, a little inside the picture's edges, so a touch
    // needs more than grazing its border.
    trigger->SetRadius(1.3f);
    trigger->SetTrigger(true);
    // Leaves 0.4 m between the top of the picture and the label's origin.
    Label(root, 3.4f);
    // Heard from across the map, and swelling over the last few metres of a chase.
    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetSpatialBlend(1.f);
    sound->SetMinDistance(4.f);
    sound->SetMaxDistance(45.f);
    sound->SetGroup(AudioGroups::kNextbotLoops);
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetAgentTypeID(1);
    root.AddComponent<engine::BlobShadow>();
}

// The colour is the same dark grey for all categories; only the shape and scale differ.
void TemplateParts::Gun(GameObject& root, Category category, float scale) {
    kit::BuildWeaponModel(root, ShapeOf(category), {0.25f, 0.26f, 0.3f, 1.f}, scale);
}
