// The generators are deterministic and report bad input instead of producing broken content.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "content/generators/ColourVision.h"
#include "content/generators/LeaderboardPalette.h"
#include "content/generators/NameGenerator.h"
#include "content/generators/PictureGenerator.h"
#include "content/generators/References.h"
#include "content/generators/SoundGenerator.h"
#include "content/generators/UsersGenerator.h"

using nlohmann::ordered_json;

namespace {

// The tables allow 5 * 3 * 4 = 60 combinations: enough for the 20 names asked for in one test, far
// too few for the 1000 in the next.
const ordered_json kSyllables = {{"first", {"Ba", "Ke", "Lo", "Mi", "Ru"}},
                                 {"middle", {"", "la", "ni"}},
                                 {"last", {"ro", "ta", "ven", "sa"}}};

TEST(NameGeneratorTest, TheSameSeedGivesTheSameDistinctNames) {
    const content::NameGenerator generator(kSyllables);
    const auto names = generator.Generate(20, 9u);
    EXPECT_EQ(names, generator.Generate(20, 9u));
    // A repeated name would collapse in the set and make it smaller than the list.
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), names.size());
    EXPECT_EQ(names.size(), 20u);
}

TEST(NameGeneratorTest, StopsShortWhenTheTablesRunOutAndMakesNothingFromEmptyOnes) {
    // The limit is an upper bound and not an exact count, so the generator may stop before it has
    // found all 60 combinations.
    EXPECT_LE(content::NameGenerator(kSyllables).Generate(1000, 9u).size(), 5u * 3u * 4u);
    EXPECT_TRUE(content::NameGenerator(ordered_json::object()).Generate(10, 1u).empty());
}

// The first letter of a name tells which list it came from: Usernames(2) gives M0 and M1 as male,
// F0 and F1 as female. The roster test counts by that letter.
ordered_json Usernames(int perList) {
    ordered_json names{
        {"version", "test"}, {"male", ordered_json::array()}, {"female", ordered_json::array()}};
    for (int i = 0; i < perList; ++i) {
        names["male"].push_back("M" + std::to_string(i));
        names["female"].push_back("F" + std::to_string(i));
    }
    return names;
}

TEST(UsersGeneratorTest, MakesTheSameRosterForTheSameSeedWithNamesFromBothLists) {
    const ordered_json users = content::UsersGenerator::Generate(Usernames(199), 5u);
    ASSERT_EQ(users.size(), 199u);
    EXPECT_EQ(users, content::UsersGenerator::Generate(Usernames(199), 5u));
    int female = 0;
    for (const auto& user : users)
        female += user.at("Nickname").get<std::string>()[0] == 'F' ? 1 : 0;
    // An even split of 199 would be about 100 from each list. The band of 61 to 139 leaves room
    // for chance, while a roster drawn from a single list would count 0 or 199 and fail.
    EXPECT_GT(female, 60);
    EXPECT_LT(female, 140);
}

TEST(UsersGeneratorTest, RefusesNameListsShorterThanTheRosterAndSaysWhy) {
    // Capturing has to start before the call, since the reason goes to stderr. Each list holds 198
    // names, one short of the 199 rivals, and the message must contain that length.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(content::UsersGenerator::Generate(Usernames(198), 5u).empty());
    EXPECT_NE(testing::internal::GetCapturedStderr().find("198"), std::string::npos);
}

TEST(ReferencesTest, CollectsPrefixedStringsAtAnyDepthOnce) {
    // "Sprites/X" occurs twice, at the top and inside a nested array, yet is expected once.
    // "Sounds/Z" has the wrong prefix, and the number 3 must be passed over without an error.
    const ordered_json document = {
        {"a", "Sprites/X"}, {"b", {{"c", {"Sprites/Y", "Sounds/Z", "Sprites/X"}}}}, {"d", 3}};
    EXPECT_EQ(content::References::Collect(document, "Sprites/"),
              (std::set<std::string>{"Sprites/X", "Sprites/Y"}));
}

