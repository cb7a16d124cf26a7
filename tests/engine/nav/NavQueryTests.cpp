/*
 * Builds small maps from boxes, turns them into navigation meshes and checks what position
 * sampling, path search and walking agents make of them. The order is the same throughout:
 * geometry and area volumes go into a NavMeshBuildInput, Build makes a mesh from it for each agent
 * type, and the queries then read that mesh. The fixtures derive from NavWorld and build in SetUp,
 * so each of their tests starts with a fresh world. Expected values follow from the box sizes, the
 * agent's radius and slope limit and, in one test, from Detour's own search.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include <recastnavigation/DetourCrowd.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include "tests/engine/nav/NavWorld.h"

using namespace engine;

namespace {

TEST(NavAreasTest, BuiltInAreasComeFirstAndMapAreasTakeTheNextBits) {
    NavAreas areas;
    EXPECT_EQ(areas.GetAreaFromName("Walkable"), 1u);
    EXPECT_EQ(areas.GetAreaFromName("Not Walkable"), 2u);
    EXPECT_EQ(areas.GetAreaFromName("Jump"), 4u);
    EXPECT_EQ(areas.GetAreaFromName("Loot"), 8u);
    // An unknown name gives 0, a mask with no bit set, until Register hands it the next free bit:
    // four names hold bits 0 to 3, so "Roof" gets 1 << 4 = 16.
    EXPECT_EQ(areas.GetAreaFromName("Roof"), 0u);
    EXPECT_EQ(areas.Register("Roof"), 16u);
    // Registering a name that already has a bit returns that bit and uses up no new one.
    EXPECT_EQ(areas.Register("Loot"), 8u);
    EXPECT_EQ(areas.GetAreaFromName("Roof"), 16u);
}

TEST(NavAreasTest, ANameBeyondTheLastBitIsRefused) {
    NavAreas areas;
    // Starts at Count() so that the number in each name is also its bit: "Area15" must end up as 1
    // << 15.
    for (int i = areas.Count(); i < NavAreas::kMaxAreas; ++i)
        areas.Register("Area" + std::to_string(i));
    testing::internal::CaptureStderr();
    EXPECT_EQ(areas.Register("OneTooMany"), 0u);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("OneTooMany"), std::string::npos);
    // The refused name must leave the areas registered before it as they were.
    EXPECT_EQ(areas.GetAreaFromName("Area15"), 1u << 15);
}

// A floor with a "Loot" square in one corner and a "Not Walkable" square in another.
class NavQueryTest : public ::testing::Test, protected NavWorld {
protected:
    void SetUp() override {
        NavMeshBuildInput input = Floor();
        // Volumes and boxes are given as centre and full size, so this one covers x and z from 2
        // to 8 and reaches 1 m above and below the floor's top.
        input.volumes.push_back(
            {{5.f, 0.f, 5.f}, {6.f, 2.f, 6.f}, Quat{1.f, 0.f, 0.f, 0.f}, "Loot"});
        input.volumes.push_back(
            {{-5.f, 0.f, 5.f}, {4.f, 2.f, 4.f}, Quat{1.f, 0.f, 0.f, 0.f}, "Not Walkable"});
        navigation.Build(input);
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the mesh
        // without checking it again.
        ASSERT_NE(navigation.Mesh(0), nullptr);
    }
};

struct SampleCase {
    const char* what;
    Vec3 point;
    const char* area;
    float maxDistance;
    bool found;
};

TEST_F(NavQueryTest, SamplingFindsOnlyPolygonsOfTheMaskedAreasWithinTheDistance) {
    // The loot square answers to both "Loot" and "Walkable". The centre of the cut-out is 2 m from
    // its edges, so a 1 m search finds nothing there. The two cases 3 m up differ only in the
    // distance, which shows that height counts towards it.
    const SampleCase cases[] = {
        {"inside the loot square, on Loot", {5.f, 0.f, 5.f}, "Loot", 1.f, true},
        {"inside the loot square, on Walkable", {5.f, 0.f, 5.f}, "Walkable", 1.f, true},
        {"outside the loot square, on Loot", {-5.f, 0.f, -5.f}, "Loot", 1.f, false},
        {"outside the loot square, on Walkable", {-5.f, 0.f, -5.f}, "Walkable", 1.f, true},
        {"inside the cut-out", {-5.f, 0.f, 5.f}, "Walkable", 1.f, false},
        {"3 m above the floor, within 1 m", {0.f, 3.f, -5.f}, "Walkable", 1.f, false},
        {"3 m above the floor, within 5 m", {0.f, 3.f, -5.f}, "Walkable", 5.f, true},
        {"an area no polygon has", {0.f, 0.f, -5.f}, "Jump", 1.f, false},
    };
    for (const SampleCase& c : cases) {
        auto hit =
            navigation.SamplePosition(c.point, c.maxDistance, navigation.GetAreaFromName(c.area));
        // A non-fatal check, so one wrong case does not hide the results of those after it.
        EXPECT_EQ(hit.has_value(), c.found) << c.what;
        if (hit) {
            EXPECT_LE(hit->distance, c.maxDistance) << c.what;
        }
    }
}

TEST_F(NavQueryTest, APolygonInsideAnAreaVolumeBelongsToThatAreaAndToWalkable) {
    auto hit = navigation.SamplePosition({5.f, 0.f, 5.f}, 1.f, kAllAreas);
    ASSERT_TRUE(hit);
    // The mask is the two bits together, 1 | 8 = 9: an area volume adds its bit to the walkable
    // one and does not replace it.
    EXPECT_EQ(hit->mask,
              navigation.GetAreaFromName("Walkable") | navigation.GetAreaFromName("Loot"));
    EXPECT_NEAR(hit->position.y, 0.f, 0.2f);
}

TEST_F(NavQueryTest, ANotWalkableVolumeKeepsAgentsAnAgentRadiusAway) {
    // The cut-out spans x in [-7, -3]; 0.3 m from its edge is within the 0.5 m radius.
    EXPECT_FALSE(navigation.SamplePosition({-2.7f, 0.f, 5.f}, 0.1f, kAllAreas));
    // The mesh starts at about x = -2.5, the edge at -3 plus the radius. With a reach of only 0.1
    // m, x = -2.7 falls 0.2 m short of it while x = -2 lies on it.
    EXPECT_TRUE(navigation.SamplePosition({-2.f, 0.f, 5.f}, 0.1f, kAllAreas));
}

// Floors at several heights, some stacked and some apart: sampling gives exactly what one
// search of Detour's over the whole box round the point gives, from near and far.
TEST(NavSampleTest, SamplingFindsWhatOneSearchOfTheWholeBoxFinds) {
    NavWorld world;
    // The tops are at y = 0 for the floor, 3 for the deck, 8 for the roof and -3 for the low
    // field. The floor ends at x = 15 and the field starts at x = 35, so points between them have
    // both at a distance.
    NavMeshBuildInput input = Floor(30.f);
    input.AddBox({8.f, 2.9f, 8.f}, {8.f, 0.2f, 8.f});      // a deck over the floor
    input.AddBox({-9.f, 7.9f, -6.f}, {6.f, 0.2f, 10.f});   // a high roof
    input.AddBox({40.f, -3.1f, 0.f}, {10.f, 0.2f, 10.f});  // a low field beyond a gap
    input.AddBox({2.f, 1.f, -4.f}, {1.f, 2.f, 6.f});       // a wall on the floor
    world.navigation.Build(input);
    const NavMesh* mesh = world.navigation.Mesh(0);
    ASSERT_NE(mesh, nullptr);
    // Detour's query is taken from the mesh's own crowd, so both searches run over the same
    // polygons.
    const dtNavMeshQuery& query = *mesh->Crowd().getNavMeshQuery();
    dtQueryFilter filter;
    // Detour lets a polygon through when its flags share a bit with the include flags, which are
    // 16 bits wide.
    filter.setIncludeFlags(static_cast<unsigned short>(kAllAreas));
    int hits = 0;
    // The grid asks 5 x 7 x 44 x 23 = 35,420 questions, from points below, between, above and well
    // outside the floors.
    for (float maxDistance : {0.5f, 3.f, 12.f, 50.f, 100.f})
        for (float y : {-20.f, -3.f, 0.4f, 2.f, 5.f, 9.f, 30.f})
            for (float x = -60.f; x <= 60.f; x += 2.75f)
                for (float z = -40.f; z <= 40.f; z += 3.5f) {
                    const Vec3 point{x, y, z};
                    // Detour takes half extents, so this box reaches maxDistance from the point
                    // along each axis.
                    const Vec3 box{maxDistance};
                    // The reference stays 0 when the box holds no polygon that passes the filter,
                    // and `nearest` then means nothing.
                    dtPolyRef ref = 0;
                    Vec3 nearest{0.f};
                    query.findNearestPoly(&point.x, &box.x, &filter, &ref, &nearest.x);
                    // The box's corners are further away than maxDistance, so the distance is
                    // checked as well. With 3 m, a nearest point offset by (2.9, 0, 2.9) is inside
                    // the box but 4.1 m away, and counts as not found.
                    const bool expected = ref && glm::distance(point, nearest) <= maxDistance;
                    const auto hit = mesh->SamplePosition(point, maxDistance, kAllAreas);
                    ASSERT_EQ(hit.has_value(), expected)
                        << x << " " << y << " " << z << " within " << maxDistance;
                    if (!hit) continue;
                    ++hits;
                    // The positions are compared exactly, with no tolerance: the sampling has to
                    // end at the very point Detour chose, not one merely as near.
                    ASSERT_EQ(hit->position, nearest)
                        << x << " " << y << " " << z << " within " << maxDistance;
                }
    // Without this the test would also pass if neither search ever found anything.
    EXPECT_GT(hits, 1000);
}

// The mesh keeps its last answers: asked again in any order, with the distance or the areas
// changed between asks, each question gets the answer it got when first asked.
TEST(NavSampleTest, AQuestionAskedAgainGetsItsFirstAnswer) {
    NavWorld world;
    NavMeshBuildInput input = Floor(30.f);
    input.AddBox({8.f, 2.9f, 8.f}, {8.f, 0.2f, 8.f});
    world.navigation.Build(input);
    const NavMesh* mesh = world.navigation.Mesh(0);
    ASSERT_NE(mesh, nullptr);
    struct Question {
        Vec3 point;
        float maxDistance;
        NavAreaMask mask;
    };
    std::vector<Question> questions;
    // The points lie above the deck, under it, near the open floor, 25 m past the floor's edge and
    // 9 m up. The fourth is out of reach even at 20 m, so empty answers are asked for again too.
    for (const Vec3 point : {Vec3(8.f, 3.5f, 8.f), Vec3(8.f, 1.f, 8.f), Vec3(-5.f, 0.3f, 2.f),
                             Vec3(40.f, 0.f, 0.f), Vec3(0.f, 9.f, 0.f)})
        for (const float maxDistance : {0.5f, 3.f, 20.f})
            for (const NavAreaMask mask : {kAllAreas, NavAreaMask{0}})
                questions.push_back({point, maxDistance, mask});
    std::vector<std::optional<NavMeshHit>> first;
    for (const Question& q : questions)
        first.push_back(mesh->SamplePosition(q.point, q.maxDistance, q.mask));
    // The mask varies fastest, then the distance, then the point. Question 1 is therefore the
    // first point at 0.5 m with no areas, and question 4 the same point at 20 m with all of them.
    EXPECT_FALSE(first[1].has_value());  // no area asked for: nothing found
    EXPECT_TRUE(first[4].has_value());
    for (int pass = 0; pass < 3; ++pass)
        for (std::size_t k = 0; k < questions.size(); ++k) {
            // The first pass runs backwards. The others step by 7 through the 30 questions, which
            // share no factor with 7, so each is asked once a pass. Pass 1 goes 1, 8, 15, 22 and
            // so on, changing point, distance or mask between neighbours.
            const std::size_t i =
                pass == 0 ? questions.size() - 1 - k : (k * 7 + pass) % questions.size();
            const Question& q = questions[i];
            const auto again = mesh->SamplePosition(q.point, q.maxDistance, q.mask);
            ASSERT_EQ(again.has_value(), first[i].has_value()) << i;
            if (again) {
                EXPECT_EQ(again->position, first[i]->position) << i;
            }
        }
}

// Two floors 4 m apart with nothing between them, and a wall across the first.
class NavPathTest : public ::testing::Test, protected NavWorld {
protected:
    // The wall runs from x = -10 to 6 and leaves a 4 m way round before the floor ends at x = 10.
    // The second floor spans x = 22 to 26, with no ground leading to it.
    void SetUp() override {
        NavMeshBuildInput input = Floor();
        AddWall(input, 6.f);
        input.AddBox({24.f, -0.1f, 0.f}, {4.f, 0.2f, 4.f});
        navigation.Build(input);
        ASSERT_NE(navigation.Mesh(0), nullptr);
    }
};

struct PathCase {
    const char* what;
    Vec3 from;
    Vec3 to;
    NavPathStatus status;
    Vec3 end;  // where the path should end (when it is valid)
};

TEST_F(NavPathTest, PathsReportWhetherTheyReachTheirEnd) {
    // An end that lies on the mesh but cannot be reached gives Partial, and the path stops at the
    // nearest reachable place: for the island x = 9.5, the floor's edge at 10 less the 0.5 m
    // radius. A start or end with no mesh near it gives Invalid instead.
    const PathCase cases[] = {
        {"across the open floor",
         {-5.f, 0.f, -5.f},
         {5.f, 0.f, -5.f},
         NavPathStatus::Complete,
         {5.f, 0.f, -5.f}},
        {"round the wall",
         {0.f, 0.f, -5.f},
         {0.f, 0.f, 5.f},
         NavPathStatus::Complete,
         {0.f, 0.f, 5.f}},
        {"to the island",
         {5.f, 0.f, -5.f},
         {24.f, 0.f, 0.f},
         NavPathStatus::Partial,
         {9.5f, 0.f, 0.f}},
        {"from high above the floor",
         {0.f, 10.f, -5.f},
         {5.f, 0.f, -5.f},
         NavPathStatus::Invalid,
         {}},
        {"to a point off every mesh",
         {0.f, 0.f, -5.f},
         {60.f, 0.f, 0.f},
         NavPathStatus::Invalid,
         {}},
    };
    for (const PathCase& c : cases) {
        NavPath path = navigation.CalculatePath(c.from, c.to, kAllAreas);
        EXPECT_EQ(path.status, c.status) << c.what;
        if (c.status == NavPathStatus::Invalid) {
            EXPECT_TRUE(path.corners.empty()) << c.what;
            continue;
        }
        // A valid path holds at least its start and its end, even when it is a straight line.
        ASSERT_GE(path.corners.size(), 2u) << c.what;
        EXPECT_LT(glm::distance(path.corners.front(), c.from), 0.3f) << c.what;
        // The end gets a wider tolerance than the start, since a partial path stops at the mesh's
        // border, which need not lie exactly where the radius alone would put it.
        EXPECT_LT(glm::distance(path.corners.back(), c.end), 0.6f) << c.what;
    }
}

TEST_F(NavPathTest, APathRoundTheWallTurnsPastItsEnd) {
    NavPath path = navigation.CalculatePath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, kAllAreas);
    // Start, at least one turn, and end: two corners would mean a line straight through the wall.
    ASSERT_GE(path.corners.size(), 3u);
    float furthestX = -100.f;
    for (Vec3 corner : path.corners) furthestX = std::max(furthestX, corner.x);
    // The wall ends at x = 6 and the agent's centre must keep its radius away from it, so the turn
    // has to lie beyond 6.
    EXPECT_GT(furthestX, 6.f);
}

TEST(NavAgentTypesTest, EachAgentTypeHasItsOwnMeshSoOnlyTheThinOneFitsThroughANarrowGap) {
    // The first number is the radius. The thin agent needs 0.6 m of width and fits the 1.5 m gap,
    // while the wide one needs 2.4 m and does not.
    NavWorld world({{"Thin", 0.3f, 1.8f, 0.4f, 45.f}, {"Wide", 1.2f, 2.f, 0.4f, 45.f}});
    NavMeshBuildInput input = Floor();
    AddWall(input, 7.f);                                 // wall up to x = 7,
    // The post reaches x = 10, the floor's edge, so the gap is the only way past the wall.
    input.AddBox({9.25f, 1.f, 0.f}, {1.5f, 2.f, 0.4f});  // a post from 8.5 leaves a 1.5 m gap
    world.navigation.Build(input);
    // An agent type's index is its place in the list, and it is what CalculatePath takes as its
    // last argument below.
    EXPECT_EQ(world.navigation.FindAgentType("Wide"), 1);
    EXPECT_EQ(
        world.navigation.CalculatePath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, kAllAreas, 0).status,
        NavPathStatus::Complete);
    EXPECT_EQ(
        world.navigation.CalculatePath({0.f, 0.f, -5.f}, {0.f, 0.f, 5.f}, kAllAreas, 1).status,
        NavPathStatus::Partial);
}

// `breakIt` spoils one thing in an otherwise good floor, and `logged` is a piece of the message
// that Build must then write to stderr.
struct BrokenCase {
    const char* what;
    std::function<void(NavMeshBuildInput&)> breakIt;
    const char* logged;
};

TEST(NavBuildTest, BrokenGeometryIsLoggedAndLeavesNoMesh) {
    const BrokenCase cases[] = {
        {"an index past the vertices",
         [](NavMeshBuildInput& m) {
             // Three indices are added, so the count stays a multiple of 3 and only the range of
             // 999 is wrong.
             m.indices.insert(m.indices.end(), {999, 0, 1});
         },
         "vertex 999"},
        {"a triangle short of an index", [](NavMeshBuildInput& m) { m.indices.pop_back(); },
         "not a positive multiple of 3"},
        {"no triangles at all", [](NavMeshBuildInput& m) { m.indices.clear(); },
         "not a positive multiple of 3"},
        {"a stray vertex 100 km away", [](NavMeshBuildInput& m) { m.vertices[3].x = 100'000.f; },
         "more than the"},
        {"a vertex that is not a number",
         [](NavMeshBuildInput& m) { m.vertices[3].y = std::nanf(""); }, "not a number"},
    };
    for (const BrokenCase& c : cases) {
        NavWorld world;
        NavMeshBuildInput input = Floor();
        c.breakIt(input);
        testing::internal::CaptureStderr();
        world.navigation.Build(input);
        // Reading the captured text also ends the capture, so each case starts its own and sees
        // only its own messages.
        EXPECT_NE(testing::internal::GetCapturedStderr().find(c.logged), std::string::npos)
            << c.what;
        EXPECT_EQ(world.navigation.Mesh(0), nullptr) << c.what;
        // With no mesh the queries must still be callable, giving no hit and an Invalid path.
        EXPECT_FALSE(world.navigation.SamplePosition({0.f, 0.f, 0.f}, 1.f, kAllAreas)) << c.what;
        EXPECT_EQ(
            world.navigation.CalculatePath({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, kAllAreas).status,
            NavPathStatus::Invalid)
            << c.what;
    }
}

TEST(NavBuildTest, TheDebugGeometryCoversTheFloorTintedByArea) {
    NavWorld world;
    NavMeshBuildInput input = Floor();
    input.volumes.push_back({{5.f, 0.f, 5.f}, {6.f, 2.f, 6.f}, Quat{1.f, 0.f, 0.f, 0.f}, "Loot"});
    world.navigation.Build(input);
    NavDebugGeometry geometry = world.navigation.DebugGeometry();
    ASSERT_FALSE(geometry.triangles.empty());
    EXPECT_FALSE(geometry.lines.empty());
    float area = 0.f;
    bool tinted = false;
    for (const auto& t : geometry.triangles) {
        // Half the length of the cross product of two edges is a triangle's area. The sum shows up
        // holes as well as triangles drawn twice.
        area += 0.5f * glm::length(glm::cross(t.b - t.a, t.c - t.a));
        // Turns true at the first triangle whose colour differs from the first one's, so it proves
        // at least two colours.
        tinted = tinted || t.color != geometry.triangles.front().color;
    }
    // 18.5 is 20 less 0.75 m on either side, which makes 342.25 square metres in all.
    EXPECT_NEAR(area, 18.5f * 18.5f, 10.f);  // the floor less the radius and the ledge cell
    EXPECT_TRUE(tinted);
}

}  // namespace

namespace {

// A closed 6 x 4 x 6 m building on the floor, with a 20-step stair up its south side.
class NavBuildingTest : public ::testing::Test, protected NavWorld {
protected:
    void SetUp() override {
        NavMeshBuildInput input = Floor();
        input.AddBox({0.f, 2.f, 0.f}, {6.f, 4.f, 6.f});
        // Sixteen steps of 0.25 m rise to exactly 4 m, the height of the roof. Step 0 is the
        // lowest, centred at z = -7.65, and step 15 covers z = -3.3 to -3, touching the building's
        // south face. Each box stands on the floor, so there is no space under the stair.
        for (int i = 0; i < 16; ++i) {
            const float top = 0.25f * static_cast<float>(i + 1);
            input.AddBox({0.f, top * 0.5f, -3.15f - 0.3f * (15 - i)}, {2.f, top, 0.3f});
        }
        navigation.Build(input);
        ASSERT_NE(navigation.Mesh(0), nullptr);
    }
};

TEST_F(NavBuildingTest, TheInsideOfAClosedBuildingIsSolidAndItsRoofIsFloor) {
    // The walls are 3 m away and the roof 4 m up, so a hit within 1 m could only be floor inside
    // the building.
    EXPECT_FALSE(navigation.SamplePosition({0.f, 0.f, 0.f}, 1.f, kAllAreas));
    auto roof = navigation.SamplePosition({0.f, 4.f, 0.f}, 1.f, kAllAreas);
    ASSERT_TRUE(roof);
    EXPECT_NEAR(roof->position.y, 4.f, 0.2f);
}

TEST_F(NavBuildingTest, StairsLeadFromTheStreetOntoTheRoof) {
    // The start is beside the stair, which spans x = -1 to 1, so the path must first go round to
    // its foot.
    NavPath path = navigation.CalculatePath({5.f, 0.f, -8.f}, {0.f, 4.f, 1.f}, kAllAreas);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    ASSERT_FALSE(path.corners.empty());
    EXPECT_NEAR(path.corners.back().y, 4.f, 0.2f);
}

TEST_F(NavBuildingTest, AnAgentClimbsTheStairsAndStandsOnTheRoof) {
    NavMeshAgent* agent = Agent({5.f, 0.f, -8.f});
    ASSERT_TRUE(agent->SetDestination({0.f, 4.f, 1.f}));
    RunUntilArrived(*agent);
    // RunUntilArrived also returns when its 20 seconds run out, so a path still held here means
    // the agent never arrived.
    EXPECT_FALSE(agent->HasPath());
    EXPECT_NEAR(agent->GetTransform().Position().y, 4.f, 0.2f);
    EXPECT_LT(glm::distance(agent->GetTransform().Position(), Vec3{0.f, 4.f, 1.f}), 0.3f);
}

}  // namespace

namespace {

struct RampCase {
    float degrees;
    NavPathStatus status;
};

// A 2 m high deck reached only by a ramp: walkable up to the agent type's slope limit.
TEST(NavRampTest, ARampLeadsOntoADeckOnlyWhenNoSteeperThanTheAgentsSlope) {
    const RampCase cases[] = {{20.f, NavPathStatus::Complete},
                              {40.f, NavPathStatus::Complete},
                              {55.f, NavPathStatus::Partial}};
    for (const RampCase& c : cases) {
        NavWorld world;
        NavMeshBuildInput input = Floor();
        // The deck spans x = 2 to 8, and its edge at x = 2 is where the ramp has to end.
        input.AddBox({5.f, 1.75f, 0.f}, {6.f, 0.5f, 6.f});  // deck top at y = 2
        // The run is the ramp's length on the ground for a 2 m rise: about 5.49 m at 20 degrees
        // and 1.40 m at 55.
        const float run = 2.f / std::tan(glm::radians(c.degrees));
        const float length = std::hypot(run, 2.f);
        // The centre is lowered by half the thickness measured straight down, 0.1 / cos, so that
        // the top face and not the middle of the slab runs from the floor at x = 2 - run to the
        // deck's edge at y = 2. Otherwise the ramp would end in a small ledge.
        input.AddBox({2.f - run * 0.5f, 1.f - 0.1f / std::cos(glm::radians(c.degrees)), 0.f},
                     {length, 0.2f, 3.f}, glm::angleAxis(glm::radians(c.degrees), kForward));
        world.navigation.Build(input);
        NavPath path = world.navigation.CalculatePath({-8.f, 0.f, 0.f}, {6.f, 2.f, 0.f}, kAllAreas);
        EXPECT_EQ(path.status, c.status) << c.degrees << " degrees";
    }
}

}  // namespace

namespace {

// A 150 m street, long enough to span three 64 m tiles (borders at x = -11 and x = 53), with
// a closed building standing on the first border.
class NavTiledTest : public ::testing::Test, protected NavWorld {
protected:
    void SetUp() override {
        NavMeshBuildInput input;
        // The street starts at x = -75, which puts the borders at -75 + 64 = -11 and -75 + 128 =
        // 53.
        input.AddBox({0.f, -0.1f, 0.f}, {150.f, 0.2f, 20.f});
        input.AddBox({-11.f, 2.f, 0.f}, {6.f, 4.f, 6.f});
        navigation.Build(input);
        ASSERT_NE(navigation.Mesh(0), nullptr);
    }
};

TEST_F(NavTiledTest, APathRunsStraightAcrossTileBorders) {
    NavPath path = navigation.CalculatePath({-70.f, 0.f, -6.f}, {70.f, 0.f, -6.f}, kAllAreas);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // Only the start and the end: a third corner would mean a bend where the path crosses from
    // tile to tile. At z = -6 the line passes clear of the building, whose side is at z = -3.
    EXPECT_EQ(path.corners.size(), 2u);
}

TEST_F(NavTiledTest, ABuildingOnATileBorderIsSolidOnBothSidesAndWalkedRound) {
    // x = -12 and x = -10 lie in different tiles, so both must have left out the inside of the
    // same building.
    EXPECT_FALSE(navigation.SamplePosition({-12.f, 0.f, 0.f}, 1.f, kAllAreas));
    EXPECT_FALSE(navigation.SamplePosition({-10.f, 0.f, 0.f}, 1.f, kAllAreas));
    EXPECT_TRUE(navigation.SamplePosition({-11.f, 4.f, 0.f}, 0.5f, kAllAreas));
    NavPath path = navigation.CalculatePath({-20.f, 0.f, 0.f}, {-2.f, 0.f, 0.f}, kAllAreas);
    EXPECT_EQ(path.status, NavPathStatus::Complete);
    // The straight line runs through the building, so at least one turn is needed between start
    // and end.
    EXPECT_GE(path.corners.size(), 3u);
}

}  // namespace
