#pragma once
// Where kit parts find the services the game provides (the game mode, the audio): one
// instance per service type answers, the one registered last. A service registered over
// another (the firing range's over the game's) hides it only while it lives: when it goes,
// the one under it answers again.
#include <typeindex>
#include <utility>
#include <vector>

namespace kit {

// Base of every service the locator holds.
class IGameService {
public:
    virtual ~IGameService() = default;
};

class ServiceLocator {
public:
    template <class T>
    static void Register(T* service) {
        if (!service) return;
        Remove(typeid(T), service);
        Entries().emplace_back(typeid(T), service);
    }
    template <class T>
    static void Unregister(const T* service) {
        Remove(typeid(T), service);
    }
    // Null when nothing of that type is registered.
    template <class T>
    static T* Get() {
        const auto& entries = Entries();
        for (auto it = entries.rbegin(); it != entries.rend(); ++it)
            if (it->first == typeid(T)) return static_cast<T*>(it->second);
        return nullptr;
    }

private:
    using Entry = std::pair<std::type_index, IGameService*>;
    static std::vector<Entry>& Entries();
    static void Remove(std::type_index type, const IGameService* service);
};

}  // namespace kit
