/*
 * Drives the on-screen ammunition counters and the crosshair through whole frames of the firing
 * range, then reads back what they show. Two of the tests build a RangeScene, change the weapon or
 * the character's input, run some frames and only then look, since the elements react during a
 * frame. The last test uses a bare scene with no character in it.
 */
#include <gtest/gtest.h>

#include "engine/ui/Text.h"
#include "kit/ui/AmmunitionTexts.h"
#include "kit/ui/Crosshair.h"
#include "kit/weapons/Weapon.h"
#include "tests/kit/RangeScene.h"

namespace {

constexpr int kRifle = 2, kSniper = 4;

// Looks a label up by its full path in the scene. A wrong path gives "(missing)", so the
// comparison fails with readable text; an object that is found must carry a Text, as the component
// is used unchecked.
std::string TextOf(RangeScene& range, const char* name) {
    engine::GameObject* object =
        range.scene.Find(std::string("Kit Range/Kit HUD/Ammunition/") + name);
    return object ? object->GetComponent<engine::Text>()->GetText() : "(missing)";
}

TEST(KitInterface, TheCountersFollowTheMagazineAndTurnRedWhenLow) {
    RangeScene range(kRifle);
    EXPECT_EQ(TextOf(range, "Rounds"), "30");
    EXPECT_EQ(TextOf(range, "Reserve"), "30");
    auto* rifle = static_cast<kit::Weapon*>(range.character->GetEquippedWeapon());
    rifle->ammunitionCurrent = 5;
    // The count was written straight into the weapon, so the label still shows the old one until
    // frames run; 0.05 s is three frames at 60 fps.
    range.Run(0.05f);
    EXPECT_EQ(TextOf(range, "Rounds"), "5");
    const auto* rounds =
        range.scene.Find("Kit Range/Kit HUD/Ammunition/Rounds")->GetComponent<engine::Text>();
    // White would pass the test on red alone, so green has to be low as well.
    EXPECT_GT(rounds->Color().r, 0.9f);
    EXPECT_LT(rounds->Color().g, 0.5f);
}

TEST(KitInterface, TheCrosshairOpensWithFireAndHidesBehindAFullScope) {
    RangeScene range(kRifle);
    auto* crosshair = range.scene.FindObjectOfType<kit::Crosshair>();
    ASSERT_TRUE(crosshair);
    range.Run(0.5f);
    const float resting = crosshair->Gap();
    range.character->HoldTrigger(0.5f);
    // Measured after 0.4 s of a 0.5 s hold, while the trigger is still down. The 1.5 s that follow
    // cover the last 0.1 s of fire and leave the gap time to close.
    range.Run(0.4f);
    EXPECT_GT(crosshair->Gap(), resting + 5.f);
    range.Run(1.5f);
    EXPECT_NEAR(crosshair->Gap(), resting, 1.f);
    EXPECT_EQ(crosshair->Opacity(), 1.f);
    range.character->SwitchWeapon(kSniper);
    range.character->HoldingButtonAim = true;
    range.Run(0.5f);
    EXPECT_EQ(crosshair->Opacity(), 0.f);
}

TEST(KitInterface, ElementsDoNothingWithoutACharacter) {
    // No RangeScene here to reset the clock, so the test does it.
    engine::Time::Reset();
    engine::Scene scene;
    engine::GameObject* label = scene.CreateObject("Rounds");
    auto* text = label->AddComponent<engine::Text>("untouched");
    label->AddComponent<kit::TextAmmunitionCurrent>();
    for (int i = 0; i < 3; ++i) scene.Frame(1.f / 60.f);
    EXPECT_EQ(text->GetText(), "untouched");
}

}  // namespace
