#pragma once
// A list of callbacks a widget raises (a click, a new value); listeners run in the order added.
#include <functional>
#include <vector>

namespace engine {

template <class... Args>
class UiEvent {
public:
    using Listener = std::function<void(Args...)>;

    void AddListener(Listener listener) { listeners_.push_back(std::move(listener)); }
    void RemoveAllListeners() { listeners_.clear(); }
    // A copy is walked, so a listener may add or remove listeners safely.
    void Invoke(Args... args) const {
        const auto listeners = listeners_;
        for (const auto& l : listeners) l(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace engine
