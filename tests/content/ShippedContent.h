#pragma once
// Loads the built content folder once for all the content tests.
#include <string>

#include <nlohmann/json.hpp>

namespace content_tests {

class ShippedContent {
public:
    // The folder the build filled; set by the test build.
    static std::string Root() { return NEXTBOTS_CONTENT_DIR; }
    // Parsed once; a null document if the file is missing or broken.
    static const nlohmann::json& Configuration();
    static const nlohmann::json& Usernames();
    static const nlohmann::json& SoundEffects();

private:
    static nlohmann::json Read(const std::string& name);
};

}  // namespace content_tests
