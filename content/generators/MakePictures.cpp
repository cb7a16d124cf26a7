// Build step: paints every picture the configuration refers to into <output>/Sprites/....
#include <string>

#include "content/generators/PictureGenerator.h"
#include "content/generators/References.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        engine::Log::Error("usage: content_make_pictures <Configuration.json> <output folder>");
        return 2;
    }
    const nlohmann::ordered_json configuration = content::References::Load(argv[1]);
    if (configuration.is_null()) return 1;
    const content::PictureGenerator generator(configuration);
    int failures = 0;
    for (const std::string& reference : content::References::Collect(configuration, "Sprites/")) {
        const auto canvas = generator.Make(reference);
        if (!canvas) {
            engine::Log::Error(argv[1], ": no painter for the picture ", reference);
            ++failures;
            continue;
        }
        if (!canvas->WritePng(std::string(argv[2]) + "/" + reference + ".png")) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
