#pragma once
// Weak references to scene objects and components: a Ref reads as null once its target
// has been destroyed, so "the target is gone" is a null test.
#include <cstddef>
#include <memory>

namespace engine {

// Base of everything a Ref can point at; owns the liveness flag that Refs share.
class Tracked {
public:
    Tracked() : alive_(std::make_shared<bool>(true)) {}
    // A copy is a new object with a liveness of its own.
    Tracked(const Tracked&) : alive_(std::make_shared<bool>(true)) {}
    Tracked& operator=(const Tracked&) { return *this; }
    virtual ~Tracked() { *alive_ = false; }

    const std::shared_ptr<bool>& Liveness() const { return alive_; }

private:
    std::shared_ptr<bool> alive_;
};

template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    Ref(T* target) : target_(target) {
        if (target) alive_ = target->Liveness();
    }
    template <class U>
    Ref(const Ref<U>& other) : Ref(static_cast<T*>(other.Get())) {}

    // The target, or null once it is destroyed.
    T* Get() const { return alive_ && *alive_ ? target_ : nullptr; }
    T* operator->() const { return Get(); }
    T& operator*() const { return *Get(); }
    explicit operator bool() const { return Get() != nullptr; }

    friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
    friend bool operator==(const Ref& a, std::nullptr_t) { return a.Get() == nullptr; }
    friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace engine
