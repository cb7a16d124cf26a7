#include "game/match/LootTemplates.h"

#include <algorithm>
#include <map>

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

// Made once for every kind of pickup, so all the rings, beams and coins lying about draw in a
// batch each rather than one per kind.
std::shared_ptr<const engine::Mesh> Cylinder(int segments) {
    static std::map<int, std::shared_ptr<const engine::Mesh>> made;
    std::shared_ptr<const engine::Mesh>& mesh = made[segments];
    if (!mesh) mesh = engine::Mesh::Cylinder(segments);
    return mesh;
}

// The part of a pickup that bobs (and spins, for a coin); made on first use.
GameObject& Model(GameObject& root) {
    if (GameObject* model = root.Find("Model")) return *model;
    return *root.GetScene().CreateObject("Model", &root);
}

void Shape(GameObject& root, const char* name, const std::shared_ptr<const engine::Mesh>& mesh,
           Vec3 position, Vec3 scale, Vec4 colour, bool lit = true) {
    GameObject* part = root.GetScene().CreateObject(name, &Model(root));
    part->GetTransform().SetLocalPosition(position);
    part->GetTransform().SetLocalScale(scale);
    if (lit)
        TemplateParts::Tinted(*part, mesh, colour);
    else
        part->AddComponent<engine::MeshRenderer>(
            mesh, std::make_shared<engine::Material>(engine::Material{colour, nullptr, false}));
}

// An unlit ring on the floor and a thin beam in the pickup's colour: bright whatever the
// light, so a pickup reads from 30 m on a phone.
void Glow(GameObject& root, Vec4 colour, float radius) {
    const Vec4 bright{std::min(1.f, colour.x + 0.25f), std::min(1.f, colour.y + 0.25f),
                      std::min(1.f, colour.z + 0.25f), 1.f};
    GameObject* ring = root.GetScene().CreateObject("Glow", &root);
    ring->GetTransform().SetLocalPosition({0.f, 0.03f, 0.f});
    ring->GetTransform().SetLocalScale({radius * 2.f, 0.02f, radius * 2.f});
    ring->AddComponent<engine::MeshRenderer>(
        Cylinder(24), std::make_shared<engine::Material>(engine::Material{bright, nullptr, false}));
    GameObject* beam = root.GetScene().CreateObject("Beam", &root);
    beam->GetTransform().SetLocalPosition({0.f, 2.2f, 0.f});
    beam->GetTransform().SetLocalScale({0.06f, 2.4f, 0.06f});
    beam->AddComponent<engine::MeshRenderer>(
        Cylinder(8), std::make_shared<engine::Material>(engine::Material{bright, nullptr, false}));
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
    Glow(root, {0.2f, 0.6f, 0.95f, 1.f}, 0.6f);
    const auto box = engine::Mesh::Box(), cylinder = Cylinder(16);
    Shape(root, "Tank", cylinder, {-0.18f, 0.9f, 0.f}, {0.3f, 0.35f, 0.3f},
          {0.2f, 0.6f, 0.95f, 1.f});
    Shape(root, "Tank", cylinder, {0.18f, 0.9f, 0.f}, {0.3f, 0.35f, 0.3f},
          {0.2f, 0.6f, 0.95f, 1.f});
    Shape(root, "Harness", box, {0.f, 0.9f, -0.12f}, {0.6f, 0.5f, 0.08f},
          {0.25f, 0.25f, 0.28f, 1.f});
    Pickup(root, Loot::Type::Jump, 0.9f);
}

void Coin(GameObject& root) {
    Glow(root, {1.f, 0.8f, 0.15f, 1.f}, 0.45f);
    GameObject* face = root.GetScene().CreateObject("Coin", &Model(root));
    face->GetTransform().SetLocalPosition({0.f, 0.8f, 0.f});
    face->GetTransform().SetLocalEulerAngles({90.f, 0.f, 0.f});
    face->GetTransform().SetLocalScale({0.6f, 0.08f, 0.6f});
    TemplateParts::Tinted(*face, Cylinder(24), {1.f, 0.8f, 0.15f, 1.f});
    Pickup(root, Loot::Type::Coin, 0.7f);
}

void GoldBar(GameObject& root) {
    Glow(root, {1.f, 0.6f, 0.05f, 1.f}, 0.7f);
    Shape(root, "Top", engine::Mesh::Box(), {0.f, 0.87f, 0.f}, {0.6f, 0.1f, 0.28f},
          {1.f, 0.88f, 0.35f, 1.f});
    Shape(root, "Bar", engine::Mesh::Box(), {0.f, 0.7f, 0.f}, {0.8f, 0.25f, 0.4f},
          {1.f, 0.75f, 0.1f, 1.f});
    Pickup(root, Loot::Type::GoldBar, 0.9f);
}

constexpr Vec4 kCarColours[3] = {
    {0.9f, 0.2f, 0.25f, 1.f}, {0.2f, 0.45f, 0.95f, 1.f}, {0.3f, 0.85f, 0.35f, 1.f}};

// A hoverboard with a glowing underside; each kind its own outline: a long red racer with a
// fin, a wide blue cruiser with side pods, a short green board with a mast to lean on.
}  // namespace

void LootTemplates::Board(GameObject& root, int kind) {
    const auto box = engine::Mesh::Box();
    const Vec4 colour = kCarColours[kind], dark{0.2f, 0.2f, 0.22f, 1.f};
    const Vec4 underglow{0.4f, 1.f, 0.95f, 1.f};
    if (kind == 0) {
        Shape(root, "Deck", box, {0.f, 0.45f, 0.f}, {0.7f, 0.12f, 2.4f}, colour);
        Shape(root, "Nose", box, {0.f, 0.5f, 1.2f}, {0.5f, 0.1f, 0.4f}, colour);
        Shape(root, "Fin", box, {0.f, 0.75f, -1.f}, {0.06f, 0.5f, 0.45f}, dark);
        Shape(root, "Glow", box, {0.f, 0.36f, 0.f}, {0.5f, 0.06f, 2.1f}, underglow, false);
    } else if (kind == 1) {
        Shape(root, "Deck", box, {0.f, 0.45f, 0.f}, {1.2f, 0.14f, 1.9f}, colour);
        Shape(root, "Pod", box, {-0.65f, 0.4f, 0.f}, {0.22f, 0.22f, 1.7f}, dark);
        Shape(root, "Pod", box, {0.65f, 0.4f, 0.f}, {0.22f, 0.22f, 1.7f}, dark);
        Shape(root, "Glow", box, {0.f, 0.36f, 0.f}, {1.f, 0.06f, 1.6f}, underglow, false);
    } else {
        Shape(root, "Deck", box, {0.f, 0.45f, 0.f}, {0.85f, 0.12f, 1.5f}, colour);
        Shape(root, "Mast", box, {0.f, 0.95f, 0.6f}, {0.08f, 0.9f, 0.08f}, dark);
        Shape(root, "Bar", box, {0.f, 1.4f, 0.6f}, {0.6f, 0.08f, 0.08f}, dark);
        Shape(root, "Glow", box, {0.f, 0.36f, 0.f}, {0.65f, 0.06f, 1.3f}, underglow, false);
    }
}

namespace {

void CarPickup(GameObject& root, int kind) {
    Glow(root, kCarColours[kind], 1.3f);
    LootTemplates::Board(root, kind);
    Pickup(root, static_cast<Loot::Type>(static_cast<int>(Loot::Type::Car_0) + kind), 1.4f);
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
