// Every picture, sound and material the content refers to was generated, in the format the engine
// reads.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "content/generators/References.h"
#include "tests/content/ShippedContent.h"

using content_tests::ShippedContent;

namespace {

// One family of content references. The prefix both recognises a reference and is part of its
// path; the extension is added because references leave it out, so "Sprites/Weapons/Weapon_3"
// means the file ending in ".png".
struct ReferenceKind {
    const char* prefix;
    const char* extension;
};

// GoogleTest finds this by the argument's namespace and uses it to describe a failing parameter,
// instead of dumping the struct's raw bytes.
void PrintTo(const ReferenceKind& kind, std::ostream* out) {
    *out << kind.prefix;
}

class ReferencedFiles : public ::testing::TestWithParam<ReferenceKind> {};

TEST_P(ReferencedFiles, ExistInTheBuiltContentFolder) {
    const nlohmann::ordered_json configuration =
        content::References::Load(ShippedContent::Root() + "/Configuration.json");
    const nlohmann::ordered_json effects =
        content::References::Load(ShippedContent::Root() + "/SoundEffects.json");
    std::set<std::string> references =
        content::References::Collect(configuration, GetParam().prefix);
    // merge moves over only the references not yet in the set, so a file named in both documents
    // is checked once.
    references.merge(content::References::Collect(effects, GetParam().prefix));
    // No match at all would leave the loop empty and the test passing without having looked at a
    // file.
    ASSERT_FALSE(references.empty());
    for (const std::string& reference : references) {
        EXPECT_TRUE(std::filesystem::is_regular_file(ShippedContent::Root() + "/" + reference +
                                                     GetParam().extension))
            << reference;
    }
}

INSTANTIATE_TEST_SUITE_P(AllKinds, ReferencedFiles,
                         ::testing::Values(ReferenceKind{"Sprites/", ".png"},
                                           ReferenceKind{"Sounds/", ".wav"},
                                           ReferenceKind{"Materials/", ".json"}),
                         [](const auto& info) {
                             // Drops the dot, turning ".png" into "png", because test names may
                             // not contain punctuation.
                             return std::string(info.param.extension).substr(1);
                         });

// The zero defaults also mark a file that could not be read: its channels, rate and bits then fail
// the format checks.
struct Wave {
    std::uint16_t channels = 0;
    std::uint32_t rate = 0;
    std::uint16_t bits = 0;
    std::vector<std::int16_t> samples;
};

// Reads the fields at fixed offsets, so it expects the plain 44-byte header with the sample data
// directly behind it; a file with further chunks in between would be misread. The copies take the
// bytes as they lie, which suits a little-endian machine.
Wave ReadWave(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    Wave wave;
    // The length is tested first, so the comparisons never read past the end of a short file.
    if (bytes.size() < 44 || std::memcmp(bytes.data(), "RIFF", 4) != 0 ||
        std::memcmp(bytes.data() + 8, "WAVE", 4) != 0) {
        return wave;
    }
    std::memcpy(&wave.channels, bytes.data() + 22, 2);
    std::memcpy(&wave.rate, bytes.data() + 24, 4);
    std::memcpy(&wave.bits, bytes.data() + 34, 2);
    std::uint32_t size = 0;
    std::memcpy(&size, bytes.data() + 40, 4);
    // The declared size is capped by what the file really holds, then halved from bytes to
    // samples: a 1044-byte file that declares 5000 bytes yields 500 samples.
    wave.samples.resize(std::min<size_t>(size, bytes.size() - 44) / 2);
    std::memcpy(wave.samples.data(), bytes.data() + 44, wave.samples.size() * 2);
    return wave;
}

// Searches subfolders too. The extension includes its dot, and a missing folder throws, which
// fails the calling test.
std::vector<std::filesystem::path> Files(const std::string& folder, const std::string& extension) {
    std::vector<std::filesystem::path> found;
    for (const auto& entry :
         std::filesystem::recursive_directory_iterator(ShippedContent::Root() + "/" + folder)) {
        if (entry.path().extension() == extension) found.push_back(entry.path());
    }
    return found;
}

TEST(ShippedSounds, AreAudible16BitMonoAt22050Hertz) {
    const auto files = Files("Sounds", ".wav");
    ASSERT_FALSE(files.empty());
    for (const auto& path : files) {
        const Wave wave = ReadWave(path);
        EXPECT_EQ(wave.channels, 1) << path;
        EXPECT_EQ(wave.rate, 22050u) << path;
        EXPECT_EQ(wave.bits, 16) << path;
        int loudest = 0;
        for (std::int16_t s : wave.samples)
            loudest = std::max(loudest, std::abs(static_cast<int>(s)));
        // Roughly a quarter of the 16-bit full scale of 32767, so silent and barely audible files
        // fail.
        EXPECT_GT(loudest, 8000) << path;
    }
}

TEST(ShippedSounds, LoopsWrapAroundWithoutAClick) {
    // All nextbot sounds are treated as loops; the three added below are the loops stored in other
    // folders.
    auto paths = Files("Sounds/Nextbots", ".wav");
    for (const char* loop : {"Effects/Jetpack", "Effects/LightHum", "Music/Menu"})
        paths.push_back(ShippedContent::Root() + "/Sounds/" + loop + ".wav");
    for (const auto& path : paths) {
        const Wave wave = ReadWave(path);
        // front and back need samples to exist, and an unreadable file arrives here with none.
        ASSERT_GT(wave.samples.size(), 2u) << path;
        // The jump from the last sample back to the first is no bigger than the sound's own steps.
        int biggestStep = 0;
        // Starts at 1 because each step is measured from the sample before it.
        for (size_t i = 1; i < wave.samples.size(); ++i) {
            biggestStep = std::max(biggestStep, std::abs(wave.samples[i] - wave.samples[i - 1]));
        }
        // For the samples 0, 300, 500, 250 the biggest step is 300 and the wrap from 250 to 0 is
        // 250, so the loop passes.
        EXPECT_LE(std::abs(wave.samples.front() - wave.samples.back()), biggestStep) << path;
    }
}

// The preview of a map with a roof shows its rooms: the roof is in the map, not in its lobby.
TEST(ShippedMaps, ARoofedMapsLobbyPreviewLeavesTheRoofOut) {
    // Counts the boxes flagged as roof; a box without the field counts as not being one.
    auto roofs = [](const nlohmann::ordered_json& map) {
        int count = 0;
        for (const auto& box : map.at("boxes")) count += box.value("roof", false) ? 1 : 0;
        return count;
    };
    const auto map = content::References::Load(ShippedContent::Root() + "/Maps/Map_Backrooms.json");
    const auto lobby =
        content::References::Load(ShippedContent::Root() + "/Lobby/Lobby_Backrooms.json");
    EXPECT_EQ(roofs(map), 1);
    EXPECT_EQ(roofs(lobby), 0);
    // Exactly one box fewer, so nothing besides the roof has gone missing from the preview.
    EXPECT_EQ(lobby.at("boxes").size() + 1, map.at("boxes").size());
    // Leaving a box out changes the geometry, so this lobby needs a mesh of its own.
    EXPECT_NE(lobby.at("mesh"), map.at("mesh"));
    EXPECT_TRUE(std::filesystem::exists(ShippedContent::Root() + "/" +
                                        lobby.at("mesh").get<std::string>()));
    const auto city =
        content::References::Load(ShippedContent::Root() + "/Lobby/Lobby_BigCity.json");
    // The counterexample: this lobby shares the map's mesh instead of carrying a second copy.
    EXPECT_EQ(city.at("mesh"), "Maps/Map_BigCity.mesh");
}

TEST(ShippedSounds, GiveEverySoundTypeAtLeastOneClip) {
    std::set<std::string> types;
    for (const auto& preset : ShippedContent::SoundEffects().at("_sounds")) {
        // A preset without clips does not count, so its type would be missing from the comparison
        // below. That comparison is exact and also fails on a type it does not list.
        if (!preset.at("Clips").empty()) types.insert(preset.at("Type").get<std::string>());
    }
    EXPECT_EQ(types, (std::set<std::string>{"PlayerDead", "HumanDead", "NewRankHuman",
                                            "NewRankNextbot", "RouletteClick", "RouletteReward",
                                            "CoinPickUp", "GoldBarPickUp"}));
}

TEST(ShippedSounds, GiveEveryStoreWeaponAShot) {
    std::set<std::string> shots;
    for (const auto& shot : ShippedContent::SoundEffects().at("Shots"))
        shots.insert(shot.at("Weapon").get<std::string>());
    for (const auto& weapon : ShippedContent::Configuration().at("_storeWeapons")) {
        // The blank entry has nothing to fire.
        if (weapon.at("Type") != "None") {
            EXPECT_TRUE(shots.count(weapon.at("Weapon").get<std::string>())) << weapon.at("Weapon");
        }
    }
}

struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
    unsigned char Alpha(int x, int y) const {
        // Pixels lie row by row, four bytes each with alpha last: in a picture 256 wide, point
        // (128, 128) is byte 131587. There is no range check, so callers establish the size first.
        return rgba[static_cast<size_t>((y * width + x) * 4 + 3)];
    }
};

