#pragma once
// Where kit parts find the services the game provides (the game mode, the audio): one
// instance per service type, registered by whoever owns it and forgotten when it goes.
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
        Remove(typeid(T));
        if (service) Entries().emplace_back(typeid(T), service);
    }
    template <class T>
    static void Unregister(const T* service) {
        for (auto& [type, held] : Entries())
            if (type == typeid(T) && held == service) return Remove(typeid(T));
    }
    // Null when nothing of that type is registered.
    template <class T>
    static T* Get() {
        for (auto& [type, held] : Entries())
            if (type == typeid(T)) return static_cast<T*>(held);
        return nullptr;
    }

private:
    using Entry = std::pair<std::type_index, IGameService*>;
    static std::vector<Entry>& Entries();
    static void Remove(std::type_index type);
};

}  // namespace kit
