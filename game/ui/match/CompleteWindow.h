#pragma once
// The plain result windows. `CompleteWindow` celebrates a passed level a second after it is
// asked for and its "Next" moves the campaign on by one map; `FailWindow` marks a lost level
// and offers "Restart". The round-end window is the game's own result screen: these open only
// when a control asks for them. Built from "UI/CompleteWindow" and "UI/FailWindow".
#include "engine/core/Ref.h"
#include "game/ui/WindowCore.h"

class CompleteWindow : public WindowCore {
public:
    // The window counts as open at once and shows a second later.
    void Show() override;
    void Hide() override;
    // The next map of the campaign, wrapping after the last; then hidden.
    void Next();
    bool Opened() const { return _opened; }

protected:
    void Awake() override;

private:
    bool _opened = false;
};

class FailWindow : public WindowCore {
public:
    void Show() override;
    void Hide() override;
    void Restart();
    bool Opened() const { return _opened; }

protected:
    void Awake() override;

private:
    bool _opened = false;
};
