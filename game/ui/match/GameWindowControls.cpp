// The game window's player controls: the touch areas, the action buttons, the bars the local
// player feeds, and the desktop keys driving the same controls. Laid out for two thumbs: the
// stick anywhere on the left half, looking on the right half, fire and jump in the arc of the
// right thumb, the camera at the top edge. The default arrangement is the layout file
// "UI/GameControls" (in dp of a screen's height, so the controls scale with the screen); the
// player's own arrangement from the layout editor is applied over it.
#include <algorithm>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/platform/Input.h"
#include "engine/platform/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSystem.h"
#include "game/match/Human.h"
#include "game/match/HumanRebornTrigger.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/player/Character.h"
#include "game/player/Hoverboard.h"
#include "game/player/LookZone.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystick.h"
#include "game/ui/LayoutLoader.h"
#include "game/ui/Theme.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/HudArranger.h"
#include "game/ui/match/HudButton.h"
#include "game/ui/match/HudLayout.h"
#include "kit/ui/ImageWeapon.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// Inside the display's safe area: a reported one gets a little room more; where the platform
// reports none (desktop SDL), the controls keep clear of rounded corners all the same.
constexpr float kSafeAreaRoom = 8.f;     // dp
constexpr float kFallbackMargin = 24.f;  // dp
// Written in dp; BuildControls turns it into canvas units with the theme before handing it to the
// joystick.
constexpr float kHandleRange = 65.f;     // dp
const Vec4 kButtonColor{0.1f, 0.12f, 0.18f, 0.55f};
const Vec4 kAimOnColor{0.2f, 0.55f, 0.95f, 0.7f};

template <class T>
T* Widget(GameObject& root, const char* path) {
    GameObject* object = root.Find(path);
    return object ? object->GetComponent<T>() : nullptr;
}

// The layout file supplies the plain object and the HudButton is added here. The callers wire
// callbacks onto the result at once, so the layout has to contain every path they pass.
HudButton* Button(GameObject& root, const char* path) {
    GameObject* object = root.Find(path);
    return object ? object->AddComponent<HudButton>() : nullptr;
}

// Looked up afresh on each call, so a change of level or user is seen at once. Null when there is
// no map, no current level, or the level's user is not a Player; callers have to allow for that.
Player* LocalPlayer() {
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    return level ? dynamic_cast<Player*>(level->User()) : nullptr;
}

// Fuel as a share of a full tank.
float FuelShare(const Player& player) {
    // Without a configuration a full tank counts as 10, so a JumpTime of 2.5 gives 0.25. A full
    // value of zero or less gives 0 instead of a division by it.
    const Configuration* config = Configuration::Data();
    const float full = config ? config->JumpTime() : 10.f;
    return full > 0.f ? std::clamp(player.JumpTime / full, 0.f, 1.f) : 0.f;
}

float RebornShare() {
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    float progress = 0.f;
    if (!level) return progress;
    for (const auto& human : level->Humans) {
        // The trigger the human found once: this runs every frame, over every human.
        const auto* trigger = human ? human->RebornTrigger() : nullptr;
        if (trigger && trigger->RebornStarted())
            progress = std::max(progress, trigger->RebornProgress());
    }
    return progress;
}

}  // namespace

