#include "game/match/ParticipantTemplates.h"

#include <array>
#include <memory>

#include "engine/audio/AudioSource.h"
#include "engine/core/Scene.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "engine/resources/Resources.h"
#include "game/match/Human.h"
#include "game/match/Layers.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

std::shared_ptr<const engine::Material> Paint(Vec4 colour) {
    return std::make_shared<engine::Material>(engine::Material{colour, nullptr, true});
}

GameObject* Part(GameObject& parent, const char* name, Vec3 position, Vec3 scale,
                 const std::shared_ptr<const engine::Mesh>& mesh, Vec4 colour) {
    GameObject* part = parent.GetScene().CreateObject(name, &parent);
    part->GetTransform().SetLocalPosition(position);
    GameObject* shape = parent.GetScene().CreateObject("Shape", part);
    // Limbs pivot at the joint and hang down along -Y.
    shape->GetTransform().SetLocalPosition({0.f, -scale.y * 0.5f, 0.f});
    shape->GetTransform().SetLocalScale(scale);
    shape->AddComponent<engine::MeshRenderer>(mesh, Paint(colour));
    return part;
}

void Label(GameObject& root, float height) {
    GameObject* label = root.GetScene().CreateObject("Nickname", &root);
    label->GetTransform().SetLocalPosition({0.f, height, 0.f});
    label->AddComponent<engine::TextLabel>("", Vec4(1.f))->SetSize(0.35f);
}

struct Look {
    Vec4 skin, shirt, trousers, hair;
};

// A low-poly person standing on its origin, 1.8 m tall, limbs named for the animator.
void HumanBody(GameObject& root, const Look& look) {
    const auto box = engine::Mesh::Box();
    GameObject* hips = Part(root, "Hips", {0.f, 1.0f, 0.f}, {0.36f, 0.18f, 0.22f}, box, look.trousers);
    GameObject* spine = Part(*hips, "Spine", {0.f, 0.58f, 0.f}, {0.42f, 0.55f, 0.24f}, box, look.shirt);
    GameObject* head = Part(*spine, "Head", {0.f, 0.26f, 0.f}, {0.24f, 0.26f, 0.24f}, box, look.skin);
    head->Child(0)->GetTransform().SetLocalPosition({0.f, 0.13f, 0.f});
    Part(*head, "Hair", {0.f, 0.28f, -0.02f}, {0.26f, 0.07f, 0.26f}, box, look.hair);
    Part(*spine, "ArmL", {-0.27f, 0.0f, 0.f}, {0.12f, 0.55f, 0.12f}, box, look.shirt);
    Part(*spine, "ArmR", {0.27f, 0.0f, 0.f}, {0.12f, 0.55f, 0.12f}, box, look.shirt);
    Part(*hips, "LegL", {-0.1f, -0.05f, 0.f}, {0.15f, 0.9f, 0.16f}, box, look.trousers);
    Part(*hips, "LegR", {0.1f, -0.05f, 0.f}, {0.15f, 0.9f, 0.16f}, box, look.trousers);
    GameObject* pack = Part(*spine, "Jetpack", {0.f, -0.05f, -0.2f}, {0.3f, 0.4f, 0.14f}, box, {0.35f, 0.35f, 0.38f, 1.f});
    GameObject* flames = root.GetScene().CreateObject("Flames", pack);
    flames->GetTransform().SetLocalPosition({0.f, -0.45f, 0.f});
    flames->AddComponent<engine::ParticleSystem>();
    flames->SetActive(false);
    root.AddComponent<engine::BlobShadow>();
}

void Controller(GameObject& root) {
    auto* controller = root.AddComponent<engine::CharacterController>();
    controller->SetHeight(1.8f);
    controller->SetRadius(0.35f);
    controller->SetCenter({0.f, 0.9f, 0.f});
}

void Ally(GameObject& root, const Look& look) {
    root.SetTag("Human");
    HumanBody(root, look);
    Controller(root);
    Label(root, 2.15f);
    root.AddComponent<Human>();
}

