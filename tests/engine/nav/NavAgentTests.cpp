/*
 * Drives NavMeshAgents over small built maps and checks where they end up, how they move on the
 * way and what state they report. The fixture builds one floor with a wall, puts agents on it and
 * steps the scene until a path is used up or a frame limit is hit. The tests without that fixture
 * make their own NavWorld, because they control when the mesh is built or cleared, or need other
 * agent types or walls. Positions are compared with tolerances, since agents brake and dodge and
 * so do not land on exact points.
 */
#include <gtest/gtest.h>

#include "tests/engine/nav/NavWorld.h"

using namespace engine;

namespace {

// The floor with a wall across it from x = -10 to 6: the way from z < 0 to z > 0 goes
// round its end.
class NavAgentTest : public ::testing::Test, protected NavWorld {
protected:
    // Every test gets a newly built mesh; the assertion ends a test at once if the build gave
    // none, as all the rest depends on it.
    void SetUp() override {
        NavMeshBuildInput input = Floor();
        AddWall(input, 6.f);
        navigation.Build(input);
        ASSERT_NE(navigation.Mesh(0), nullptr);
    }
    // Distance on the ground plane only, so the height at which an agent stands above the floor
    // does not count.
    static float Flat(Vec3 a, Vec3 b) { return glm::distance(Vec2{a.x, a.z}, Vec2{b.x, b.z}); }
    // Two agents walk head on across the mesh; each must arrive, and never closer to the other than
    // `minimum` on the way.
    void CrossHeadOn(float minimum) {
        NavMeshAgent* a = Agent({-6.f, 0.f, -5.f}, "a");
        NavMeshAgent* b = Agent({6.f, 0.f, -5.f}, "b");
        a->SetDestination({6.f, 0.f, -5.f});
        b->SetDestination({-6.f, 0.f, -5.f});
        // Starts above any gap that can occur, the agents being 12 m apart at first, so the first
        // frame replaces it.
        float closest = 100.f;
        // Runs until both have given up their paths. The limit of 1200 frames keeps a stuck agent
        // from hanging the test; the distance checks below then fail instead.
        for (int i = 0; (a->HasPath() || b->HasPath()) && i < 20 * 60; ++i) {
            Frames(1);
            closest =
                std::min(closest, Flat(a->GetTransform().Position(), b->GetTransform().Position()));
        }
        EXPECT_GT(closest, minimum);
        EXPECT_LT(Flat(a->GetTransform().Position(), {6.f, 0.f, -5.f}), 0.5f);
        EXPECT_LT(Flat(b->GetTransform().Position(), {-6.f, 0.f, -5.f}), 0.5f);
    }
};

TEST_F(NavAgentTest, AnAgentReachesItsDestinationRoundAWall) {
    NavMeshAgent* agent = Agent({0.f, 0.f, -5.f});
    ASSERT_TRUE(agent->IsOnNavMesh());
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 5.f}));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
    // Straight through the wall would be 10 m. Two legs that touch its end at x = 6 are each the
    // root of 36 + 25, about 7.8 m, so any way round is at least 15.6 m.
    EXPECT_GT(agent->RemainingDistance(), 15.f);  // about 17 m round the wall end
    float fastest = 0.f, furthestX = -100.f;
    for (int i = 0; agent->HasPath() && i < 20 * 60; ++i) {
        Frames(1);
        const Vec3 at = agent->GetTransform().Position();
        EXPECT_FALSE(at.x < 6.f && std::abs(at.z) < 0.2f) << "inside the wall at " << at.x;
        fastest = std::max(fastest, glm::length(agent->Velocity()));
        furthestX = std::max(furthestX, at.x);
    }
    EXPECT_FALSE(agent->HasPath());
    EXPECT_LT(Flat(agent->GetTransform().Position(), {0.f, 0.f, 5.f}), 0.2f);
    // Shows that the agent really went round the end of the wall and did not reach the far side
    // some other way.
    EXPECT_GT(furthestX, 6.f);
    EXPECT_LE(fastest, agent->Speed() + 0.01f);
    // Exactly zero, not merely small: without a path there is no distance left.
    EXPECT_EQ(agent->RemainingDistance(), 0.f);
}

TEST_F(NavAgentTest, AnAgentTurnsToFaceWhereItIsGoing) {
    NavMeshAgent* agent = Agent({-5.f, 0.f, -5.f});
    agent->SetDestination({5.f, 0.f, -5.f});  // straight along +x
    Frames(60);
    // A dot product of 0.99 allows about 8 degrees between the facing and +x.
    EXPECT_GT(glm::dot(agent->GetTransform().Forward(), kRight), 0.99f);
}

