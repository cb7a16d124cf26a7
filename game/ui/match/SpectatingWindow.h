#pragma once
// After the user's death on a deathmatch level that did not end the round: the level's
// spectating camera, then after five seconds a new round or the menu. Built from the layout
// "UI/SpectatingWindow".
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/ui/WindowCore.h"

class SpectatingWindow : public WindowCore {
public:
    static constexpr float kChoiceDelay = 5.f;

    // Refused while the round-end window is open; the choices wait `kChoiceDelay` seconds.
    void Show() override;
    void Hide() override;
    // A fresh countdown on the same map.
    void RestartRound();
    void GoToMenu();
    // The choices are offered (the delay is over).
    bool ChoicesShown() const;

protected:
    void Awake() override;

private:
    engine::Task Delay();

    engine::Ref<engine::Image> _respawnAdTimer;
    engine::Ref<engine::Button> _respawnAdButton;
    engine::Ref<engine::Button> _startNewRoundButton;
    engine::Ref<engine::Button> _menuButton;
};
