#include "game/match/LootTemplates.h"

#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/match/Loot.h"
#include "game/match/TemplateParts.h"

using engine::GameObject;
using engine::Vec3;
using engine::Vec4;

namespace {

void Shape(GameObject& root, const char* name, const std::shared_ptr<const engine::Mesh>& mesh,
           Vec3 position, Vec3 scale, Vec4 colour) {
    GameObject* part = root.GetScene().CreateObject(name, &root);
    part->GetTransform().SetLocalPosition(position);
    part->GetTransform().SetLocalScale(scale);
    TemplateParts::Tinted(*part, mesh, colour);
}

// A pickup floats a little above the floor inside a trigger the participants walk into.
void Pickup(GameObject& root, Loot::Type type, float radius) {
    auto* trigger = root.AddComponent<engine::SphereCollider>();
    trigger->SetTrigger(true);
    trigger->SetRadius(radius);
    trigger->SetCenter({0.f, 0.8f, 0.f});
    root.AddComponent<engine::BlobShadow>();
    root.AddComponent<Loot>(type);
}

void Jetpack(GameObject& root) {
    const auto box = engine::Mesh::Box(), cylinder = engine::Mesh::Cylinder(16);
    Shape(root, "Tank", cylinder, {-0.18f, 0.9f, 0.f}, {0.3f, 0.35f, 0.3f},
          {0.2f, 0.6f, 0.95f, 1.f});
    Shape(root, "Tank", cylinder, {0.18f, 0.9f, 0.f}, {0.3f, 0.35f, 0.3f},
          {0.2f, 0.6f, 0.95f, 1.f});
    Shape(root, "Harness", box, {0.f, 0.9f, -0.12f}, {0.6f, 0.5f, 0.08f},
          {0.25f, 0.25f, 0.28f, 1.f});
    Pickup(root, Loot::Type::Jump, 0.9f);
}

void Coin(GameObject& root) {
    GameObject* face = root.GetScene().CreateObject("Coin", &root);
    face->GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
    face->GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    face->GetTransform().SetLocalScale({0.6f, 0.05f, 0.6f});
    face->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(24),
                                             TemplateParts::Paint({1.f, 0.8f, 0.15f, 1.f}));
    Pickup(root, Loot::Type::Coin, 0.7f);
}

void GoldBar(GameObject& root) {
    Shape(root, "Bar", engine::Mesh::Box(), {0.f, 0.7f, 0.f}, {0.8f, 0.25f, 0.4f},
          {1.f, 0.75f, 0.1f, 1.f});
    Pickup(root, Loot::Type::GoldBar, 0.9f);
}

// A hoverboard: a deck, a glowing underside, a mast to lean on.
void Board(GameObject& root, Vec4 colour) {
    const auto box = engine::Mesh::Box();
    Shape(root, "Deck", box, {0.f, 0.45f, 0.f}, {0.9f, 0.12f, 2.f}, colour);
    Shape(root, "Glow", box, {0.f, 0.36f, 0.f}, {0.7f, 0.06f, 1.7f}, {0.4f, 1.f, 0.95f, 1.f});
    Shape(root, "Mast", box, {0.f, 0.95f, 0.75f}, {0.08f, 0.9f, 0.08f}, {0.3f, 0.3f, 0.32f, 1.f});
}

constexpr Vec4 kCarColours[3] = {
    {0.9f, 0.2f, 0.25f, 1.f}, {0.2f, 0.45f, 0.95f, 1.f}, {0.3f, 0.85f, 0.35f, 1.f}};

void CarPickup(GameObject& root, int kind) {
    Board(root, kCarColours[kind]);
    Pickup(root, static_cast<Loot::Type>(static_cast<int>(Loot::Type::Car_0) + kind), 1.4f);
}

void RiddenCar(GameObject& root, int kind) {
    Board(root, kCarColours[kind]);
    root.SetTag("Car");
    auto* body = root.AddComponent<engine::BoxCollider>();
    body->SetSize({0.9f, 0.6f, 2.f});
    body->SetCenter({0.f, 0.5f, 0.f});
    root.AddComponent<engine::BlobShadow>();
}

}  // namespace

void LootTemplates::Register() {
    using engine::Resources;
    Resources::RegisterTemplate("Prefabs/Loot/Loot_Jump", Jetpack);
    Resources::RegisterTemplate("Prefabs/Loot/Loot_Coin", Coin);
    Resources::RegisterTemplate("Prefabs/Loot/Loot_GoldBar", GoldBar);
    for (int kind = 0; kind < 3; ++kind) {
        const std::string name = "Car_" + std::to_string(kind);
        Resources::RegisterTemplate("Prefabs/Loot/Loot_" + name,
                                    [kind](GameObject& root) { CarPickup(root, kind); });
        Resources::RegisterTemplate("Prefabs/Cars/" + name,
                                    [kind](GameObject& root) { RiddenCar(root, kind); });
    }
    // Every other kind can be asked for by name; such a pickup does not stay on a map.
    for (const auto& [type, name] : EnumNames<Loot::Type>::kValues) {
        if (type == Loot::Type::Jump || type == Loot::Type::Coin || type == Loot::Type::GoldBar ||
            type == Loot::Type::Car_0 || type == Loot::Type::Car_1 || type == Loot::Type::Car_2)
            continue;
        Resources::RegisterTemplate("Prefabs/Loot/Loot_" + std::string(name),
                                    [kind = type](GameObject& root) { Pickup(root, kind, 0.8f); });
    }
}