// Loads the layout, wires each control to its handler, then arranges the set. When the layout does
// not load, _controlsRoot is set but the buttons are not, which is why later methods test a button
// or bar before using the others.
void GameWindow::BuildControls(GameObject& hud) {
    engine::Scene& scene = GetScene();
    GameObject* controls = scene.CreateObject("Controls", &hud);
    controls->AddComponent<engine::RectTransform>()->Stretch();
    _controlsRoot = controls;
    if (!LayoutLoader::LoadInto(*controls, "UI/GameControls")) return;
    const Theme& theme = Theme::Current();

    GameObject* stickArea = controls->Find("JoystickArea");
    auto* joystick = stickArea->AddComponent<PlayerJoystick>();
    joystick->SetViews(*stickArea->Find("Joystick"),
                       *Widget<engine::RectTransform>(*stickArea, "Joystick/Base"),
                       *Widget<engine::RectTransform>(*stickArea, "Joystick/Base/Handle"));
    joystick->HandleRange = theme.Dp(kHandleRange);
    auto* look = controls->Find("LookZoneArea")->AddComponent<LookZone>();

    HudButton* attack = Button(*controls, "AttackButton");
    // The button's finger also drives the look zone. AttackTask relies on this: for a touch it
    // asks the zone, not the button, whether the finger is still down and where it is.
    attack->PassTo = look;
    attack->OnDown = [this] { PlayerAttack(); };
    _attackButton = &attack->GetGameObject();

    HudButton* aim = Button(*controls, "AimButton");
    aim->OnDown = [this] { DoAim(); };
    _aimButton = &aim->GetGameObject();

    HudButton* jump = Button(*controls, "JumpButton");
    _jumpTimeValue = Widget<engine::Image>(*controls, "JumpButton/Fuel");
    jump->OnDown = [this] { PlayerJump(true); };
    jump->OnUp = [this] { PlayerJump(false); };
    _jumpButton = &jump->GetGameObject();

    HudButton* hop = Button(*controls, "ShortJumpButton");
    hop->OnDown = [this] { DoShortJump(); };
    _shortJumpButton = &hop->GetGameObject();

    HudButton* camera = Button(*controls, "ChangeCameraButton");
    camera->OnDown = [this] { ChangeCamera(); };
    _changeCameraButton = &camera->GetGameObject();

    _weaponPanel = controls->Find("WeaponPanel");
    if (auto* icon = Widget<engine::Image>(*controls, "WeaponPanel/WeaponIcon")) {
        icon->SetPreserveAspect(true);
        _weaponIcon = icon->GetGameObject().AddComponent<kit::ImageWeapon>();
    }
    _roundsLabel = Widget<engine::Text>(*controls, "WeaponPanel/Rounds");

    _runBarRoot = controls->Find("RunBar");
    _runBarValue = Widget<engine::Image>(*controls, "RunBar/Value");
    _runBarIcon = Widget<engine::Image>(*controls, "RunBar/Icon");
    _rebornPanel = controls->Find("RebornPanel");
    _rebornProgress = Widget<engine::Image>(*controls, "RebornPanel/Progress");

    // The riding buttons need their HudButton before the arranging below, because HudArranger
    // scales a control through that component when it finds one.
    BuildCarButtons(*controls);
    auto* arranger = controls->AddComponent<HudArranger>();
    // The defaults must be taken while the rectangles are still as the layout file built them.
    // After ArrangeControls they would already contain the player's offsets, and the next
    // arrangement would add those again.
    arranger->Remember();
    ArrangeControls(HudLayout::Stored());
    KeepControlsInside();
    // Starts with an empty tank, so the short jump button shows until FollowPlayer reads the real
    // fuel.
    RedrawJumpTime(0.f);
    UpdateWeapon();
}

// Runs when the controls are built and again when the layout editor is done. The attack button's
// resting point is read back after Apply because AttackTask returns the button there; an old point
// would pull it away from its new place.
void GameWindow::ArrangeControls(const HudLayout& layout) {
    auto* arranger = _controlsRoot ? _controlsRoot->GetComponent<HudArranger>() : nullptr;
    if (!arranger) return;
    arranger->Apply(layout);
    _startAttackButtonPoint =
        _attackButton->GetComponent<engine::RectTransform>()->AnchoredPosition();
}

// Inside the safe area the platform reports, or the fallback margin where it reports none.
void GameWindow::KeepControlsInside() {
    const engine::Screen::Insets insets = engine::Screen::SafeInsets();
    const bool reported = insets.left || insets.top || insets.right || insets.bottom;
    const float margin = Theme::Current().Dp(reported ? kSafeAreaRoom : kFallbackMargin);
    auto* rect = _controlsRoot->GetComponent<engine::RectTransform>();
    // The rectangle is stretched, so its size is the parent's plus this delta. A margin of 24
    // units gives -48 on both axes, one margin for each of two opposite sides.
    rect->SetSizeDelta(Vec2(-2.f * margin));
}

