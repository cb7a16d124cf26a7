#pragma once
// A clean install for game tests: a fresh data directory and preferences store, nothing
// loaded, a scene to hold the save status object; and a small valid configuration.
#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/DataDirectory.h"
#include "engine/prefs/Prefs.h"
#include "game/data/Configuration.h"
#include "game/data/Saves.h"
#include "game/services/Analytics.h"

struct CleanInstall {
    std::filesystem::path dir;

    CleanInstall() {
        dir = std::filesystem::temp_directory_path() /
              ("nextbots-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        engine::Time::Reset();
        engine::DataDirectory::Set(dir.string());
        Relaunch();
    }
    ~CleanInstall() {
        Saves::Unload();
        engine::Prefs::Close();
        std::filesystem::remove_all(dir);
    }
    // A new process on the same device: nothing in memory, the store reopened from disk.
    // The privacy notice counts as accepted unless a test stores "gdpr" itself: the tests of
    // the rest of the game touch what lies under it.
    void Relaunch() {
        Saves::Unload();
        Analytics::ResetSession();
        engine::Prefs::Open((dir / "prefs.sqlite").string());
        if (!engine::Prefs::HasKey("gdpr")) engine::Prefs::SetInt("gdpr", 1);
    }
    std::string SaveFile() const { return (dir / "data").string(); }

    static inline int counter = 0;
};

// The smallest configuration that passes validation; tests change fields of it.
nlohmann::json ValidConfiguration();

// A headless match scene as the game builds it: physics, navigation, silent sound, the game's
// persistent objects and the shipped content, with the random generator seeded and the
// shipped configuration read afresh. Returns that configuration (null if it is broken).
const Configuration* BuildMatchScene(engine::Scene& scene, unsigned seed);

// Takes the loot off the map just made, before its first frame: for tests whose seeded
// course must not meet pickups nor share the random draws with their placement.
void SwitchOffLoot();

// The match stepped by hand at the game's fixed 1/60 s: `count` frames; `seconds` as whole
// frames; frames until `done` holds, at most `seconds` of them, and whether it came.
inline void RunFrames(engine::Scene& scene, int count) {
    for (int i = 0; i < count; ++i) scene.Frame(1.f / 60.f);
}
inline void RunSeconds(engine::Scene& scene, float seconds) {
    RunFrames(scene, static_cast<int>(seconds * 60.f + 0.5f));
}
template <class F>
bool RunFramesUntil(engine::Scene& scene, F done, float seconds) {
    for (int i = 0; i < static_cast<int>(seconds * 60.f); ++i) {
        if (done()) return true;
        scene.Frame(1.f / 60.f);
    }
    return done();
}
