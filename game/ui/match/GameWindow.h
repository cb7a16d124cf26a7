#pragma once
// The in-match screen: the ten-second start countdown, the round clock that referees the
// round, and the side counters, built from the layout "UI/GameWindow" with the settings
// button beside the HUD. Its object stays active for the whole process (its tasks live on
// it); Show and Hide only show and hide the HUD root. It runs the level's round phase and
// redraws the counters when a participant reports a death, respawn or rescue.
#include <array>

#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/ui/WindowCore.h"

class Hoverboard;
namespace kit {
class ImageWeapon;
}
class HudButton;
class IPlayer;
struct HudLayout;
class Loot;
class Map;
class Player;

class GameWindow : public WindowCore {
public:
    // The game window the interface holds; null before it is built.
    static GameWindow* Find();

    // Starts the countdown, unless the round clock is already showing.
    void StartGame();
    // Stops the countdown, the clock and every other task of the window; hides both clocks.
    void HideAllTimers();
    // Recounts the living participants of each side into the side counters.
    void DrawDeathmathScore();
    void ShowPlayerHUD(bool active);
    // The countdown is showing: nextbots hold still.
    bool StartTimerActive() const { return _startTimerPanel && _startTimerPanel->ActiveSelf(); }
    // The round clock is showing: humans can be hurt.
    bool RoundTimerActive() const { return _roundTimerPanel && _roundTimerPanel->ActiveSelf(); }

    // The player's controls.
    // Fires while the finger that pressed stays on the look zone, the button following it.
    void PlayerAttack();
    void DoAim();
    // The jetpack: pressed and released.
    void PlayerJump(bool active);
    void DoShortJump();
    void ChangeCamera();

    // What the player feeds.
    // Weapon panel, attack and aim buttons shown only while a human holds a weapon.
    void UpdateWeapon();
    // The jetpack button with its fuel fill while `value` > 0, else the short-jump button.
    void RedrawJumpTime(float value);
    void UpdateRunEnergy(float value);
    void UpdateRunBarColor();
    void RedrawRebornProgress(float value);
    // The controls moved, scaled, mirrored and faded as `layout` says (the layout editor's
    // arrangement).
    void ArrangeControls(const HudLayout& layout);
    // The riding controls hidden, the on-foot controls back as the player's state wants them.
    void ShowNormalPanel();
    // The rescue's gold flies up from the rescue bar and fades within two seconds.
    void ShowRebornReward();

    // The sandbox map's own controls, shown on levels of the sandbox type only: the nextbot
    // picker, and clearing the map's nextbots once per loaded map.
    void OpenSandboxEditor();
    void ClearSandboxMap();
    // Set each time a map finishes loading: the sandbox map may be cleared once.
    bool FirstMapClear = false;
    bool SandboxShown() const { return _clearSandboxButton && _clearSandboxButton->ActiveSelf(); }

    // The offer to play the round as a nextbot, withdrawn after 15 seconds.
    void ShowPlayAsNextbot(bool active);
    // Takes the offer: the round starts again on the nextbot side.
    void PlayAsNextbot();
    bool PlayAsNextbotShown() const;
    float PlayAsNextbotFill() const;

    // The board ridden: get onto the board at hand, or off the one ridden (also when the
    // player is hurt while riding).
    void PlayerCarIn();
    void PlayerCarOut();
    // The get-in button for `car`, shown while the player stands at it.
    void ShowCarInButton(bool active, Loot* car);
    Hoverboard* RiddenCar() const { return _lastCar.Get(); }
    Loot* CarAtHand() const { return _lastCarLoot.Get(); }
    bool CarInButtonShown() const { return _carInButton && _carInButton->ActiveSelf(); }
    float RunBarValue() const;

    struct ControlsReadout {
        bool attackShown, aimShown, jumpShown, shortJumpShown, runBarShown, rebornShown;
        float jumpFill, runFill, rebornFill;
        engine::Vec2 attackPosition;  // canvas units from the lower-right corner
        std::string rounds;
    };
    ControlsReadout Controls() const;

    void Show() override { ShowPlayerHUD(true); }
    void Hide() override { ShowPlayerHUD(false); }

