/*
 * Registers three board builders, each of which assembles the model, collision capsule, shadow,
 * look target and camera under one root and then adds the component that drives them.
 */
#include "game/player/HoverboardTemplates.h"

#include <string>

#include "engine/audio/AudioListener.h"
#include "engine/core/Scene.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/resources/Resources.h"
#include "game/match/LootTemplates.h"
#include "game/player/Hoverboard.h"

using engine::GameObject;

namespace {

constexpr float kRiderHeight = 1.2f;  // where the camera looks, above the deck

void RiddenBoard(GameObject& root, int kind) {
    LootTemplates::Board(root, kind);
    root.SetTag("Car");
    auto* controller = root.AddComponent<engine::CharacterController>();
    controller->SetHeight(1.2f);
    controller->SetRadius(0.5f);
    // Half the height of 1.2, which puts the bottom of the capsule at the root's origin.
    controller->SetCenter({0.f, 0.6f, 0.f});
    root.AddComponent<engine::BlobShadow>();
    // Hoverboard finds this object by its name, so both places must change together.
    GameObject* target = root.GetScene().CreateObject("CameraTarget", &root);
    target->GetTransform().SetLocalPosition({0.f, kRiderHeight, 0.f});
    GameObject* eye = root.GetScene().CreateObject("RideCamera", &root);
    eye->SetTag("MainCamera");
    eye->AddComponent<engine::Camera>()->SetNearClip(0.1f);
    eye->AddComponent<engine::AudioListener>();
    // Added last, so the controller, camera and target its Awake looks for already exist. Kind 2
    // becomes Car_0 + 2, which needs the board types to be consecutive in the enum.
    root.AddComponent<Hoverboard>()->Set(
        static_cast<Loot::Type>(static_cast<int>(Loot::Type::Car_0) + kind));
}

}  // namespace

void HoverboardTemplates::Register() {
    for (int kind = 0; kind < 3; ++kind)
        engine::Resources::RegisterTemplate("Prefabs/Cars/Car_" + std::to_string(kind),
                                            [kind](GameObject& root) { RiddenBoard(root, kind); });
}
