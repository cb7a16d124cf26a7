// The save file: parsed, written back and read again unchanged; then loaded from disk the way
// a launch loads it, and saved.
#include <filesystem>
#include <string>

#include "engine/core/Scene.h"
#include "engine/prefs/Files.h"
#include "engine/prefs/Prefs.h"
#include "fuzz/FuzzTarget.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"

namespace {
std::string dir;
}

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dir = fuzz::PrepareDataDirectory();
    static engine::Scene scene;  // holds the save status object
    engine::Prefs::Open(engine::PreferencesStore::kInMemory);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    std::string error;
    if (const auto parsed = Orvik::Saves::FromJson(text, error)) {
        const std::string written = Orvik::Saves::ToJson(*parsed);
        const auto again = Orvik::Saves::FromJson(written, error);
        fuzz::Check(again.has_value(), "a written save file reads back");
        fuzz::Check(Orvik::Saves::ToJson(*again) == written, "a save file survives a round trip");
    }
    engine::Files::WriteAtomic(Configuration::FILE_PATCH(), text);
    Saves::Unload();
    Saves::Data();
    Saves::Save();
    // Damaged files kept aside would pile up over a run.
    for (const auto& entry : std::filesystem::directory_iterator(dir))
        if (entry.path().filename().string().starts_with("data.broken-"))
            std::filesystem::remove(entry.path());
    return 0;
}
