/*
 * Checks how PlayerWeapon::SetSkin spreads the parts of a skin over a weapon's mesh renderers.
 * Each test gives the weapon two renderers whose slots all share one plain material, then applies
 * a skin made from material paths. The result is read back slot by slot, by colour where a
 * material was loaded and by pointer where the plain one has to remain.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/match/PlayerWeapon.h"

namespace {

using engine::MeshRenderer;

class WeaponSkinTest : public ::testing::Test {
protected:
    engine::Scene scene;
    std::shared_ptr<const engine::Material> plain = std::make_shared<engine::Material>();

    void SetUp() override { engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR); }

    MeshRenderer* Renderer(int slots) {
        engine::GameObject* object = scene.CreateObject("Part");
        return object->AddComponent<MeshRenderer>(engine::Mesh::Box(),
                                                  MeshRenderer::MaterialList(slots, plain));
    }
    static WeaponSkin::SkinPreset Skin(std::vector<std::vector<std::string>> parts) {
        WeaponSkin::SkinPreset skin;
        for (auto& materials : parts) skin.Parts.push_back({std::move(materials)});
        return skin;
    }
    // Comparing colours means the tests need not rely on two loads of one path giving the same
    // object.
    static engine::Vec4 Colour(const std::string& reference) {
        return PlayerWeapon::LoadMaterial(reference)->colour;
    }
};

TEST_F(WeaponSkinTest, EachRendererTakesItsPartSlotBySlotAndKeepsItsSlotCount) {
    MeshRenderer* body = Renderer(2);
    MeshRenderer* scope = Renderer(1);
    auto* weapon = scene.CreateObject("Weapon")->AddComponent<PlayerWeapon>(
        PlayerWeapon::SkinRendererPresets{{body, scope}});
    // The second part names two materials but scope has one slot, so Gold finds no place and the
    // list must not grow.
    weapon->SetSkin(Skin({{"Materials/Weapons/Gunmetal", "Materials/Weapons/GripBlack"},
                          {"Materials/Weapons/Steel", "Materials/Weapons/Gold"}}));
    ASSERT_EQ(body->Materials().size(), 2u);
    ASSERT_EQ(scope->Materials().size(), 1u);
    EXPECT_EQ(body->Materials()[0]->colour, Colour("Materials/Weapons/Gunmetal"));
    EXPECT_EQ(body->Materials()[1]->colour, Colour("Materials/Weapons/GripBlack"));
    EXPECT_EQ(scope->Materials()[0]->colour, Colour("Materials/Weapons/Steel"));
}

TEST_F(WeaponSkinTest, AMissingPartOrMaterialLeavesThatSlotAsItWas) {
    MeshRenderer* body = Renderer(2);
    MeshRenderer* scope = Renderer(1);
    auto* weapon = scene.CreateObject("Weapon")->AddComponent<PlayerWeapon>(
        PlayerWeapon::SkinRendererPresets{{body, scope}});
    // One part for two renderers: scope gets none, and the second path of body names no material,
    // so both slots keep the plain pointer.
    weapon->SetSkin(Skin({{"Materials/Weapons/Steel", "Materials/Weapons/NoSuchMaterial"}}));
    EXPECT_EQ(body->Materials()[0]->colour, Colour("Materials/Weapons/Steel"));
    EXPECT_EQ(body->Materials()[1], plain);
    EXPECT_EQ(scope->Materials()[0], plain);
}

}  // namespace
