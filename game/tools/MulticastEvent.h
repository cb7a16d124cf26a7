#pragma once
// An event slot with any number of handlers, called in subscription order.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class MulticastEvent {
public:
    using Handler = std::function<void(Args...)>;

    // Returns the token that unsubscribes this handler.
    int Subscribe(Handler handler) {
        handlers_.emplace_back(++lastToken_, std::move(handler));
        return lastToken_;
    }
    void Unsubscribe(int token) {
        std::erase_if(handlers_, [token](const auto& h) { return h.first == token; });
    }
    bool Empty() const { return handlers_.empty(); }
    // Calls every handler; an empty slot does nothing and keeps nothing for later.
    void Raise(Args... args) const {
        const auto handlers = handlers_;  // a handler may unsubscribe while we call
        for (const auto& [token, handler] : handlers) handler(args...);
    }

private:
    std::vector<std::pair<int, Handler>> handlers_;
    int lastToken_ = 0;
};
