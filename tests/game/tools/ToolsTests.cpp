/*
 * Checks the small helpers of the game against fixed inputs: clock and money texts, list
 * shuffling, tagged trigger queries, random points on a navigation mesh and the removal of child
 * objects. The text checks run through tables of input and expected text, and name the input when
 * a row fails. The physics, navigation and child checks each build their own small scene. The
 * helpers are called without being handed that scene, so it has to be alive and set up before the
 * call.
 */
#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/tools/ArrayTools.h"
#include "game/tools/NavMeshTools.h"
#include "game/tools/UITools.h"
#include "game/tools/orvik/UITools.h"

namespace {

TEST(ToolsTest, ClockTexts) {
    struct Case {
        double seconds;
        bool withoutHours;
        const char* text;
    };
    // Seconds are rounded to the nearest whole one, so 59.4 gives 00:59 and 59.7 carries into
    // 01:00. Without hours the hour is dropped and not turned into minutes: 3725 s is 1 h 2 min 5
    // s and reads 02:05. Hours may take more than two digits.
    const Case cases[] = {
        {3725, false, "01:02:05"},    {3725, true, "02:05"}, {0, true, "00:00"},
        {59.4, true, "00:59"},        {59.7, true, "01:00"}, {7.25, false, "00:00:07"},
        {360000, false, "100:00:00"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(
            Tovrin::Tools::UITools::ToTimeFormat(static_cast<float>(c.seconds), c.withoutHours),
            c.text)
            << c.seconds;
    }
    EXPECT_EQ(Tovrin::Tools::UITools::ToTimeFormat(3725L, false), "01:02:05");
}

TEST(ToolsTest, AbbreviatedMoney) {
    struct Case {
        long long value;
        const char* text;
    };
    // At most two decimals are kept and trailing zeros go, so 1234 gives 1.23K and 1500 gives
    // 1.5K. A negative amount is not shortened but written in full with a thousands separator.
    const Case cases[] = {
        {0, "0"},
        {999, "999"},
        {1000, "1K"},
        {1500, "1.5K"},
        {1234, "1.23K"},
        {100000, "100K"},
        {250000, "250K"},
        {2500000, "2.5M"},
        {100000000, "100M"},
        {1250000000, "1.25B"},
        {1000000000000, "1T"},
        {-1500, "-1,500"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Orvik::UI::Tools::UITools::ShrinkWorker(c.value), c.text) << c.value;
    EXPECT_EQ(Orvik::UI::Tools::UITools::ToMoneyFormat(1500.7f), "1.5K");
}

TEST(ToolsTest, ShuffleOfTwoSwapsAboutHalfTheTimeAndKeepsTheElements) {
    // The fixed seed makes the count the same on each run. A fair shuffle of two swaps about 1000
    // times in 2000, with a standard deviation near 22, so the tolerance of 100 is wide.
    engine::Random::Seed(3);
    int swapped = 0;
    for (int i = 0; i < 2000; ++i) {
        std::vector<int> list{1, 2};
        Tovrin::Tools::ArrayTools::Shuffle(list);
        swapped += list[0] == 2;
    }
    EXPECT_NEAR(swapped, 1000, 100);
    std::vector<int> one{7}, none;
    Tovrin::Tools::ArrayTools::Shuffle(one);
    Tovrin::Tools::ArrayTools::Shuffle(none);
    EXPECT_EQ(one, std::vector<int>{7});
    std::vector<int> many{1, 2, 3, 4, 5, 6};
    Tovrin::Tools::ArrayTools::Shuffle(many);
    std::sort(many.begin(), many.end());
    EXPECT_EQ(many, (std::vector<int>{1, 2, 3, 4, 5, 6}));
}

TEST(ToolsTest, TriggerChecksKeepTheTaggedCollidersOrAllWithAnEmptyTag) {
    engine::Scene scene;
    scene.AddSystem<engine::PhysicsWorld>();
    for (const char* tag : {"Human", "Nextbot", "Human"}) {
        engine::GameObject* o = scene.CreateObject(tag);
        o->SetTag(tag);
        o->AddComponent<engine::SphereCollider>()->SetTrigger(true);
    }
    scene.Frame(0.02f);
    using Tovrin::Tools::PhysicsTools;
    EXPECT_EQ(PhysicsTools::CheckTrigger({0, 0, 0}, 2.f, ~0u, "").size(), 3u);
    EXPECT_EQ(PhysicsTools::CheckTrigger({0, 0, 0}, 2.f, ~0u, "Human").size(), 2u);
    EXPECT_TRUE(PhysicsTools::CheckTrigger({50, 0, 0}, 2.f, ~0u, "").empty());
}

TEST(ToolsTest, ARandomPointFarFromAnyMeshIsThePointItself) {
    engine::Scene scene;
    auto& navigation = scene.AddSystem<engine::Navigation>();
    engine::NavMeshBuildInput floor;
    floor.AddBox({0, -0.5f, 0}, {20, 1, 20});
    // The point requests below name this volume's area, "Loot".
    floor.volumes.push_back({{0, 0, 0}, {20, 2, 20}, engine::Quat(1, 0, 0, 0), "Loot"});
    navigation.Build(floor);
    const engine::Vec3 far{500, 0, 500};
    // With no mesh near, the input comes back exactly, so the comparison needs no tolerance.
    EXPECT_EQ(Tovrin::Tools::NavMeshTools::RandomPoint(far, 5.f, "Loot"), far);
    const engine::Vec3 near = Tovrin::Tools::NavMeshTools::RandomPoint({0, 0, 0}, 5.f, "Loot");
    EXPECT_NEAR(near.y, 0.f, 0.3f);
    EXPECT_LE(glm::length(engine::Vec2(near.x, near.z)), 10.f);
}

TEST(ToolsTest, DestroyingTheChildrenCountsThem) {
    engine::Scene scene;
    engine::GameObject* parent = scene.CreateObject("parent");
    EXPECT_EQ(Tovrin::Tools::SceneObjectsTools::DestroyChilds(parent->GetTransform()), 0);
    scene.CreateObject("a", parent);
    scene.CreateObject("b", parent);
    EXPECT_EQ(Tovrin::Tools::SceneObjectsTools::DestroyChilds(parent->GetTransform()), 2);
    // The children are counted only after a frame, so the test does not require them to be gone as
    // soon as the call returns.
    scene.Frame(0.f);
    EXPECT_EQ(parent->ChildCount(), 0);
}

}  // namespace
