/*
 * Checks how an inventory picks one weapon among its child objects and keeps the others inactive.
 * The fixture builds four children named A to D and calls Init afterwards, so index 1 means B. The
 * tests then compare three views of the same state: the index, the equipped weapon and the names
 * of the active children.
 */
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "kit/weapons/InventoryBehaviour.h"
#include "kit/weapons/Weapon.h"

namespace {

struct InventoryFixture : ::testing::Test {
    InventoryFixture() {
        engine::GameObject* root = scene.CreateObject("Inventory");
        inventory = root->AddComponent<kit::Inventory>();
        for (const char* name : {"A", "B", "C", "D"})
            scene.CreateObject(name, root)->AddComponent<kit::Weapon>();
        inventory->Init(1);
    }
    // Joins the names of all active children, so one comparison covers both sides: a weapon left
    // on beside B would give something like "BD", and none active gives an empty string.
    std::string Active() const {
        std::string names;
        for (engine::GameObject* child : inventory->GetGameObject().Children())
            if (child->ActiveSelf()) names += child->Name();
        return names;
    }
    engine::Scene scene;
    kit::Inventory* inventory = nullptr;
};

TEST_F(InventoryFixture, InitShowsOnlyTheWeaponEquippedAtStart) {
    EXPECT_EQ(inventory->GetEquippedIndex(), 1);
    EXPECT_EQ(inventory->GetEquipped()->GetGameObject().Name(), "B");
    EXPECT_EQ(Active(), "B");
}

TEST_F(InventoryFixture, EquipSwitchesOnlyToAnotherIndexInsideTheList) {
    struct Case {
        int index;
        int expected;
        const char* active;
    };
    // The cases run in order on one inventory, each starting from what the last one left. Index 3
    // is asked for twice to cover equipping the weapon already held; 4 is one past the end, and
    // after the move to 0 a refused 100 must leave A, not D.
    for (const Case c : {Case{3, 3, "D"}, Case{3, 3, "D"}, Case{4, 3, "D"}, Case{-1, 3, "D"},
                         Case{0, 0, "A"}, Case{100, 0, "A"}}) {
        kit::WeaponBehaviour* returned = inventory->Equip(c.index);
        EXPECT_EQ(inventory->GetEquippedIndex(), c.expected) << "equip " << c.index;
        // A refused index still returns the weapon in hand, not null.
        EXPECT_EQ(returned, inventory->GetEquipped()) << "equip " << c.index;
        EXPECT_EQ(Active(), c.active) << "equip " << c.index;
    }
}

TEST_F(InventoryFixture, NextAndLastWrapRoundTheEnds) {
    struct Case {
        int equipped, last, next;
    };
    // "Last" is the index before the current one. With four weapons, 0 goes back to 3 and 3 goes
    // on to 0, while 1 has plain neighbours.
    for (const Case c : {Case{0, 3, 1}, Case{1, 0, 2}, Case{3, 2, 0}}) {
        inventory->Equip(c.equipped);
        EXPECT_EQ(inventory->GetLastIndex(), c.last) << "at " << c.equipped;
        EXPECT_EQ(inventory->GetNextIndex(), c.next) << "at " << c.equipped;
    }
}

// With no children even a start index of 0 selects nothing: the index is -1, the weapon is null,
// and stepping on or equipping 0 changes neither answer.
TEST(Inventory, AnEmptyInventoryHoldsNothing) {
    engine::Scene scene;
    auto* inventory = scene.CreateObject("Inventory")->AddComponent<kit::Inventory>();
    inventory->Init(0);
    EXPECT_EQ(inventory->GetEquipped(), nullptr);
    EXPECT_EQ(inventory->GetEquippedIndex(), -1);
    EXPECT_EQ(inventory->GetNextIndex(), -1);
    EXPECT_EQ(inventory->Equip(0), nullptr);
}

}  // namespace
