#pragma once
// The pieces the participant templates are built from: painted parts, nickname labels, the
// low-poly human body and the nextbot's picture, trigger, sound and agent.
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/data/Configuration.h"

namespace engine {
class MeshRenderer;
}

struct TemplateParts {
    struct Look {
        engine::Vec4 skin, shirt, trousers, hair;
    };
    static std::shared_ptr<const engine::Material> Paint(engine::Vec4 colour);
    // One lit white material for every body part and pickup, each tinted by its renderer's
    // colour: all of them draw in one instanced call per shape.
    static engine::MeshRenderer* Tinted(engine::GameObject& object,
                                        const std::shared_ptr<const engine::Mesh>& mesh,
                                        engine::Vec4 colour);
    // A child pivoting at `position`, its shape hanging down along -Y.
    static engine::GameObject* Part(engine::GameObject& parent, const char* name,
                                    engine::Vec3 position, engine::Vec3 scale,
                                    const std::shared_ptr<const engine::Mesh>& mesh,
                                    engine::Vec4 colour);
    static void Label(engine::GameObject& root, float height);
    // A low-poly person standing on its origin, 1.8 m tall, limbs named for the animator.
    static void HumanBody(engine::GameObject& root, const Look& look);
    static void Controller(engine::GameObject& root);
    // The picture, touch trigger, label, sound, agent and shadow of a nextbot.
    static void NextbotBody(engine::GameObject& root);
    // A gun of the store category's shape, barrel along +Z, `scale` times life size.
    static void Gun(engine::GameObject& root, Configuration::StoreWeaponType category, float scale);
};
