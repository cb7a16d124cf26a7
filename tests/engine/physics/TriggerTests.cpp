/*
 * Checks when trigger enters and exits are reported, and to whom. The fixture sets a trigger of
 * radius 2 at the origin and a kinematic ball of radius 0.5 well outside it, each with its own
 * log, so they overlap when their centres are less than 2.5 apart. A test changes a position, a
 * switch, a layer or a radius and then steps the scene, since entering is noticed during a step.
 * The pass table at the end pins down the exact steps at which a moving trigger meets and leaves
 * the ball.
 */
#include <gtest/gtest.h>

#include <functional>

#include "tests/engine/physics/PhysicsScene.h"

using namespace engine;

namespace {

class TriggerTest : public ::testing::Test, public PhysicsScene {
protected:
    void SetUp() override {
        zone = Trigger("zone", {0.f, 0.f, 0.f}, 2.f);
        zoneLog = zone->GetGameObject().AddComponent<ContactLog>();
        visitor = Ball("visitor", {10.f, 0.f, 0.f});
        visitorLog = visitor->AddComponent<ContactLog>();
    }

    void Enter() {
        // A centre distance of 1 is well below the 2.5 at which the two spheres touch, so a single
        // step is enough to report the enter.
        visitor->GetTransform().SetPosition({1.f, 0.f, 0.f});
        Steps(1);
    }

