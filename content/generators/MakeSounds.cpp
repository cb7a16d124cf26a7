// Build step: synthesises every sound the configuration and the sound-effect table refer to into
// <output>/Sounds/....
#include <string>

#include "content/generators/References.h"
#include "content/generators/SoundGenerator.h"
#include "content/generators/WaveFile.h"
#include "engine/core/Log.h"

int main(int argc, char** argv) {
    if (argc != 4) {
        engine::Log::Error(
            "usage: content_make_sounds <Configuration.json> <SoundEffects.json> <output folder>");
        return 2;
    }
    const nlohmann::ordered_json configuration = content::References::Load(argv[1]);
    const nlohmann::ordered_json soundTable = content::References::Load(argv[2]);
    if (configuration.is_null() || soundTable.is_null()) return 1;
    const content::SoundGenerator generator(configuration, soundTable);
    int failures = 0;
    // A recipe runs only when its sound is about to be written, and a failed write does not stop
    // the rest.
    for (const auto& [reference, recipe] : generator.Plan()) {
        if (!content::WaveFile::Write(std::string(argv[3]) + "/" + reference + ".wav", recipe()))
            ++failures;
    }
    // The reverse check: a sound named in either document but absent from the plan would otherwise
    // go unnoticed. One named in both is reported for each.
    for (const nlohmann::ordered_json* document : {&configuration, &soundTable}) {
        for (const std::string& reference : content::References::Collect(*document, "Sounds/")) {
            if (generator.Plan().count(reference) != 0) continue;
            engine::Log::Error("no recipe makes the sound ", reference);
            ++failures;
        }
    }
    // Any failure fails the whole step, though the files already written stay.
    return failures == 0 ? 0 : 1;
}
