/*
 * Checks how a path is turned into a game object or a text, from templates registered in code and
 * from data files under a content root. The fixture points the static Resources calls at its own
 * temporary folder, so files must be written there before they are loaded. Registering only stores
 * a builder or loader; the object is made on first use, kept inactive as the template, and cloned
 * by each Instantiate. Failures yield nothing and are told apart by the exact text sent to stderr.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"
#include "tests/engine/prefs/TempFolder.h"

using namespace engine;

namespace {

// A copyable component that counts how often any copy of it woke.
class Speed : public Component {
public:
    Speed(float value, int* awakenings) : value_(value), awakenings_(awakenings) {}
    float Value() const { return value_; }

protected:
    void Awake() override { ++*awakenings_; }

private:
    float value_;
    // Copies share this pointer, so a clone's waking shows in the same counter as its template's
    // would. The counter must outlive every copy that can still wake.
    int* awakenings_;
};

// Keeps the text its template was loaded from.
class MapText : public Component {
public:
    explicit MapText(std::string text) : text_(std::move(text)) {}
    const std::string& Text() const { return text_; }

private:
    std::string text_;
};

// Registrations go through static calls and not through the fixture, so the tests keep to
// different template paths and loader folders.
class ResourcesTest : public ::testing::Test {
protected:
    ResourcesTest() {
        Time::Reset();
        // Members are built before the constructor's body runs, so the folder already exists here.
        Resources::SetContentRoot(content.Path().string());
    }

    void WriteContent(const std::string& name, const std::string& text) {
        // Names may hold folders, as in Maps/Arena/Map_Pit.json, and opening a stream does not
        // create them. For a bare name the parent is the content folder itself, which may already
        // exist.
        std::filesystem::create_directories(std::filesystem::path(content / name).parent_path());
        std::ofstream(content / name) << text;
    }

    // Registers a bot template at `path` and returns how many times it was built.
    std::shared_ptr<int> RegisterBot(const std::string& path) {
        // The count is shared between the stored builder and the test, so it stays valid whichever
        // lets go first.
        auto builds = std::make_shared<int>(0);
        // The builder holds the fixture by pointer for the address of its counter, so it must not
        // run once the test is over.
        Resources::RegisterTemplate(path, [this, builds](GameObject& root) {
            ++*builds;
            root.SetTag("Nextbot");
            root.AddComponent<Speed>(7.5f, &awakenings);
            // The child goes into the scene that owns the root, not the fixture's scene, since the
            // template is built apart from it.
            GameObject* picture = root.GetScene().CreateObject("Picture", &root);
            picture->GetTransform().SetLocalPosition({0.f, 1.31f, 0.f});
        });
        return builds;
    }

    // Returns what the run wrote to stderr. GoogleTest allows one capture at a time, so a run must
    // not call this again.
    std::string CapturedError(const std::function<void()>& run) {
        ::testing::internal::CaptureStderr();
        run();
        return ::testing::internal::GetCapturedStderr();
    }

    TempFolder content;
    Scene scene;
    int awakenings = 0;
};

TEST_F(ResourcesTest, ATemplateIsInstantiatedUnderAParentAtAPoseWithItsComponents) {
    RegisterBot("Prefabs/Players/Nextbot");
    GameObject* level = scene.CreateObject("Level");
    level->GetTransform().SetPosition({100.f, 0.f, 0.f});
    const Quat facingRight = EulerDegrees({0.f, 90.f, 0.f});

    // The pose is in world space: under a level at x = 100 the bot must still stand at (3, 0, 4),
    // not at (103, 0, 4).
    GameObject* bot =
        Resources::Instantiate("Prefabs/Players/Nextbot", level, {3.f, 0.f, 4.f}, facingRight);
    ASSERT_NE(bot, nullptr);
    EXPECT_EQ(bot->Name(), "Nextbot");
    EXPECT_EQ(bot->Parent(), level);
    EXPECT_TRUE(bot->CompareTag("Nextbot"));
    EXPECT_NEAR(glm::distance(bot->GetTransform().Position(), Vec3(3.f, 0.f, 4.f)), 0.f, 1e-5f);
    // A turn of 90 degrees about y takes forward to +x.
    EXPECT_NEAR(glm::distance(bot->GetTransform().Forward(), Vec3(1.f, 0.f, 0.f)), 0.f, 1e-5f);
    ASSERT_NE(bot->GetComponent<Speed>(), nullptr);
    EXPECT_EQ(bot->GetComponent<Speed>()->Value(), 7.5f);
    ASSERT_NE(bot->Find("Picture"), nullptr);
    EXPECT_EQ(bot->Find("Picture")->GetTransform().LocalPosition().y, 1.31f);
    EXPECT_TRUE(bot->ActiveInHierarchy());
    EXPECT_EQ(awakenings, 1) << "the clone wakes, the template never does";
}

TEST_F(ResourcesTest, WithoutAPoseACloneKeepsTheTemplatesLocalPoseUnderItsParent) {
    Resources::RegisterTemplate("Prefabs/Interface/FlyReward", [](GameObject& root) {
        root.GetTransform().SetLocalPosition({0.f, 2.f, 0.f});
    });
    GameObject* window = scene.CreateObject("GameWindow");
    window->GetTransform().SetPosition({10.f, 0.f, 0.f});
    GameObject* reward = Resources::Instantiate("Prefabs/Interface/FlyReward", window);
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(reward->Parent(), window);
    // The local (0, 2, 0) is added to the window's (10, 0, 0).
    EXPECT_EQ(reward->GetTransform().Position(), Vec3(10.f, 2.f, 0.f));
}

TEST_F(ResourcesTest, ATemplateIsBuiltOnceAndOutlivesASceneChange) {
    const auto builds = RegisterBot("Prefabs/Effects/Once");
    Ref<GameObject> original = Resources::Load("Prefabs/Effects/Once");
    ASSERT_TRUE(original);
    // An inactive template does not wake its components, which keeps the awakenings below to
    // clones alone.
    EXPECT_FALSE(original->ActiveInHierarchy());
    scene.UnloadObjects();
    // A frame is run as well, so that a removal put off until the next frame would show too.
    scene.Frame(0.02f);
    EXPECT_TRUE(original);
    EXPECT_EQ(Resources::Load("Prefabs/Effects/Once"), original.Get());
    EXPECT_NE(Resources::Instantiate("Prefabs/Effects/Once"), nullptr);
    EXPECT_EQ(*builds, 1);
    // The one awakening belongs to the single clone; two loads and the build add none.
    EXPECT_EQ(awakenings, 1);
}

TEST_F(ResourcesTest, AMissingTemplateLogsItsExactPathAndYieldsNothing) {
    RegisterBot("Prefabs/Players/Present");
    // After the plain miss come a path wrong only in case, one with a trailing slash, and a data
    // file that was not written. None may fall back to a near match.
    const std::string missing[] = {"Prefabs/Players/Absent", "prefabs/players/present",
                                   "Prefabs/Players/Present/", "Maps/Map_Nowhere"};
    for (const std::string& path : missing) {
        GameObject* loaded = nullptr;
        const std::string log = CapturedError([&] { loaded = Resources::Instantiate(path); });
        EXPECT_EQ(loaded, nullptr) << path;
        EXPECT_EQ(log, "error: Resource not found: " + path + "\n");
    }
}

TEST_F(ResourcesTest, ADataFileIsBuiltByTheLoaderOfItsFolder) {
    WriteContent("Maps/Map_BigCity.json", R"({"spawns":3})");
    WriteContent("Maps/Arena/Map_Pit.json", R"({"spawns":1})");
    Resources::RegisterLoader("Maps/", [](GameObject& root, const std::string& text) {
        root.AddComponent<MapText>(text);
        return true;
    });
    GameObject* map = Resources::Instantiate("Maps/Map_BigCity");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->Name(), "Map_BigCity");
    ASSERT_NE(map->GetComponent<MapText>(), nullptr);
    EXPECT_EQ(map->GetComponent<MapText>()->Text(), R"({"spawns":3})");
    // The loader registered for Maps/ also serves folders below it.
    ASSERT_NE(Resources::Load("Maps/Arena/Map_Pit"), nullptr);
    const std::string log =
        CapturedError([] { EXPECT_EQ(Resources::Load("Maps/map_bigcity"), nullptr); });
    EXPECT_NE(log.find("Resource not found: Maps/map_bigcity"), std::string::npos);
}

TEST_F(ResourcesTest, ADataFileItsLoaderRejectsYieldsNothingAndTheLogNamesTheFile) {
    WriteContent("Levels/Level_Broken.json", "{");
    Resources::RegisterLoader("Levels/", [](GameObject& root, const std::string&) {
        // The root already carries its name when the loader runs, so the loader can use it in its
        // own message.
        engine::Log::Error("level ", root.Name(), ": no closing brace");
        return false;
    });
    GameObject* level = nullptr;
    const std::string log = CapturedError([&] { level = Resources::Load("Levels/Level_Broken"); });
    EXPECT_EQ(level, nullptr);
    // The loader's line comes first, with the reason, then the line naming the path asked for and
    // the file behind it.
    EXPECT_EQ(log,
              "error: level Level_Broken: no closing brace\nerror: cannot load Levels/Level_Broken "
              "from " +
                  (content / "Levels/Level_Broken.json") + "\n");
}

TEST_F(ResourcesTest, AFolderCountsItsTemplatesAndLoadableDataFiles) {
    // CountNot starts with the same letters as Count but is another folder, so matching must stop
    // at the slash.
    for (const char* path : {"Count/A", "Count/B", "Count/Deeper/C", "CountNot/D"})
        RegisterBot(path);
    WriteContent("Count/E.json", "{}");
    // This file shares its path with the template Count/A and must not be counted twice.
    WriteContent("Count/A.json", "{}");
    WriteContent("Count/notes.txt", "not a template");
    WriteContent("Unhandled/F.json", "{}");
    Resources::RegisterLoader("Count/", [](GameObject&, const std::string&) { return true; });
    // Count gives 4: A, B, Deeper/C and E. The text file is no data file, and Unhandled gives 0
    // because no loader covers it.
    const std::pair<std::string, int> cases[] = {{"Count", 4},        {"Count/", 4},
                                                 {"Count/Deeper", 1}, {"CountNot", 1},
                                                 {"Unhandled", 0},    {"Nothing", 0}};
    for (const auto& [folder, count] : cases) EXPECT_EQ(Resources::Count(folder), count) << folder;
}

TEST_F(ResourcesTest, TextAssetsAreFoundByExactName) {
    WriteContent("usernames.txt", "Ghost\nRunner\n");
    WriteContent("Configuration.json", R"({"RoundTime":120})");
    EXPECT_EQ(Resources::LoadText("usernames"), "Ghost\nRunner\n");
    EXPECT_EQ(Resources::LoadText("Configuration"), R"({"RoundTime":120})");
    // The name is given without its extension, so usernames.txt is a miss although that very file
    // exists, and so is a name differing only in case.
    for (const char* missing : {"Missing", "configuration", "usernames.txt"}) {
        std::optional<std::string> text;
        const std::string log = CapturedError([&] { text = Resources::LoadText(missing); });
        EXPECT_EQ(text, std::nullopt) << missing;
        EXPECT_EQ(log, std::string("error: Resource not found: ") + missing + "\n");
    }
}

}  // namespace
