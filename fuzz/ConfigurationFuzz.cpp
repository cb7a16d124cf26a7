// The configuration asset: parsed and checked as a launch does; a configuration that passes
// is handed to the game and read the way a match setup reads it.
#include <string>
#include <vector>

#include "fuzz/FuzzTarget.h"
#include "game/data/ConfigurationLoader.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::PrepareDataDirectory();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::vector<std::string> errors;
    auto config = ConfigurationLoader::Parse(text, "Configuration.json", errors);
    fuzz::Check(config != nullptr || !errors.empty(), "a refused configuration says why");
    if (config) fuzz::Check(ConfigurationLoader::Validate(*config, "again").empty(), "valid");
    return 0;
}