TEST_F(NavAgentTest, TwoAgentsCrossingDoNotPassThroughEachOther) {
    CrossHeadOn(0.8f);  // two radii of 0.5, less a little overlap the crowd allows
}

// Far from the detail focus agents dodge coarsely, with fewer velocities tried: head on, they
// still get past each other and arrive, and never through each other.
TEST_F(NavAgentTest, AgentsFarFromTheDetailFocusStillGetPastEachOtherHeadOn) {
    navigation.SetDetailFocus(Vec3{200.f, 0.f, 200.f});
    // The accepted gap is smaller than the 0.8 for near agents, because coarser dodging cuts
    // closer. The focus lies about 280 m from the middle of the floor.
    CrossHeadOn(0.6f);
}

// Far agents are stepped every other frame over both frames' time: a far walker never stands
// two frames running and arrives about as soon as a near one (its braking is coarser).
TEST_F(NavAgentTest, AFarWalkerMovesEveryOtherFrameAndArrivesAsSoonAsANearOne) {
    // Walks one agent 16 m and returns the frames it took and the longest run of frames in which
    // it did not move.
    auto walk = [this](const char* name) {
        NavMeshAgent* agent = Agent({-8.f, 0.f, -5.f}, name);
        EXPECT_TRUE(agent->SetDestination({8.f, 0.f, -5.f}));
        int frames = 0, still = 0, longestStill = 0;
        Vec3 last = agent->GetTransform().Position();
        for (; agent->HasPath() && frames < 20 * 60; ++frames) {
            Frames(1);
            const Vec3 at = agent->GetTransform().Position();
            // Exact comparison is intended: a position that was not stepped is the very same
            // value. The count needs a path, so the frame of arrival is not taken for standing
            // still.
            still = agent->HasPath() && at == last ? still + 1 : 0;
            longestStill = std::max(longestStill, still);
            last = at;
        }
        EXPECT_LT(Flat(last, {8.f, 0.f, -5.f}), 0.2f) << name;
        // Takes the finished walker out of play, since the next one uses the same line and would
        // otherwise have to dodge it.
        agent->GetGameObject().SetActive(false);
        return std::pair{frames, longestStill};
    };
    const auto [nearFrames, nearStill] = walk("near");
    // Must come after the near walk, whose agent has to be stepped with the focus as it was.
    navigation.SetDetailFocus(Vec3{200.f, 0.f, 200.f});
    const auto [farFrames, farStill] = walk("far");
    EXPECT_EQ(nearStill, 0);
    EXPECT_LE(farStill, 1);
    // Integer division gives a tolerance of about 3 percent: a near walk of 300 frames allows 10
    // either way.
    EXPECT_NEAR(farFrames, nearFrames, nearFrames / 30);
}

TEST_F(NavAgentTest, ACrowdGrowsPastItsFirstSizeAndItsWalkersKeepGoing) {
    NavMeshAgent* walker = Agent({-8.f, 0.f, -5.f}, "walker");
    ASSERT_TRUE(walker->SetDestination({8.f, 0.f, -5.f}));
    Frames(30);
    const float before = walker->GetTransform().Position().x;
    std::vector<NavMeshAgent*> crowd;
    const int count = NavMesh::kInitialCrowdSize * 2;  // grows twice
    // Rows of 18 agents, 1 m apart from x = -9 to 8, with 1.1 m between rows from z = 2 on. Agent
    // 18 starts the second row at (-9, 3.1). All of them stand beyond the wall from the walker,
    // out of its way.
    for (int i = 0; i < count; ++i)
        crowd.push_back(Agent({-9.f + static_cast<float>(i % 18), 0.f, 2.f + (i / 18) * 1.1f}));
    // No frame has run since they were made, so each must have found a place in the crowd on
    // creation, growing it if needed.
    for (NavMeshAgent* agent : crowd) EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_GE(navigation.Mesh(0)->CrowdCapacity(), count + 1);
    // The walker was under way when the crowd grew; its path and its motion have to be carried
    // over.
    EXPECT_TRUE(walker->HasPath());
    Frames(10);
    EXPECT_GT(walker->GetTransform().Position().x, before + 0.3f);  // still walking
    RunUntilArrived(*walker);
    EXPECT_LT(Flat(walker->GetTransform().Position(), {8.f, 0.f, -5.f}), 0.3f);
}

