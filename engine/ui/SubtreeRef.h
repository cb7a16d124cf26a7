#pragma once
// A widget's reference to a component in its own subtree (a toggle's check mark, a slider's
// fill, a scroll view's content). Set, it remembers where the target lies below the widget,
// so the copy made by cloning a template finds its own copy there when Resolve runs in its
// Awake. A target outside the subtree is shared by the copies, as a plain Ref would be.
#include <optional>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {

template <class T>
class SubtreeRef {
public:
    T* Get() const { return ref_.Get(); }

    void Set(T* target, const GameObject& owner) {
        ref_ = target;
        path_ = target ? PathBelow(owner, target->GetGameObject()) : std::nullopt;
    }
    void Resolve(const GameObject& owner) {
        if (!path_) return;
        const GameObject* o = &owner;
        for (int index : *path_) o = index < o->ChildCount() ? o->Child(index) : nullptr;
        ref_ = o ? o->GetComponent<T>() : nullptr;
    }

private:
    // Child indices from `owner` down to `target`; none when `target` lies elsewhere.
    static std::optional<std::vector<int>> PathBelow(const GameObject& owner,
                                                     const GameObject& target) {
        std::vector<int> path;
        for (const GameObject* o = &target; o; o = o->Parent()) {
            if (o == &owner) return std::vector<int>(path.rbegin(), path.rend());
            path.push_back(o->SiblingIndex());
        }
        return std::nullopt;
    }

    Ref<T> ref_;
    std::optional<std::vector<int>> path_;
};

}  // namespace engine
