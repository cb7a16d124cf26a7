/*
 * Holds one store in a function-local static and, while a background open runs, its future in
 * another. Open, Close and Store collect that future first, so a store still being opened is
 * neither overlooked nor left behind.
 */
#include "engine/prefs/Prefs.h"

#include <future>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::future<std::unique_ptr<PreferencesStore>>& Opening() {
    static std::future<std::unique_ptr<PreferencesStore>> opening;
    return opening;
}

}  // namespace

std::unique_ptr<PreferencesStore>& Prefs::Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

void Prefs::FinishOpening() {
    // get() waits for the store and leaves the future invalid, so later calls skip this.
    if (Opening().valid()) Current() = Opening().get();
}

void Prefs::Open(const std::string& path) {
    FinishOpening();
    // The old store's last writes reach the file before the new one reads it.
    Current().reset();
    Current() = std::make_unique<PreferencesStore>(path);
}

void Prefs::OpenInBackground(const std::string& path) {
    FinishOpening();
    Current().reset();
    // The path is captured by copy because the caller's string may be gone before the thread reads
    // it.
    Opening() =
        std::async(std::launch::async, [path] { return std::make_unique<PreferencesStore>(path); });
}

void Prefs::Close() {
    FinishOpening();
    Current().reset();
}

PreferencesStore& Prefs::Store() {
    FinishOpening();
    auto& store = Current();
    if (!store) {
        Log::Warning("no preferences store opened: values last for this run only");
        store = std::make_unique<PreferencesStore>(PreferencesStore::kInMemory);
    }
    return *store;
}

}  // namespace engine
