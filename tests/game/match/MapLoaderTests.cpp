/*
 * Feeds small JSON maps to the loader and checks what it builds and what it logs when a field is
 * wrong. Each case starts from one valid map, damages a part of it, loads it through the game's
 * resources and steps a frame so the level starts. The log written to stderr on the way is
 * captured and searched for the expected warning. Tests that load several maps destroy each one
 * and step a frame before the next.
 */
#include <gtest/gtest.h>

#include "engine/render/Light.h"
#include "engine/resources/Resources.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

using nlohmann::json;

namespace {

// A small valid map; cases damage one field of it.
json FieldMap() {
    // With p as the centre and s as the full size, the 40 by 40 floor has its top at y = 0. The
    // zones stand on it 8 units to either side of the middle, and the user starts at z = 12.
    return {
        {"boxes", {{{"p", {0, -0.5, 0}}, {"s", {40, 1, 40}}}}},
        {"level", {{"_nextbotsSpawnCount", 3}, {"_nextbotsAgentType", 1}}},
        {"playersSpawnCenter", {0, 0, 0}},
        {"humansZone", {{"p", {0, 0.5, 8}}, {"s", {6, 1, 2}}}},
        {"nextbotsZone", {{"p", {0, 0.5, -8}}, {"s", {6, 1, 2}}}},
        {"playerSpawn", {{"p", {0, 0.05, 12}}}},
    };
}

class MapLoaderTest : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;

    void SetUp() override { ASSERT_NE(BuildMatchScene(scene, 3), nullptr); }
    // Loads the map as the game loads one and starts its level; returns the log.
    std::string Load(const json& map, Configuration::PlayerType side) {
        // Must come before the map is built, since the side decides who is in the roster.
        MenuWindow::SelectedPlayer = side;
        const std::string text = map.dump();
        // The resources build a template once: each load gets its own.
        const std::string path = "Fixtures/Map_Field" + std::to_string(loads++);
        // The text is captured by copy because the template stays registered after this call
        // returns. The file name given to the loader is the same for each load, so expected
        // warnings need not follow the changing path.
        engine::Resources::RegisterTemplate(path, [text](engine::GameObject& root) {
            MapLoader::BuildMap(root, text, "Fixtures/Map_Field.json");
        });
        ::testing::internal::CaptureStderr();
        Map::Instance()->ShowLobby(false);
        engine::Resources::Instantiate(path, &Map::Instance()->GetGameObject());
        // The level starts on this frame, so its messages are captured too and the current level
        // can be read afterwards.
        scene.Frame(1.f / 60.f);
        return ::testing::internal::GetCapturedStderr();
    }
    Level* level() { return Map::Instance()->CurrentLevel.Get(); }
    // Goes up with each load, so that one test never uses the same template path twice.
    int loads = 0;
};

struct SpawnCountCase {
    json value;
    int count;
    const char* log;
};

// A number outside the range goes to the nearest end, while a value that is not a whole number
// gives 4. The valid map says 3, so a result of 4 cannot come from it. 1e20 does not fit an int,
// so the range has to be applied before any conversion.
TEST_F(MapLoaderTest, ANextbotCountOutsideTheRosterIsClampedAndTheMatchStillStarts) {
    const SpawnCountCase cases[] = {
        {1e6, 6, "_nextbotsSpawnCount: 1000000.0 is outside [1, 6]; using 6"},
        {-5, 1, "_nextbotsSpawnCount: -5 is outside [1, 6]; using 1"},
        {1e20, 6, "_nextbotsSpawnCount: 1e+20 is outside [1, 6]; using 6"},
        {"four", 4, "_nextbotsSpawnCount: expected a whole number, found string"},
        {2.5, 4, "_nextbotsSpawnCount: expected a whole number, found number"},
    };
    for (const auto& c : cases) {
        // On the nextbot side the user takes one place, so a count clamped to 1 leaves no nextbot
        // bots and the level must still start.
        for (const auto side :
             {Configuration::PlayerType::Human, Configuration::PlayerType::Nextbot}) {
            SCOPED_TRACE(c.value.dump());
            json map = FieldMap();
            map["level"]["_nextbotsSpawnCount"] = c.value;
            const std::string log = Load(map, side);
            ASSERT_NE(level(), nullptr);
            EXPECT_EQ(level()->NextbotsSpawnCount(), c.count);
            const bool human = side == Configuration::PlayerType::Human;
            EXPECT_EQ(level()->Nextbots.size(),
                      static_cast<std::size_t>(c.count - (human ? 0 : 1)));
            // Searched for rather than compared, as the log may hold other lines.
            EXPECT_NE(log.find("warning: map file Fixtures/Map_Field.json: " + std::string(c.log)),
                      std::string::npos)
                << log;
            Map::Instance()->DestroyMap();
            // Lets the destruction finish, so the next case starts without the old level.
            scene.Frame(1.f / 60.f);
        }
    }
}

// The damage is a plain function pointer, so the lambdas in the table cannot capture anything. The
// name only labels a failure.
struct FieldCase {
    const char* name;
    void (*damage)(json& map);
    const char* log;
};