void GameWindow::BuildCarButtons(GameObject& controls) {
    HudButton* carIn = Button(controls, "CarInButton");
    carIn->OnDown = [this] { PlayerCarIn(); };
    _carInButton = &carIn->GetGameObject();
    HudButton* carOut = Button(controls, "CarPanel/CarOutButton");
    carOut->OnDown = [this] { PlayerCarOut(); };
    _carOutButton = &carOut->GetGameObject();
    _carPanel = controls.Find("CarPanel");
}

// While riding, the on-foot controls stay hidden: the player's state is not followed.
void GameWindow::ShowCarPanel() {
    // Called by PlayerCarIn. Hiding a button that is held makes HudButton::OnDisable report the
    // finger as lifted, so a jetpack button held at that moment still sends PlayerJump(false).
    _carPanel->SetActive(true);
    for (GameObject* control : {_attackButton.Get(), _aimButton.Get(), _jumpButton.Get(),
                                _shortJumpButton.Get(), _weaponPanel.Get()})
        if (control) control->SetActive(false);
}

void GameWindow::ShowNormalPanel() {
    if (_carPanel) _carPanel->SetActive(false);
    _weaponChangesSeen = -1;  // the next frame redraws the weapon and jetpack controls
}

// The running attack is stopped first, so two loops never drive the player and the button's
// position together.
void GameWindow::PlayerAttack() {
    _attackWorker.Stop();
    _attackWorker = StartTask(AttackTask(false), "Attack");
}

// One attack from press to release: Start once, Doing each frame while it is held, then Ended.
// With byAction the hold is read from the "Attack" input, otherwise from the look zone's finger,
// and only in that second case does the button travel with the finger.
engine::Task GameWindow::AttackTask(bool byAction) {
    // Kept as a Ref because the task sleeps between frames and the player may be destroyed
    // meanwhile; the tests of player after each wait depend on it.
    engine::Ref<Player> player = LocalPlayer();
    if (!player) co_return;
    player->Attack(Player::AttackStatus::Start);
    co_await engine::NextFrame();
    auto* rect = _attackButton->GetComponent<engine::RectTransform>();
    const auto* canvas = GetComponent<engine::Canvas>();
    while (true) {
        const LookZone* zone = LookZone::Instance();
        const bool held =
            byAction ? engine::Input::GetButton("Attack") : zone && zone->FingerDown();
        // Letting go is not the only way out: losing the weapon (an id of 0 or less), running out
        // of health or the player disappearing ends the attack as well.
        if (!player || !held || player->WeaponId() <= 0 || player->Health() <= 0.f) break;
        player->Attack(Player::AttackStatus::Doing);
        // No test of zone is needed inside: without byAction, held can be true only when the zone
        // exists.
        if (!byAction && canvas) {
            rect->SetAnchoredPosition(HudArranger::AnchoredPositionAt(
                *rect, canvas->ToCanvas(zone->CurrentTouchPosition())));
        }
        co_await engine::NextFrame();
    }
    // Reached by every exit from the loop, so an attack cut short by death or a lost weapon is
    // also reported as ended.
    if (player) player->Attack(Player::AttackStatus::Ended);
    // The button glides back from wherever the finger left it in 0.15 seconds. From x = 40 to a
    // resting x = 0, t = 0.25 puts it at 30.
    const Vec2 from = rect->AnchoredPosition();
    const Vec2 to = _startAttackButtonPoint;
    GetScene().GetTweens().Float(_attackButton.Get(), 0.f, 1.f, 0.15f, [rect, from, to](float t) {
        rect->SetAnchoredPosition(from + (to - from) * t);
    });
}

void GameWindow::DoAim() {
    if (Player* player = LocalPlayer()) player->DoAim();
}

// Gets both edges of the press: true starts the jump, false on release ends it.
void GameWindow::PlayerJump(bool active) {
    if (Player* player = LocalPlayer()) player->Jump(active);
}

void GameWindow::DoShortJump() {
    if (Player* player = LocalPlayer(); player && player->CharacterCore)
        player->CharacterCore->ShortJump();
}

void GameWindow::ChangeCamera() {
    if (Player* player = LocalPlayer()) player->SwitchCameraView();
}

