#include "engine/prefs/Prefs.h"

#include "engine/core/Log.h"

namespace engine {

std::unique_ptr<PreferencesStore>& Prefs::Current() {
    static std::unique_ptr<PreferencesStore> store;
    return store;
}

void Prefs::Open(const std::string& path) {
    Current() = std::make_unique<PreferencesStore>(path);
}

void Prefs::Close() {
    Current().reset();
}

PreferencesStore& Prefs::Store() {
    auto& store = Current();
    if (!store) {
        Log::Warning("no preferences store opened: values last for this run only");
        store = std::make_unique<PreferencesStore>(PreferencesStore::kInMemory);
    }
    return *store;
}

}  // namespace engine
