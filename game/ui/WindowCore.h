#pragma once
// The base of every window: shown by activating its object, hidden by deactivating it.
// Windows override Show and Hide to prepare or tidy their content and call the base.
// A window is built from its layout; its Awake finds the parts it works with by their
// object names, and a part that is missing leaves the window incomplete (logged), so the
// interface leaves it out rather than run it half-built.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

class WindowCore : public engine::Component {
public:
    // The window's own active flag, not its parents'.
    bool Opened() const { return GetGameObject().ActiveSelf(); }
    virtual void Show() { GetGameObject().SetActive(true); }
    virtual void Hide() { GetGameObject().SetActive(false); }
    // The Back key (Esc, the phone's back button) with this window on top: it hides.
    virtual void Back() { Hide(); }
    // Every part the window looked for was there.
    bool Complete() const { return complete_; }

protected:
    // The first object below the window with that name, hidden ones included; null, logged
    // and the window marked incomplete when there is none.
    engine::GameObject* PartObject(std::string_view name);
    // The widget `T` of the part named `name`.
    template <class T>
    T* Part(std::string_view name) {
        engine::GameObject* object = PartObject(name);
        T* widget = object ? object->GetComponent<T>() : nullptr;
        if (object && !widget) Incomplete(name, "lacks the widget it needs");
        return widget;
    }

private:
    void Incomplete(std::string_view name, std::string_view reason);

    bool complete_ = true;
};