Picture ReadPicture(const std::filesystem::path& path) {
    Picture picture;
    int channels = 0;
    // The final 4 asks for four channels whatever the file stores, so a picture without alpha
    // comes back fully opaque and the indexing in Alpha holds.
    unsigned char* data =
        stbi_load(path.string().c_str(), &picture.width, &picture.height, &channels, 4);
    // The pixels are copied before the decoder's buffer is freed. A failed load gives null and
    // leaves rgba empty.
    if (data) picture.rgba.assign(data, data + picture.width * picture.height * 4);
    stbi_image_free(data);
    return picture;
}

TEST(ShippedPictures, NextbotFacesAreDistinctSpritesWithClearSurroundAndSolidMiddle) {
    std::set<std::size_t> seen;
    for (const auto& face : ShippedContent::Configuration().at("_nextbots")) {
        const Picture picture = ReadPicture(ShippedContent::Root() + "/" +
                                            face.at("Preview").get<std::string>() + ".png");
        // Fatal, because the fixed pixel positions below are only valid in a picture of this size.
        ASSERT_EQ(picture.width, 256) << face.at("Preview");
        ASSERT_EQ(picture.height, 256) << face.at("Preview");
        EXPECT_EQ(picture.Alpha(0, 0), 0) << face.at("Preview");
        EXPECT_EQ(picture.Alpha(128, 128), 255) << face.at("Preview");
        const std::string bytes(picture.rgba.begin(), picture.rgba.end());
        // Identical pixels always give the same hash, so a repeated face makes the insertion
        // report false even when the two files have different names.
        EXPECT_TRUE(seen.insert(std::hash<std::string>{}(bytes)).second)
            << face.at("Preview") << " repeats a face";
    }
}

TEST(ShippedPictures, MapPicturesAreSixteenByNineAndOpaque) {
    for (const auto& map : ShippedContent::Configuration().at("_maps")) {
        for (const char* field : {"Preview", "Thumbnail"}) {
            const Picture picture = ReadPicture(ShippedContent::Root() + "/" +
                                                map.at(field).get<std::string>() + ".png");
            // Stops on a picture that did not load, before its middle pixel is read.
            ASSERT_GT(picture.width, 0) << map.at(field);
            // Cross-multiplied to avoid rounding: 1280 by 720 gives 11520 on both sides.
            EXPECT_EQ(picture.width * 9, picture.height * 16) << map.at(field);
            // The middle pixel stands in for the whole picture; the others are not examined.
            EXPECT_EQ(picture.Alpha(picture.width / 2, picture.height / 2), 255) << map.at(field);
        }
    }
}

}  // namespace
