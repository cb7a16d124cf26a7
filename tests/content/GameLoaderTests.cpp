// The game reads the shipped configuration with its own loader and finds what it looks up.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/data/ConfigurationLoader.h"
#include "tests/content/ShippedContent.h"

namespace {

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
    for (const std::string& error : errors) ADD_FAILURE() << error;
    ASSERT_NE(configuration, nullptr);
    EXPECT_EQ(configuration->GetMapInfo(Configuration::MapType::BigCity).Name, "Big City");
    EXPECT_EQ(configuration->Users().size(), 199u);
    EXPECT_EQ(configuration->QuestsCount(), 33);
}

}  // namespace