TEST(ReferencesTest, ABrokenFileGivesANullDocumentAndOneErrorNamingIt) {
    const auto path = std::filesystem::temp_directory_path() / "content_broken.json";
    // The temporary stream is destroyed at the end of this statement, which flushes and closes the
    // file before Load opens it. The array and the object are left open, so the text cannot parse.
    std::ofstream(path) << "{ \"_maps\": [ ";
    testing::internal::CaptureStderr();
    EXPECT_TRUE(content::References::Load(path.string()).is_null());
    const std::string log = testing::internal::GetCapturedStderr();
    EXPECT_NE(log.find(path.string()), std::string::npos);
    EXPECT_NE(log.find("not valid JSON"), std::string::npos);
    // The checks above are EXPECTs, which let the test go on after a failure, so the temporary
    // file is removed in that case too.
    std::filesystem::remove(path);
}

TEST(ColourVisionTest, RedAndGreenThatDifferPlainlyMergeForARedGreenBlindViewer) {
    const content::Rgba red(0.8f, 0.45f, 0.1f, 1.f);
    const content::Rgba green(0.45f, 0.6f, 0.1f, 1.f);
    // The distance in normal sight is the yardstick. It must be large itself, or the comparison
    // with the worst distance below would prove little.
    const float normal =
        glm::distance(content::ColourVision::Lab(red), content::ColourVision::Lab(green));
    EXPECT_GT(normal, 20.f);
    // The limit is relative: if the pair lies 40 apart in normal sight, the worst distance has to
    // be under 20.
    EXPECT_LT(content::ColourVision::WorstDistance(red, green), normal / 2.f);
}

TEST(LeaderboardPaletteTest, IsDeterministicAndKeepsAwayFromTheAvoidedColour) {
    const content::Rgba white(1.f);
    const auto palette = content::LeaderboardPalette::Generate(12, {white});
    ASSERT_EQ(palette.size(), 12u);
    EXPECT_EQ(palette, content::LeaderboardPalette::Generate(12, {white}));
    // Distance is measured for the worst kind of sight, so a colour that stands off from white
    // only in normal sight does not pass.
    for (const auto& c : palette) EXPECT_GT(content::ColourVision::WorstDistance(c, white), 15.f);
}

// The width doubles as a flag: above 0 it is the expected size, at 0 the generator must return no
// canvas and the height is not read.
struct PictureCase {
    const char* reference;
    int width;  // 0: no painter knows the reference
    int height;
};

// GoogleTest finds this overload through the namespace of the type, so it must stay beside
// PictureCase. It makes a failing case print its reference instead of raw bytes.
void PrintTo(const PictureCase& c, std::ostream* out) {
    *out << c.reference;
}

class PictureGeneratorTest : public ::testing::TestWithParam<PictureCase> {};

TEST_P(PictureGeneratorTest, PaintsKnownReferencesAtTheirSizeAndRefusesTheRest) {
    // Weapon_11 is the only weapon icon listed here, which is why the cases expect a canvas for it
    // and none for Weapon_3.
    const ordered_json configuration = {
        {"_storeWeapons", {{{"Icon", "Sprites/Weapons/Weapon_11"}, {"Type", "SMG"}}}}};
    const auto canvas = content::PictureGenerator(configuration).Make(GetParam().reference);
    // Whether there is a canvas must match the flag first. For a refused reference both sides are
    // false, and the size checks below are skipped.
    ASSERT_EQ(canvas.has_value(), GetParam().width > 0);
    if (canvas) {
        EXPECT_EQ(canvas->Width(), GetParam().width);
        EXPECT_EQ(canvas->Height(), GetParam().height);
    }
}