// Shows the weapon panel, attack and aim buttons only for a player holding a weapon (an id above
// 0) who is not a Nextbot. FollowPlayer calls it when the player's weapon change count differs
// from the last one seen, not every frame.
void GameWindow::UpdateWeapon() {
    const Player* player = LocalPlayer();
    if (!player || !_weaponPanel) return;
    const bool armed =
        player->WeaponId() > 0 && player->PlayerType() != Configuration::PlayerType::Nextbot;
    _weaponPanel->SetActive(armed);
    _attackButton->SetActive(armed);
    _aimButton->SetActive(armed);
    const_cast<Player*>(player)->ShowBodyView(armed);
    // The kit's weapon picture: the held weapon's, or none rather than a white block.
    if (_weaponIcon) {
        _weaponIcon->ForceUpdateComponents();
        _weaponIcon->Redraw();
    }
}

// Exactly one of the two jump buttons shows, as they share one place on screen: any fuel at all,
// even 0.01, brings the jetpack button, and 0 brings the short jump.
void GameWindow::RedrawJumpTime(float value) {
    if (!_jumpButton) return;
    _jumpButton->SetActive(value > 0.f);
    _shortJumpButton->SetActive(value <= 0.f);
    _jumpTimeValue->SetFillAmount(value);
}

// The bar shows only while energy is missing: 0.99 shows it, 1 hides it. With infinite speed it
// leaves the bar alone, since LateUpdate then holds it full and visible.
void GameWindow::UpdateRunEnergy(float value) {
    const Player* player = LocalPlayer();
    if (!_runBarValue || (player && player->InfinitySpeed)) return;
    _runBarValue->SetFillAmount(value);
    _runBarRoot->SetActive(value < 1.f);
}

// Without a player the bar takes its default colour.
void GameWindow::UpdateRunBarColor() {
    const Player* player = LocalPlayer();
    if (!_runBarValue) return;
    const Vec4 color = player && player->InfinitySpeed ? _runBarInfinityColor : _runBarDefaultColor;
    _runBarValue->SetColor(color);
    _runBarIcon->SetColor(color);
}

void GameWindow::RedrawRebornProgress(float value) {
    if (!_rebornPanel) return;
    _rebornPanel->SetActive(value > 0.f);
    _rebornProgress->SetFillAmount(value);
}

// A bar that was never built reads as full.
float GameWindow::RunBarValue() const {
    return _runBarValue ? _runBarValue->FillAmount() : 1.f;
}

// The cursor is handled even without a player, because that is one of the cases in which it has to
// be released. Keys are read only while the HUD shows, so a hidden HUD also silences the keyboard.
void GameWindow::Update() {
    Player* player = LocalPlayer();
    CaptureCursor(player);
    if (player && _hudRoot->ActiveSelf()) ReadDesktopKeys(*player);
}

void GameWindow::LateUpdate() {
    Player* player = LocalPlayer();
    // No participant of the user's (the menu, the lobby): nothing for the controls to drive.
    if (_controlsRoot) {
        _controlsRoot->SetActive(player != nullptr);
        KeepControlsInside();
    }
    // The attack button stands for the whole set here: it is missing when the layout did not load.
    if (!player || !_attackButton) return;
    // While riding, the player is moved to the board's position each frame. Returning here also
    // keeps FollowPlayer from showing the on-foot controls that ShowCarPanel hid.
    if (_lastCar) {
        player->GetTransform().SetPosition(_lastCar->GetTransform().Position());
        return;
    }
    FollowPlayer(*player);
    // Has to come after FollowPlayer, whose UpdateRunEnergy skips this case and would otherwise
    // leave the bar at its last value.
    if (player->InfinitySpeed) {
        _runBarValue->SetFillAmount(1.f);
        _runBarRoot->SetActive(true);
    }
}

