#pragma once
// The game's preferences, reached from anywhere as Prefs::GetInt("Coins"). The app opens the
// one store at start-up (<data dir>/prefs.sqlite); before that, values live in memory only.
// Changes reach the disk only on Save (the app saves on pause, focus loss and quit), written
// on the store's own thread; Flush waits for them.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "engine/prefs/PreferencesStore.h"

namespace engine {

class Prefs {
public:
    // Opens the store at `path`, replacing the current one (whose saves are finished first;
    // its unsaved changes are dropped).
    static void Open(const std::string& path);
    // The same on a worker thread: making a new database waits on the disk for tens of
    // milliseconds, which start-up spends opening the window instead. The first use of the
    // preferences (any call here) waits for the store.
    static void OpenInBackground(const std::string& path);
    // Drops the current store; unsaved changes are lost.
    static void Close();
    // The open store; a memory-only one (logged once) when none was opened.
    static PreferencesStore& Store();

    static int GetInt(std::string_view key, int fallback = 0) {
        return Store().GetInt(key, fallback);
    }
    static float GetFloat(std::string_view key, float fallback = 0.f) {
        return Store().GetFloat(key, fallback);
    }
    static std::string GetString(std::string_view key, std::string_view fallback = {}) {
        return Store().GetString(key, fallback);
    }
    static void SetInt(std::string_view key, int value) { Store().SetInt(key, value); }
    static void SetFloat(std::string_view key, float value) { Store().SetFloat(key, value); }
    static void SetString(std::string_view key, std::string_view value) {
        Store().SetString(key, value);
    }
    static bool HasKey(std::string_view key) { return Store().HasKey(key); }
    static PreferencesStore::Kind KindOf(std::string_view key) { return Store().KindOf(key); }
    static std::optional<std::string> StoredText(std::string_view key) {
        return Store().StoredText(key);
    }
    static void DeleteKey(std::string_view key) { Store().DeleteKey(key); }
    static void DeleteAll() { Store().DeleteAll(); }
    static bool Save() { return Store().Save(); }
    static bool Flush() { return Store().Flush(); }
    static void QueueWrite(std::function<void()> write) { Store().QueueWrite(std::move(write)); }

private:
    static std::unique_ptr<PreferencesStore>& Current();
    // Takes the store being opened in the background, if one is.
    static void FinishOpening();
};

}  // namespace engine