// The refused cases are near misses: a known folder with an unknown name, a weapon absent from the
// configuration, an unknown icon and a wrong leading folder. A painter that matched too loosely
// would accept one of them.
INSTANTIATE_TEST_SUITE_P(References, PictureGeneratorTest,
                         ::testing::Values(PictureCase{"Sprites/Nextbots/Nextbot_41", 256, 256},
                                           PictureCase{"Sprites/Maps/Preview_Winter", 1280, 720},
                                           PictureCase{"Sprites/Maps/Thumb_Italy", 256, 144},
                                           PictureCase{"Sprites/Weapons/Weapon_11", 256, 128},
                                           PictureCase{"Sprites/Medals/Medal_3", 256, 256},
                                           PictureCase{"Sprites/Maps/Thumb_Moon", 0, 0},
                                           PictureCase{"Sprites/Weapons/Weapon_3", 0, 0},
                                           PictureCase{"Sprites/Medals/Medal_4", 0, 0},
                                           PictureCase{"Sprites/Icons/Unknown", 0, 0},
                                           PictureCase{"Pictures/Nextbot_00", 0, 0}));

TEST(SoundGeneratorTest, PlansEveryNextbotLoopEffectAndShotButNoUnknownEffect) {
    // References come from two documents: the nextbot loops from the configuration, the clips,
    // effects and shots from the table.
    const ordered_json configuration = {
        {"_nextbots", {{{"Sound", "Sounds/Nextbots/A"}}, {{"Sound", "Sounds/Nextbots/B"}}}}};
    const ordered_json table = {
        {"_sounds", {{{"Type", "CoinPickUp"}, {"Clips", {"Sounds/Coin_0", "Sounds/Coin_1"}}}}},
        {"Effects", {{"Jetpack", "Sounds/Jetpack"}, {"Whistle", "Sounds/Whistle"}}},
        {"Shots", {{{"Weapon", "Weapon_1"}, {"Kind", "Pistol"}, {"Clip", "Sounds/Shot_1"}}}}};
    // The capture encloses only the constructor, so the complaint about "Whistle" has to come from
    // there and not from a later call to Plan().
    testing::internal::CaptureStderr();
    const content::SoundGenerator generator(configuration, table);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("Whistle"), std::string::npos);
    std::set<std::string> planned;
    // Only the keys are gathered and no recipe runs. Comparing whole sets catches a missing
    // reference as well as an extra one such as "Sounds/Whistle".
    for (const auto& [reference, recipe] : generator.Plan()) planned.insert(reference);
    EXPECT_EQ(planned,
              (std::set<std::string>{"Sounds/Nextbots/A", "Sounds/Nextbots/B", "Sounds/Coin_0",
                                     "Sounds/Coin_1", "Sounds/Jetpack", "Sounds/Shot_1"}));
    // at() finds the recipe and the second pair of parentheses runs it, so the comparison is
    // between the finished clips of the two coin variants.
    EXPECT_NE(generator.Plan().at("Sounds/Coin_0")(), generator.Plan().at("Sounds/Coin_1")());
}

TEST(SoundGeneratorTest, AnEffectThatListsVariantsGetsADifferentClipForEach) {
    // An effect may name one clip as a string or several as a list. Three steps and one hit make
    // the four planned references checked below.
    const ordered_json table = {{"Effects",
                                 {{"Footstep", {"Sounds/Step_0", "Sounds/Step_1", "Sounds/Step_2"}},
                                  {"Hit", "Sounds/Hit"}}}};
    const content::SoundGenerator generator(ordered_json::object(), table);
    // A fatal check, because at() throws for a reference that was not planned.
    ASSERT_EQ(generator.Plan().size(), 4u);
    const auto first = generator.Plan().at("Sounds/Step_0")();
    EXPECT_NE(first, generator.Plan().at("Sounds/Step_1")());
    EXPECT_NE(first, generator.Plan().at("Sounds/Step_2")());
    EXPECT_EQ(first, generator.Plan().at("Sounds/Step_0")());  // the same file each build
}

}  // namespace
