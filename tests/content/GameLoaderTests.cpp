// The game reads the shipped configuration with its own loader and finds what it looks up.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "content/generators/References.h"
#include "engine/resources/Resources.h"
#include "game/data/ConfigurationLoader.h"
#include "game/tools/Assets.h"
#include "tests/content/ShippedContent.h"

namespace {

// A file that cannot be opened gives an empty string instead of an exception, so the failure shows
// up later, in the parse.
std::string ShippedText() {
    std::ifstream file(content_tests::ShippedContent::Root() + "/Configuration.json");
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

TEST(ShippedConfigurationInTheGame, LoadsWithoutASingleProblem) {
    std::vector<std::string> errors;
    const auto configuration =
        ConfigurationLoader::Parse(ShippedText(), "Configuration.json", errors);
    // Each collected message becomes a failure of its own before the null check below can end the
    // test, so a failed parse still prints its reasons.
    for (const std::string& error : errors) ADD_FAILURE() << error;
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetMapInfo(Configuration::MapType::BigCity).Name, "Big City");
    EXPECT_EQ(configuration->Users().size(), 199u);
    EXPECT_EQ(configuration->QuestsCount(), 33);
}

TEST(ShippedConfigurationInTheGame, EveryPictureAndSoundItNamesDecodesThroughTheGamesAssets) {
    // The references start at "Sprites/" or "Sounds/" and carry no root of their own, so the root
    // is set before the first lookup through Assets.
    engine::Resources::SetContentRoot(content_tests::ShippedContent::Root());
    const auto configuration =
        content::References::Load(content_tests::ShippedContent::Root() + "/Configuration.json");
    const auto effects =
        content::References::Load(content_tests::ShippedContent::Root() + "/SoundEffects.json");
    // Pointers go into the braced list because an initializer list copies its elements, which here
    // would be two whole documents.
    for (const auto* document : {&configuration, &effects}) {
        for (const std::string& picture : content::References::Collect(*document, "Sprites/")) {
            EXPECT_NE(Assets::Picture(picture), nullptr) << picture;
        }
        for (const std::string& sound : content::References::Collect(*document, "Sounds/")) {
            EXPECT_NE(Assets::Sound(sound), nullptr) << sound;
        }
    }
}

}  // namespace
