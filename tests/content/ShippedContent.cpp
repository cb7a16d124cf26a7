/*
 * Reads the shipped JSON documents from the content root and keeps each in a function-local
 * static, so it is parsed once, on first use, and then shared by reference.
 */
#include "tests/content/ShippedContent.h"

#include <fstream>

namespace content_tests {

// A missing file gives null and invalid JSON a discarded value; the parser is told not to throw.
nlohmann::json ShippedContent::Read(const std::string& name) {
    std::ifstream file(Root() + "/" + name);
    return file ? nlohmann::json::parse(file, nullptr, false) : nlohmann::json();
}

const nlohmann::json& ShippedContent::Configuration() {
    static const nlohmann::json document = Read("Configuration.json");
    return document;
}

const nlohmann::json& ShippedContent::Usernames() {
    static const nlohmann::json document = Read("usernames.txt");
    return document;
}

const nlohmann::json& ShippedContent::SoundEffects() {
    static const nlohmann::json document = Read("SoundEffects.json");
    return document;
}

}  // namespace content_tests