TEST_F(MapLoaderTest, FieldsOfTheWrongTypeOrRangeAreLoggedWithTheFileAndTakeTheirDefaults) {
    const FieldCase cases[] = {
        {"radius", [](json& m) { m["level"]["_spawnerRadius"] = "far"; },
         "_spawnerRadius: expected a number, found string; using the default"},
        {"agent", [](json& m) { m["level"]["_nextbotsAgentType"] = 7; },
         "_nextbotsAgentType: 7 is outside [0, 1]; using 1"},
        {"moves", [](json& m) { m["level"]["_experimentalHumanMoves"] = 1; },
         "_experimentalHumanMoves: expected true or false, found number"},
        {"game type", [](json& m) { m["level"]["_gameType"] = 3; },
         "_gameType: expected a text, found number"},
        {"box",
         [](json& m) {
             // The bad box is added after the floor rather than in its place, so the map keeps
             // ground for navigation.
             m["boxes"].push_back({{"p", "here"}});
         },
         "p: expected [x, y, z], found string"},
        {"far box",
         [](json& m) {
             // The right type but beyond the limit of 1000 on an axis, which is reported as a
             // range and not as a type.
             m["boxes"].push_back({{"p", {0, 1e9, 0}}});
         },
         "p: [0,1000000000.0,0] is outside [-1000.0, 1000.0]"},
        {"size",
         [](json& m) {
             m["boxes"].push_back({{"s", {1, 5000, 1}}});
         },
         "s: [1,5000,1] is outside [-1000.0, 1000.0]"},
        {"fog", [](json& m) { m["fog"] = "thick"; }, "fog: expected an object, found string"},
        {"fog end",
         [](json& m) {
             m["fog"] = {{"end", "far"}};
         },
         "end: expected a number, found string"},
        {"sky", [](json& m) { m["sky"] = "blue"; }, "sky: expected a colour, found string"},
        {"sun",
         [](json& m) {
             // An array of the wrong length: two numbers where three are needed.
             m["sun"] = {1, 2};
         },
         "sun: expected [x, y, z], found array"},
        {"sun shadows", [](json& m) { m["sunShadows"] = "no"; },
         "sunShadows: expected true or false, found string"},
        {"lights", [](json& m) { m["lights"] = 4; }, "lights: expected a list, found number"},
        {"areas",
         [](json& m) {
             // A list, but of numbers, so it gets past the check for a list and fails on its
             // entries.
             m["areas"] = {1, 2};
         },
         "areas: expected a list of objects, found array"},
        {"zone", [](json& m) { m["humansZone"]["s"] = true; },
         "s: expected [x, y, z], found boolean"},
        {"materials",
         [](json& m) {
             // A pair whose first part is text makes the JSON library build an object, here one
             // material with a bad colour.
             m["materials"] = {{"Wall", "grey"}};
         },
         "materials: expected a colour, found string"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        json map = FieldMap();
        c.damage(map);
        const std::string log = Load(map, Configuration::PlayerType::Human);
        // Whatever the damage, the level must still exist; the warning alone is not enough.
        ASSERT_NE(level(), nullptr);
        EXPECT_NE(log.find("warning: map file Fixtures/Map_Field.json: " + std::string(c.log)),
                  std::string::npos)
            << log;
        Map::Instance()->DestroyMap();
        scene.Frame(1.f / 60.f);
    }
}

// A roofed map's sun stands in for its lamps and casts no shadows; an open map's does.
TEST_F(MapLoaderTest, TheSunCastsShadowsUnlessTheMapSaysOtherwise) {
    for (const bool roofed : {false, true}) {
        json map = FieldMap();
        // The open map leaves the key out, so its case also checks that shadows are on by default.
        if (roofed) map["sunShadows"] = false;
        Load(map, Configuration::PlayerType::Human);
        const auto* sun = scene.FindObjectOfType<engine::Light>();
        ASSERT_NE(sun, nullptr);
        EXPECT_EQ(sun->CastsShadows(), !roofed);
        Map::Instance()->DestroyMap();
        // The old map's sun has to be gone before the next round looks for a light.
        scene.Frame(1.f / 60.f);
    }
}

TEST_F(MapLoaderTest, GeometryBeyondTheBoundIsDroppedAndSaid) {
    json map = FieldMap();
    // With the floor this makes 2101 boxes. They form rows of 40 at height 3: box 0 is at x = -20,
    // z = -20 and box 41 at x = -19, z = -19.
    for (int i = 0; i < 2100; ++i) map["boxes"].push_back({{"p", {i % 40 - 20, 3, i / 40 - 20}}});
    const std::string log = Load(map, Configuration::PlayerType::Human);
    ASSERT_NE(level(), nullptr);
    // The floor comes first in the list, so it is among those kept: it and 1999 of the added boxes
    // remain, and 101 are dropped.
    EXPECT_EQ(level()->GetGameObject().Find("Geometry")->ChildCount(), 2000);
    EXPECT_NE(log.find("boxes: holds 2101 entries; only the first 2000 are used"),
              std::string::npos)
        << log;
}

TEST_F(MapLoaderTest, GeometryErrorsNameTheFile) {
    json map = FieldMap();
    // The key is present but its list is empty, so navigation receives no triangles. Its error
    // must still name the map file, not just say that geometry is absent.
    map["boxes"] = json::array();
    const std::string log = Load(map, Configuration::PlayerType::Human);
    EXPECT_NE(
        log.find("navigation: the geometry of map file Fixtures/Map_Field.json has 0 indices"),
        std::string::npos)
        << log;
}

}  // namespace