// The player never calls the window: the window reads it once a frame.
void GameWindow::FollowPlayer(Player& player) {
    // A different player makes the remembered values worthless. The -1 is there to force a weapon
    // redraw, and starting from true means ShowPlayerHUD is called only if the new player does not
    // want the HUD.
    if (_followed != &player) {
        _followed = &player;
        _weaponChangesSeen = -1;
        _hudWantedSeen = true;
    }
    RedrawJumpTime(FuelShare(player));
    UpdateRunEnergy(player.RunEnergy());
    UpdateRunBarColor();
    RedrawRebornProgress(RebornShare());
    if (player.WeaponChanges() != _weaponChangesSeen) {
        _weaponChangesSeen = player.WeaponChanges();
        UpdateWeapon();
    }
    // Acts on changes only, so the HUD's visibility is not set again every frame.
    if (player.HudWanted() != _hudWantedSeen) {
        _hudWantedSeen = player.HudWanted();
        ShowPlayerHUD(_hudWantedSeen);
    }
    if (auto* aim = _aimButton->GetComponent<engine::Image>(); aim && player.CharacterCore)
        aim->SetColor(player.CharacterCore->HoldingButtonAim ? kAimOnColor : kButtonColor);
    // Rounds in the weapon and in reserve, such as "30 / 90"; empty text when nothing is equipped.
    if (_roundsLabel && player.CharacterCore) {
        const Character::Weapon* weapon = player.CharacterCore->Equipped();
        _roundsLabel->SetText(weapon ? std::to_string(weapon->ammunitionCurrent) + " / " +
                                           std::to_string(player.CharacterCore->ReserveRounds())
                                     : "");
    }
}

void GameWindow::ReadDesktopKeys(Player& player) {
    using engine::Input;
    // One key gets on and off. Getting on requires the on-screen button to be showing, so the key
    // cannot do more than a touch could.
    if (Input::GetButtonDown("Car")) {
        if (_lastCar)
            PlayerCarOut();
        else if (CarInButtonShown())
            PlayerCarIn();
    }
    // Tested after the key above, so a player who has just got on a board has the remaining keys
    // ignored in this same frame.
    if (_lastCar) return;
    // The mouse button (or a held action): fires while it is held.
    if (Input::GetButtonDown("Attack")) {
        _attackWorker.Stop();
        _attackWorker = StartTask(AttackTask(true), "Attack");
    }
    if (Input::GetButtonDown("Aim")) DoAim();
    if (Input::GetButtonDown("Jump")) {
        // The same choice RedrawJumpTime makes between the two buttons: the jetpack while there is
        // fuel, a short jump without it.
        if (player.JumpTime > 0.f)
            PlayerJump(true);
        else
            DoShortJump();
    }
    // Only a jetpack flight needs the release; a short jump is over with the press.
    if (Input::GetButtonUp("Jump") && player.JetpackFlying()) PlayerJump(false);
    if (Input::GetButtonDown("Camera")) ChangeCamera();
}

// A desktop mouse clicked on the look zone is held for looking until Esc, the console, or the
// end of the player's turn on screen.
void GameWindow::CaptureCursor(const Player* player) {
    // This method only ever lets the cursor go. When it is not captured there is nothing to
    // decide.
    if (!engine::Screen::CursorCaptured()) return;
    const auto* ui = GetScene().GetSystem<engine::UiSystem>();
    const bool keep = player && !player->IsDead() && _hudRoot->ActiveSelf() &&
                      !engine::Input::GetButtonDown("Back") && !(ui && ui->ConsoleVisible());
    if (!keep) engine::Screen::SetCursorCaptured(false);
}

// A snapshot of what the controls show at this moment. It reads the widgets directly, so it may be
// called only after BuildControls has loaded the layout.
GameWindow::ControlsReadout GameWindow::Controls() const {
    ControlsReadout r{};
    r.attackShown = _attackButton->ActiveSelf();
    r.aimShown = _aimButton->ActiveSelf();
    r.jumpShown = _jumpButton->ActiveSelf();
    r.shortJumpShown = _shortJumpButton->ActiveSelf();
    r.runBarShown = _runBarRoot->ActiveSelf();
    r.rebornShown = _rebornPanel->ActiveSelf();
    r.jumpFill = _jumpTimeValue->FillAmount();
    r.runFill = _runBarValue->FillAmount();
    r.rebornFill = _rebornProgress->FillAmount();
    r.attackPosition = _attackButton->GetComponent<engine::RectTransform>()->AnchoredPosition();
    r.rounds = _roundsLabel->GetText();
    return r;
}
