#pragma once
// The base of every window: shown by activating its object, hidden by deactivating it.
// Windows override Show and Hide to prepare or tidy their content and call the base.
#include "engine/core/Component.h"

class WindowCore : public engine::Component {
public:
    // The window's own active flag, not its parents'.
    bool Opened() const { return GetGameObject().ActiveSelf(); }
    virtual void Show() { GetGameObject().SetActive(true); }
    virtual void Hide() { GetGameObject().SetActive(false); }
};
