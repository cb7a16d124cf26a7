// Build step: paints every picture the configuration and the window layouts refer to into
// <output>/Sprites/....
#include <map>
#include <string>

#include "content/generators/PictureGenerator.h"
#include "content/generators/References.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc < 3) {
        engine::Log::Error(
            "usage: content_make_pictures <Configuration.json> <output folder> [layout.json ...]");
        return 2;
    }
    const nlohmann::ordered_json configuration = content::References::Load(argv[1]);
    if (configuration.is_null()) return 1;
    const content::PictureGenerator generator(configuration);
    std::map<std::string, std::string> pictures;  // reference, the file that asks for it
    // Runs backwards so that the earliest argument writes last: a picture wanted by both the
    // configuration and a layout is reported against the configuration.
    for (int i = argc - 1; i >= 1; --i) {
        // Argument 2 is the output folder, not a document.
        if (i == 2) continue;
        const nlohmann::ordered_json document =
            i == 1 ? configuration : content::References::Load(argv[i]);
        if (document.is_null()) return 1;
        for (const std::string& reference : content::References::Collect(document, "Sprites/"))
            pictures[reference] = argv[i];
    }
    int failures = 0;
    // The map holds each reference once, so a picture used by several files is painted once.
    for (const auto& [reference, source] : pictures) {
        const auto canvas = generator.Make(reference);
        // A failure is counted and the loop goes on, so one run reports every picture without a
        // painter.
        if (!canvas) {
            engine::Log::Error(source, ": no painter for the picture ", reference);
            ++failures;
            continue;
        }
        if (!canvas->WritePng(std::string(argv[2]) + "/" + reference + ".png")) ++failures;
    }
    return failures == 0 ? 0 : 1;
}