TEST_F(NavAgentTest, WarpMovesTheAgentAtOnceAndDropsItsPath) {
    NavMeshAgent* agent = Agent({0.f, 0.f, -5.f});
    agent->SetDestination({0.f, 0.f, 5.f});
    Frames(10);
    ASSERT_TRUE(agent->Warp({-8.f, 0.f, 8.f}));
    // Checked before any frame runs, so the warp must write the transform itself.
    EXPECT_LT(Flat(agent->GetTransform().Position(), {-8.f, 0.f, 8.f}), 0.01f);
    EXPECT_FALSE(agent->HasPath());
    Frames(30);
    // The crowd keeps a position for the agent as well. Had the warp moved only the object, these
    // frames would pull it back or walk it on.
    EXPECT_LT(Flat(agent->GetTransform().Position(), {-8.f, 0.f, 8.f}), 0.05f);
}

TEST_F(NavAgentTest, WarpFarFromAnyMeshFailsAndLeavesTheAgentWhereItWas) {
    NavMeshAgent* agent = Agent({0.f, 0.f, -5.f});
    EXPECT_FALSE(agent->Warp({100.f, 0.f, 100.f}));
    // A failed warp changes nothing: the agent keeps both its place and its standing on the mesh.
    EXPECT_LT(Flat(agent->GetTransform().Position(), {0.f, 0.f, -5.f}), 0.01f);
    EXPECT_TRUE(agent->IsOnNavMesh());
}

TEST_F(NavAgentTest, AnObjectMovedByOthersTakesItsAgentAlongAndKeepsItsDestination) {
    NavMeshAgent* agent = Agent({-5.f, 0.f, -5.f});
    agent->SetDestination({5.f, 0.f, 5.f});
    // Set through the transform, past the agent, and to the other side of the wall. In contrast to
    // Warp, the destination survives and the route goes on from the new place.
    agent->GetTransform().SetPosition({8.f, 0.f, 2.f});
    RunUntilArrived(*agent);
    EXPECT_LT(Flat(agent->GetTransform().Position(), {5.f, 0.f, 5.f}), 0.2f);
}

TEST_F(NavAgentTest, AnAgentStopsWithinItsStoppingDistance) {
    NavMeshAgent* agent = Agent({-8.f, 0.f, -5.f});
    agent->SetStoppingDistance(3.f);
    agent->SetDestination({4.f, 0.f, -5.f});
    RunUntilArrived(*agent);
    const float left = Flat(agent->GetTransform().Position(), {4.f, 0.f, -5.f});
    // The lower bound shows that the agent really stopped early; the upper one is the stopping
    // distance itself.
    EXPECT_GT(left, 2.f);
    EXPECT_LE(left, 3.f);
}

TEST_F(NavAgentTest, AnAgentFollowsAPathItIsGiven) {
    NavMeshAgent* agent = Agent({0.f, 0.f, -5.f});
    // Calculated from the agent's own position to a point behind the wall, so following it takes a
    // route with corners.
    NavPath path = navigation.CalculatePath({0.f, 0.f, -5.f}, {-8.f, 0.f, 6.f}, kAllAreas);
    ASSERT_TRUE(agent->SetPath(path));
    EXPECT_TRUE(agent->HasPath());
    RunUntilArrived(*agent);
    EXPECT_LT(Flat(agent->GetTransform().Position(), {-8.f, 0.f, 6.f}), 0.2f);
}

TEST_F(NavAgentTest, AChaserGivenAFreshPathEveryFrameCatchesASlowerTarget) {
    NavMeshAgent* chaser = Agent({-8.f, 0.f, -8.f});
    chaser->SetSpeed(5.f);
    Vec3 target{8.f, 0.f, -6.f};
    // Starts above the limit of 1 m so that the loop is entered; afterwards it holds the gap
    // measured each frame.
    float gap = 100.f;
    for (int frame = 0; frame < 10 * 60 && gap > 1.f; ++frame) {
        // The target moves 2 m a second along x, one thirtieth of a metre each frame, and halts at
        // x = -8 after 480 frames.
        target.x = std::max(-8.f, target.x - 2.f / 60.f);  // walking away along the wall
        NavPath path =
            navigation.CalculatePath(chaser->GetTransform().Position(), target, kAllAreas);
        ASSERT_EQ(path.status, NavPathStatus::Complete);
        // Replaces the path while the chaser is moving. Its speed has to survive that, or sixty
        // new paths a second would keep it from ever getting going.
        chaser->SetPath(path);
        Frames(1);
        gap = Flat(chaser->GetTransform().Position(), target);
    }
    EXPECT_LE(gap, 1.f);
}