    SphereCollider* zone = nullptr;
    ContactLog* zoneLog = nullptr;
    GameObject* visitor = nullptr;
    ContactLog* visitorLog = nullptr;
};

TEST_F(TriggerTest, EnterIsReportedOnceToBothObjectsWhileTheOverlapLasts) {
    Enter();
    visitor->GetTransform().SetPosition({0.5f, 0.f, 0.f});
    Steps(5);
    EXPECT_EQ(zoneLog->enters, std::vector<std::string>{"visitor"});
    EXPECT_EQ(visitorLog->enters, std::vector<std::string>{"zone"});
    EXPECT_TRUE(zoneLog->exits.empty());
}

struct EndCase {
    const char* name;
    std::function<void(TriggerTest&, SphereCollider&, GameObject&)> end;
    bool zoneHears;     // the zone's object is still live to hear the exit
    bool visitorHears;  // the visitor's object is still live to hear it
};

class TriggerEndTest : public TriggerTest, public ::testing::WithParamInterface<EndCase> {};

TEST_P(TriggerEndTest, ExitIsReportedOnceWhenTheOverlapEnds) {
    Enter();
    ASSERT_EQ(zoneLog->enters.size(), 1u);
    GetParam().end(*this, *zone, *visitor);
    Steps(3);
    const std::vector<std::string> once{"zone"};
    // The log of an object that was destroyed went with it, so these flags also keep the checks
    // from reading through a dead pointer. For a deactivated object they simply leave its log out
    // of the test.
    if (GetParam().zoneHears) {
        EXPECT_EQ(zoneLog->exits, std::vector<std::string>{"visitor"});
        EXPECT_EQ(zoneLog->enters.size(), 1u);
    }
    if (GetParam().visitorHears) {
        EXPECT_EQ(visitorLog->exits, once);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Ways, TriggerEndTest,
    ::testing::Values(
        EndCase{"VisitorLeaves",
                [](TriggerTest&, SphereCollider&, GameObject& v) {
                    v.GetTransform().SetPosition({10.f, 0.f, 0.f});
                },
                true, true},
        EndCase{"ZoneColliderDisabled",
                [](TriggerTest&, SphereCollider& z, GameObject&) { z.SetEnabled(false); }, true,
                true},
        EndCase{"VisitorColliderDisabled",
                [](TriggerTest&, SphereCollider&, GameObject& v) {
                    v.GetComponent<Collider>()->SetEnabled(false);
                },
                true, true},
        EndCase{"ZoneDeactivated",
                [](TriggerTest&, SphereCollider& z, GameObject&) {
                    z.GetGameObject().SetActive(false);
                },
                false, true},
        EndCase{"VisitorDeactivated",
                [](TriggerTest&, SphereCollider&, GameObject& v) { v.SetActive(false); }, true,
                false},
        EndCase{"VisitorDestroyed",
                [](TriggerTest& t, SphereCollider&, GameObject& v) {
                    t.scene.Destroy(&v);
                    // An extra step while the case still runs, so the destruction is carried out
                    // before the common steps begin.
                    t.Steps(1);
                },
                true, false},
        EndCase{"ZoneDestroyed",
                [](TriggerTest& t, SphereCollider& z, GameObject&) {
                    t.scene.Destroy(&z.GetGameObject());
                    t.Steps(1);
                },
                false, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TriggerTest, DestroyedVisitorSendsItsExitBeforeItGoes) {
    Enter();
    // It is the zone's log that gets checked, because the zone outlives the visitor.
    ContactLog* log = zoneLog;
    scene.Destroy(visitor);
    Steps(1);
    EXPECT_EQ(log->exits, std::vector<std::string>{"visitor"});
    EXPECT_EQ(scene.Find("visitor"), nullptr);
}

TEST_F(TriggerTest, ReenablingStartsANewOverlapWithANewEnter) {
    Enter();
    // Off and on again with no step between must not cancel out: the old overlap ends with an
    // exit, and the next step opens a new one, which makes two enters in all.
    zone->SetEnabled(false);
    zone->SetEnabled(true);
    Steps(1);
    EXPECT_EQ(zoneLog->enters, (std::vector<std::string>{"visitor", "visitor"}));
    EXPECT_EQ(zoneLog->exits, std::vector<std::string>{"visitor"});
}

TEST_F(TriggerTest, AGrownRadiusTakesInAColliderAlreadyThere) {
    visitor->GetTransform().SetPosition({3.f, 0.f, 0.f});
    Steps(1);
    EXPECT_TRUE(zoneLog->enters.empty());
    // The ball at x = 3 is out of reach at 2 + 0.5 = 2.5 and within it at 2.6 + 0.5 = 3.1. Neither
    // object moves, so the new radius alone has to bring on the enter.
    zone->SetRadius(2.f * 1.3f);
    Steps(1);
    EXPECT_EQ(zoneLog->enters, std::vector<std::string>{"visitor"});
}

TEST_F(TriggerTest, DisabledComponentsOnTheObjectAreNotTold) {
    // Only the log component is disabled; the zone's collider still works, which is why the
    // visitor hears of the overlap.
    zoneLog->SetEnabled(false);
    Enter();
    EXPECT_TRUE(zoneLog->enters.empty());
    EXPECT_EQ(visitorLog->enters, std::vector<std::string>{"zone"});
}

TEST_F(TriggerTest, CollidersWithoutABodyDoNotTriggerEachOther) {
    // The wall stands right inside the zone, but neither has a Rigidbody, and a trigger needs one
    // of the two to be a body or a character controller.
    auto* wall = Box("wall", {0.f, 0.f, 0.f}, {1.f, 1.f, 1.f});
    auto* wallLog = wall->GetGameObject().AddComponent<ContactLog>();
    Steps(2);
    EXPECT_TRUE(zoneLog->enters.empty());
    EXPECT_TRUE(wallLog->enters.empty());
}

TEST_F(TriggerTest, LayersThatDoNotCollideDoNotTrigger) {
    visitor->SetLayer(19);
    world.SetLayerCollision(0, 19, false);
    Enter();
    EXPECT_TRUE(zoneLog->enters.empty());
    // Allowing the pair again is enough for the next step to report the overlap, although the ball
    // has been standing inside all along.
    world.SetLayerCollision(0, 19, true);
    Steps(1);
    EXPECT_EQ(zoneLog->enters, std::vector<std::string>{"visitor"});
}

TEST_F(TriggerTest, ACharacterControllerWalkingInIsNoticed) {
    // Feet at y = -1 and a centre 1 above them put the walker's middle level with the zone. The
    // move takes it from x = -5 to x = -1, inside the radius of 2, and it is noticed without a
    // Rigidbody.
    CharacterController* walker = Controller({-5.f, -1.f, 0.f});
    auto* walkerLog = walker->GetGameObject().AddComponent<ContactLog>();
    walker->Move({4.f, 0.f, 0.f});
    Steps(1);
    EXPECT_EQ(zoneLog->enters, std::vector<std::string>{"walker"});
    EXPECT_EQ(walkerLog->enters, std::vector<std::string>{"zone"});
}

// A trigger moved by hand a little each step, as a chaser's touch sphere runs, past a still
// ball: the overlap begins and ends at the steps where the shapes meet and part, and a pass
// that only grazes the broadphase's grown box is no overlap.
struct PassCase {
    const char* name;
    float sideways;  // of the ball from the zone's line
    // Counted from 0 as the loop below counts, with -1 matching the value its trackers start from.
    int enterStep;   // -1: never
    int exitStep;
};

class TriggerPassTest : public TriggerTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(TriggerPassTest, AMovingTriggerMeetsAndPartsAtTheRightSteps) {
    visitor->GetTransform().SetPosition({10.f, 0.f, GetParam().sideways});
    int entered = -1, exited = -1;
    for (int step = 0; step < 60; ++step) {
        // The 0.05 offset keeps the zone off the exact touching point: without it step 25 would
        // land on 7.5, where rounding would decide the result. Sixty steps carry the zone to
        // 17.75, past the ball on the far side.
        zone->GetTransform().SetPosition({0.05f + 0.3f * static_cast<float>(step), 0.f, 0.f});
        Steps(1);
        // Just the first step at which a log is no longer empty is kept; the size check after the
        // loop catches a second enter.
        if (entered < 0 && !zoneLog->enters.empty()) entered = step;
        if (exited < 0 && !zoneLog->exits.empty()) exited = step;
    }
    EXPECT_EQ(entered, GetParam().enterStep);
    EXPECT_EQ(exited, GetParam().exitStep);
    EXPECT_LE(zoneLog->enters.size(), 1u);
}

// Radii 2 and 0.5: head on, they meet once the zone is past x = 7.5 (step 25, at 7.55) and part
// past 12.5 (step 42, at 12.65).
INSTANTIATE_TEST_SUITE_P(Passes, TriggerPassTest,
                         ::testing::Values(PassCase{"HeadOn", 0.f, 25, 42},
                                           PassCase{"Grazing", 2.6f, -1, -1},
                                           PassCase{"FarOff", 5.f, -1, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

// Uses a bare Scene, since the shared fixture would add a world. The collider then has nothing to
// register with, but still works out its bounds from its default unit size.
TEST(PhysicsWithoutWorld, CollidersStayInertInASceneWithoutAPhysicsWorld) {
    Scene scene;
    auto* box = scene.CreateObject("box")->AddComponent<BoxCollider>();
    scene.Frame(Time::kFixedDeltaTime);
    EXPECT_FALSE(box->IsRegistered());
    EXPECT_EQ(box->Bounds().Size(), Vec3(1.f));
}

}  // namespace
