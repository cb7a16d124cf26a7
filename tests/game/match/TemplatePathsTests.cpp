/*
 * Loads templates by path and checks that they exist and carry the components, tags and shared
 * meshes the game relies on. Each test builds the game scene from the content directory before its
 * first lookup. Many paths are put together from enum names, so a new loot kind or listed map is
 * checked without a change here.
 */
#include <gtest/gtest.h>

#include <set>

#include "engine/render/MeshRenderer.h"
#include "engine/resources/Resources.h"
#include "game/GameScene.h"
#include "game/match/Loot.h"
#include "game/player/FirstPersonWeaponModels.h"
#include "tests/game/GameFixture.h"

namespace {

// Holds the paths that need no configuration data. Store weapons are listed by that data, so the
// first test adds them once it is available.
std::vector<std::string> NamedPaths() {
    std::vector<std::string> paths{"Prefabs/Players/Player_Human", "Prefabs/Players/Player_Nextbot",
                                   "Prefabs/Players/Nextbot", "Prefabs/Effects/NextbotDeathEffect"};
    for (const auto map : Configuration::MapsOrder()) {
        paths.push_back("Maps/Map_" + std::string(NameOf(map)));
        paths.push_back("Lobby/Lobby_" + std::string(NameOf(map)));
    }
    for (int i = 0; i < 10; ++i)
        paths.push_back("Prefabs/Players/Allies/Allies_" + std::to_string(i));
    for (const auto& [type, name] : EnumNames<Loot::Type>::kValues)
        paths.push_back("Prefabs/Loot/Loot_" + std::string(name));
    for (const char* car : {"Car_0", "Car_1", "Car_2"})
        paths.push_back(std::string("Prefabs/Cars/") + car);
    return paths;
}

TEST(TemplatePathsTest, EveryPathTheGameLoadsResolves) {
    CleanInstall install;
    engine::Scene scene;
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
    // After this Data() has to supply a configuration anew, so the store list below does not come
    // from one set earlier.
    Configuration::SetData(nullptr);
    ASSERT_NE(Configuration::Data(), nullptr);
    auto paths = NamedPaths();
    for (const auto& weapon : Configuration::Data()->GetStoreWeapons())
        paths.push_back("Prefabs/Store/" + std::string(NameOf(weapon.Weapon)));
    // A missing path does not stop the loop, so one run reports all of them by name.
    for (const auto& path : paths) EXPECT_NE(engine::Resources::Load(path), nullptr) << path;
    // The count is exact: a template registered under "Maps" by a test fixture would break it.
    EXPECT_EQ(engine::Resources::Count("Maps"), 12);
}

TEST(TemplatePathsTest, PickupsCarryTheirKindAndRiddenCarsTheirTag) {
    CleanInstall install;
    engine::Scene scene;
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
    for (const auto& [type, name] : EnumNames<Loot::Type>::kValues) {
        const engine::GameObject* pickup =
            engine::Resources::Load("Prefabs/Loot/Loot_" + std::string(name));
        ASSERT_NE(pickup, nullptr) << name;
        ASSERT_NE(pickup->GetComponent<Loot>(), nullptr) << name;
        EXPECT_EQ(pickup->GetComponent<Loot>()->MyType(), type) << name;
    }
    EXPECT_TRUE(engine::Resources::Load("Prefabs/Cars/Car_1")->CompareTag("Car"));
}

// Each kind's glow shares its ring and beam with every other kind's: one batch each.
TEST(TemplatePathsTest, EveryKindOfPickupGlowsWithTheSameRingAndBeam) {
    CleanInstall install;
    engine::Scene scene;
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
    // Index 0 gathers the ring meshes and index 1 the beams. Pointers are compared, so two
    // equal-looking copies of a mesh would count as two.
    std::set<const engine::Mesh*> shapes[2];
    int glowing = 0;
    for (const auto& [type, name] : EnumNames<Loot::Type>::kValues) {
        const engine::GameObject* pickup =
            engine::Resources::Load("Prefabs/Loot/Loot_" + std::string(name));
        ASSERT_NE(pickup, nullptr) << name;
        glowing += pickup->Find("Glow") != nullptr;
        for (int i = 0; i < 2; ++i)
            if (const engine::GameObject* part = pickup->Find(i == 0 ? "Glow" : "Beam"))
                shapes[i].insert(part->GetComponent<engine::MeshRenderer>()->GetMesh().get());
    }
    // Kinds without a glow are skipped, so this requires at least five that have one; otherwise a
    // single pickup could satisfy the checks below.
    EXPECT_GT(glowing, 4);
    EXPECT_EQ(shapes[0].size(), 1u);
    EXPECT_EQ(shapes[1].size(), 1u);
}

TEST(TemplatePathsTest, FirstPersonWeaponsCarryTheirIndexAndMagazine) {
    CleanInstall install;
    engine::Scene scene;
    BuildGameScene(scene, NEXTBOTS_CONTENT_DIR);
    Configuration::SetData(nullptr);
    ASSERT_NE(Configuration::Data(), nullptr);
    // Weapons count from 1, and the same number has to appear in the path and in the model's
    // InventoryIndex.
    for (int index = 1; index <= FirstPersonWeaponModels::kCount; ++index) {
        const engine::GameObject* weapon =
            engine::Resources::Load("Prefabs/Weapons/Weapon_" + std::to_string(index));
        ASSERT_NE(weapon, nullptr) << index;
        const auto* model = weapon->GetComponent<FirstPersonWeaponModel>();
        ASSERT_NE(model, nullptr) << index;
        EXPECT_EQ(model->InventoryIndex, index);
        // Index 2 holds a single round and index 4 holds 20. The rest, index 3 for example, use
        // the configured bullet count.
        const int expected = index == 2   ? 1
                             : index == 4 ? 20
                                          : Configuration::Data()->WeaponBulletsCount();
        EXPECT_EQ(model->MagazineCapacity, expected) << index;
    }
}

}  // namespace