    const std::string& StartTimerText() const { return _startTimerLabel->GetText(); }
    const std::string& StartDescText() const { return _startDescLabel->GetText(); }
    const std::string& RoundTimerText() const { return _roundTimer->GetText(); }
    const std::string& HumansCounterText() const { return _deathmathHumansLabel->GetText(); }
    const std::string& NextbotsCounterText() const { return _deathmathNextbotsLabel->GetText(); }

protected:
    // Finds the HUD's parts in the layout; both clocks start hidden there.
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    engine::Task StartTimer();
    engine::Task RoundTimer();
    engine::Task EndRound();
    engine::Task AfterUserDeath(IPlayer& dead);
    engine::Task PlayAsNextbotExpiry();
    engine::Task KeepGoalFitted();
    void FitGoalPill();
    engine::Task FlyRewardTask(engine::Ref<engine::GameObject> reward);
    void BuildSandboxControls();
    void PulseClock();
    bool RoundIsOver() const;
    void BuildControls(engine::GameObject& hud);
    void ReadDesktopKeys(Player& player);
    void FollowPlayer(Player& player);
    void CaptureCursor(const Player* player);
    void BuildCarButtons(engine::GameObject& controls);
    void KeepControlsInside();
    void ShowCarPanel();
    // Touch: fires while the finger stays on the look zone, the button following it; action:
    // while the Attack action (the mouse button) is held.
    engine::Task AttackTask(bool byAction);

    engine::Ref<engine::GameObject> _hudRoot;
    engine::Ref<engine::GameObject> _roundTimerPanel;
    engine::Ref<engine::GameObject> _startTimerPanel;
    engine::Ref<engine::Text> _roundTimer;
    engine::Ref<engine::Text> _startTimerLabel;
    engine::Ref<engine::Text> _startDescLabel;
    engine::Ref<engine::GameObject> _startDescPill;
    engine::Ref<engine::Text> _deathmathHumansLabel;
    engine::Ref<engine::Text> _deathmathNextbotsLabel;
    engine::TaskHandle _roundTimerWorker;
    engine::TaskHandle _startTimerWorker;
    float progress = 0.f;
    engine::Ref<Map> _map;
    engine::Ref<engine::GameObject> _controlsRoot;
    engine::Ref<engine::GameObject> _weaponPanel;
    engine::Ref<engine::Text> _roundsLabel;
    engine::Ref<kit::ImageWeapon> _weaponIcon;
    engine::Ref<engine::GameObject> _attackButton;
    engine::Ref<engine::GameObject> _aimButton;
    engine::Ref<engine::GameObject> _jumpButton;
    engine::Ref<engine::Image> _jumpTimeValue;
    engine::Ref<engine::GameObject> _shortJumpButton;
    engine::Ref<engine::GameObject> _changeCameraButton;
    engine::Ref<engine::GameObject> _runBarRoot;
    engine::Ref<engine::Image> _runBarValue;
    engine::Ref<engine::Image> _runBarIcon;
    engine::Vec4 _runBarDefaultColor{1.f, 0.78f, 0.2f, 1.f};
    engine::Vec4 _runBarInfinityColor{0.3f, 0.9f, 1.f, 1.f};
    engine::Ref<engine::GameObject> _rebornPanel;
    engine::Ref<engine::Image> _rebornProgress;
    engine::Vec2 _startAttackButtonPoint{0.f};
    engine::TaskHandle _attackWorker;
    engine::Ref<Player> _followed;
    int _weaponChangesSeen = -1;
    bool _hudWantedSeen = true;
    std::array<int, 4> _subscriptions{};
    engine::Ref<engine::GameObject> _carPanel;
    engine::Ref<engine::GameObject> _carInButton;
    engine::Ref<engine::GameObject> _carOutButton;
    engine::Ref<Loot> _lastCarLoot;
    engine::Ref<Hoverboard> _lastCar;
    engine::Ref<engine::GameObject> _openSandboxButton;
    engine::Ref<engine::GameObject> _clearSandboxButton;
    engine::Ref<engine::GameObject> _sandboxTitleLabel;
    engine::Ref<engine::GameObject> _playAsNextbotButton;
    engine::Ref<engine::Image> _playAsNextbotTimer;
    engine::TaskHandle _playAsNextbotWorker;
};