TEST_F(NavAgentTest, AnInvalidPathIsRefused) {
    NavMeshAgent* agent = Agent({0.f, 0.f, -5.f});
    // An empty path and a destination off the floor are both refused by return value, and neither
    // leaves a path behind.
    EXPECT_FALSE(agent->SetPath(NavPath{}));
    EXPECT_FALSE(agent->SetDestination({60.f, 0.f, 0.f}));
    EXPECT_FALSE(agent->HasPath());
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Invalid);
}

TEST_F(NavAgentTest, AStoppedAgentBrakesAndGoesOnWhenResumed) {
    NavMeshAgent* agent = Agent({-8.f, 0.f, -5.f});
    agent->SetDestination({8.f, 0.f, -5.f});
    Frames(30);
    agent->SetStopped(true);
    Frames(60);
    EXPECT_LT(glm::length(agent->Velocity()), 0.01f);
    // Stopping pauses the walk but keeps the path, so resuming needs no new destination.
    EXPECT_TRUE(agent->HasPath());
    agent->SetStopped(false);
    RunUntilArrived(*agent);
    EXPECT_LT(Flat(agent->GetTransform().Position(), {8.f, 0.f, -5.f}), 0.2f);
}

TEST_F(NavAgentTest, AHeldAgentStopsAtOnceAndStaysPutWhenAnotherWalksIntoIt) {
    NavMeshAgent* held = Agent({-8.f, 0.f, -5.f}, "held");
    NavMeshAgent* other = Agent({8.f, 0.f, -5.f}, "other");
    held->SetDestination({8.f, 0.f, -5.f});
    Frames(30);
    held->SetHeld(true);
    // Read before the next frame, so any drift or braking after the hold would show as distance
    // from here.
    const Vec3 at = held->GetTransform().Position();
    EXPECT_FALSE(held->HasPath());
    // While held, an agent takes no new destination, and the path it had is dropped. This is
    // stricter than SetStopped.
    EXPECT_FALSE(held->SetDestination({8.f, 0.f, -5.f}));
    other->SetDestination(at);  // straight into it
    float farthest = 0.f;
    // A fixed 300 frames, because the other agent's goal is occupied and its arrival cannot serve
    // as the end.
    for (int i = 0; i < 5 * 60; ++i) {
        Frames(1);
        // Keeps the largest distance over all frames, so a push that later springs back is caught
        // too.
        farthest = std::max(farthest, glm::distance(held->GetTransform().Position(), at));
    }
    EXPECT_LT(farthest, 1e-4f);
    EXPECT_LT(glm::length(held->Velocity()), 1e-4f);
    EXPECT_GT(Flat(other->GetTransform().Position(), at), 0.3f);  // it was not walked through

    held->SetHeld(false);
    // The hold discarded the old path, so walking again takes a fresh destination.
    ASSERT_TRUE(held->SetDestination({4.f, 0.f, -9.f}));
    RunUntilArrived(*held);
    EXPECT_LT(Flat(held->GetTransform().Position(), {4.f, 0.f, -9.f}), 0.2f);
}

TEST(NavAgentLifetimeTest, AnAgentWaitsOffTheMeshUntilAMapIsBuiltAndLeavesItWithTheMap) {
    NavWorld world;
    NavMeshAgent* agent = world.Agent({1.f, 0.f, 1.f});
    world.Frames(1);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_FALSE(agent->SetDestination({5.f, 0.f, 5.f}));
    world.navigation.Build(Floor());
    // The agent is not touched after the build; one frame is enough for it to find the new mesh.
    world.Frames(1);
    EXPECT_TRUE(agent->IsOnNavMesh());
    EXPECT_EQ(agent->AgentTypeName(), "Humanoid");
    world.navigation.Clear();
    // No frame runs after Clear, so the agent must come off at once and not keep hold of a mesh
    // that is gone.
    EXPECT_FALSE(agent->IsOnNavMesh());
}

TEST(NavAgentLifetimeTest, ADisabledAgentLeavesTheCrowdAndGoesOnWhenEnabledAgain) {
    NavWorld world;
    world.navigation.Build(Floor());
    NavMeshAgent* agent = world.Agent({1.f, 0.f, 1.f});
    agent->SetDestination({5.f, 0.f, 5.f});
    agent->SetEnabled(false);
    EXPECT_FALSE(agent->IsOnNavMesh());
    EXPECT_TRUE(world.navigation.Agents().empty());
    // The agent had a destination when it was disabled, so it would have walked off if the crowd
    // still stepped it.
    world.Frames(30);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), Vec3{1.f, 0.f, 1.f}), 0.1f);
    // No destination is set again: the one given before is kept while disabled and taken up from
    // here.
    agent->SetEnabled(true);
    world.RunUntilArrived(*agent);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), Vec3{5.f, 0.f, 5.f}), 0.2f);
}