// The picture, touch trigger, label, sound, agent and shadow of a nextbot.
void NextbotBody(GameObject& root) {
    GameObject* body = root.GetScene().CreateObject("Body", &root);
    GameObject* picture = root.GetScene().CreateObject("Preview", body);
    picture->GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    picture->AddComponent<engine::SpriteRenderer>()->SetSize({3.f, 3.f});
    GameObject* touch = root.GetScene().CreateObject("Touch", body);
    touch->SetTag("Nextbot");
    touch->SetLayer(Layers::kNextbot);
    touch->GetTransform().SetLocalPosition({0.f, 1.5f, 0.f});
    auto* trigger = touch->AddComponent<engine::SphereCollider>();
    trigger->SetRadius(1.3f);
    trigger->SetTrigger(true);
    Label(root, 3.4f);
    auto* sound = root.AddComponent<engine::AudioSource>();
    sound->SetSpatialBlend(1.f);
    sound->SetMaxDistance(45.f);
    auto* agent = root.AddComponent<engine::NavMeshAgent>();
    agent->SetAgentTypeID(1);
    root.AddComponent<engine::BlobShadow>();
}

void NextbotTemplate(GameObject& root) {
    NextbotBody(root);
    root.AddComponent<Nextbot>();
}

void PlayerTemplate(GameObject& root, Configuration::PlayerType side) {
    root.SetTag("Player");
    if (side == Configuration::PlayerType::Human) {
        HumanBody(root, {{0.9f, 0.75f, 0.6f, 1}, {0.2f, 0.5f, 0.9f, 1}, {0.2f, 0.22f, 0.3f, 1}, {0.3f, 0.2f, 0.1f, 1}});
        Controller(root);
    } else {
        NextbotBody(root);
    }
    root.AddComponent<Player>()->Side = side;
}

constexpr std::array<Look, 10> kAllies{{
    {{0.95f, 0.8f, 0.65f, 1}, {0.85f, 0.2f, 0.2f, 1}, {0.2f, 0.25f, 0.45f, 1}, {0.25f, 0.15f, 0.05f, 1}},
    {{0.55f, 0.38f, 0.26f, 1}, {0.95f, 0.75f, 0.2f, 1}, {0.15f, 0.15f, 0.15f, 1}, {0.05f, 0.05f, 0.05f, 1}},
    {{0.85f, 0.65f, 0.5f, 1}, {0.2f, 0.7f, 0.35f, 1}, {0.45f, 0.35f, 0.25f, 1}, {0.85f, 0.7f, 0.3f, 1}},
    {{0.4f, 0.27f, 0.18f, 1}, {0.55f, 0.3f, 0.75f, 1}, {0.3f, 0.3f, 0.35f, 1}, {0.1f, 0.08f, 0.06f, 1}},
    {{0.98f, 0.85f, 0.72f, 1}, {0.95f, 0.5f, 0.15f, 1}, {0.1f, 0.3f, 0.55f, 1}, {0.7f, 0.25f, 0.1f, 1}},
    {{0.7f, 0.5f, 0.35f, 1}, {0.15f, 0.6f, 0.7f, 1}, {0.6f, 0.55f, 0.45f, 1}, {0.2f, 0.12f, 0.08f, 1}},
    {{0.9f, 0.72f, 0.58f, 1}, {0.9f, 0.9f, 0.9f, 1}, {0.25f, 0.2f, 0.2f, 1}, {0.55f, 0.55f, 0.55f, 1}},
    {{0.6f, 0.42f, 0.3f, 1}, {0.75f, 0.15f, 0.45f, 1}, {0.2f, 0.35f, 0.2f, 1}, {0.05f, 0.05f, 0.1f, 1}},
    {{0.88f, 0.7f, 0.55f, 1}, {0.3f, 0.3f, 0.32f, 1}, {0.65f, 0.5f, 0.3f, 1}, {0.95f, 0.85f, 0.55f, 1}},
    {{0.5f, 0.34f, 0.22f, 1}, {0.4f, 0.75f, 0.2f, 1}, {0.35f, 0.2f, 0.45f, 1}, {0.15f, 0.1f, 0.05f, 1}},
}};

}  // namespace

void ParticipantTemplates::Register() {
    using engine::Resources;
    Resources::RegisterTemplate("Prefabs/Players/Nextbot", NextbotTemplate);
    Resources::RegisterTemplate("Prefabs/Players/Player_Human",
                                [](GameObject& root) { PlayerTemplate(root, Configuration::PlayerType::Human); });
    Resources::RegisterTemplate("Prefabs/Players/Player_Nextbot",
                                [](GameObject& root) { PlayerTemplate(root, Configuration::PlayerType::Nextbot); });
    for (int i = 0; i < static_cast<int>(kAllies.size()); ++i)
        Resources::RegisterTemplate("Prefabs/Players/Allies/Allies_" + std::to_string(i),
                                    [i](GameObject& root) { Ally(root, kAllies[i]); });
    Resources::RegisterTemplate("Prefabs/Effects/NextbotDeathEffect", [](GameObject& root) {
        root.AddComponent<engine::ParticleSystem>();
    });
}