TEST(NavAgentLifetimeTest, AClonedAgentKeepsTheSettingsAndNoneOfTheMotion) {
    NavWorld world;
    world.navigation.Build(Floor());
    NavMeshAgent* agent = world.Agent({1.f, 0.f, 1.f});
    agent->SetSpeed(6.f);
    agent->SetStoppingDistance(1.5f);
    // Gives the original a path before cloning, so that the copy's lack of one means something.
    agent->SetDestination({5.f, 0.f, 5.f});
    GameObject* clone = world.scene.Instantiate(agent->GetGameObject(), nullptr, {-3.f, 0.f, 0.f},
                                                Quat{1.f, 0.f, 0.f, 0.f});
    auto* copy = clone->GetComponent<NavMeshAgent>();
    EXPECT_EQ(copy->Speed(), 6.f);
    EXPECT_EQ(copy->StoppingDistance(), 1.5f);
    EXPECT_FALSE(copy->HasPath());
    // The clone joined the mesh during Instantiate, without a frame in between.
    EXPECT_TRUE(copy->IsOnNavMesh());
    EXPECT_EQ(world.navigation.Agents().size(), 2u);
}

}  // namespace

namespace {

TEST(NavAgentTypeSwitchTest, ChangingTheAgentTypeMovesTheAgentOntoThatTypesMesh) {
    // The radii of 0.5 and 1.2 make the types 1 m and 2.4 m wide, and each type gets a mesh of its
    // own.
    NavWorld world({{"Humanoid", 0.5f, 2.f, 0.75f, 45.f}, {"Big", 1.2f, 3.f, 0.75f, 45.f}});
    NavMeshBuildInput input = Floor();
    AddWall(input, 7.f);
    // The wall ends at x = 7 and this box spans 8.5 to 10, which leaves the gap between 7 and 8.5.
    input.AddBox({9.25f, 1.f, 0.f}, {1.5f, 2.f, 0.4f});  // a 1.5 m gap only the small type fits
    world.navigation.Build(input);
    NavMeshAgent* agent = world.Agent({0.f, 0.f, -5.f});
    agent->SetAgentTypeID(1);
    EXPECT_EQ(agent->AgentTypeName(), "Big");
    EXPECT_TRUE(agent->IsOnNavMesh());
    // A destination that can only be approached is still accepted; the path status, not the return
    // value, tells that it stops short.
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 5.f}));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Partial);
    agent->SetAgentTypeID(0);
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 5.f}));
    EXPECT_EQ(agent->PathStatus(), NavPathStatus::Complete);
}

// A slalom of four walls, each open at alternate ends: the way across turns at every end.
TEST(NavAgentPath, TheRemainingDistanceIsComparedWithoutWalkingMoreOfThePathThanItTakes) {
    NavWorld world;
    NavMeshBuildInput input = Floor();
    // The walls span x = -10 to 6 and -6 to 10 in turn, so the openings alternate between the
    // right and the left side.
    for (float z : {-6.f, -2.f, 2.f, 6.f})
        input.AddBox({z == -6.f || z == 2.f ? -2.f : 2.f, 1.f, z}, {16.f, 2.f, 0.4f});
    world.navigation.Build(input);
    NavMeshAgent* agent = world.Agent({0.f, 0.f, -9.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 0.f, 9.f}));
    ASSERT_GT(
        world.navigation.CalculatePath({0.f, 0.f, -9.f}, {0.f, 0.f, 9.f}, kAllAreas).corners.size(),
        8u);  // more corners than the first look takes
    const float left = agent->RemainingDistance();
    // Only 18 m apart in a straight line, but three legs of about 12.6 m between the wall ends and
    // two of 6.7 m at the outside come to about 51 m.
    ASSERT_GT(left, 40.f);
    // Takes in zero, short and middling distances and 5 cm on both sides of the true length, where
    // an early answer would most easily be wrong.
    for (float metres : {0.f, 3.f, left * 0.5f, left - 0.05f, left + 0.05f, left * 2.f})
        EXPECT_EQ(agent->RemainingDistanceAbove(metres), left > metres) << metres;
    agent->ResetPath();
    // Without a path the answer is false even for zero metres.
    EXPECT_FALSE(agent->RemainingDistanceAbove(0.f));
}

}  // namespace
