// The game window's player controls: the touch areas, the action buttons, the bars the local
// player feeds, and the desktop keys driving the same controls. Laid out for two thumbs: the
// stick anywhere on the left half, looking on the right half, fire and jump in the arc of the
// right thumb, the camera at the top edge. Sizes are canvas units of a 1080-unit-high screen,
// so a 230-unit fire button is about 90 dp on a phone and stays within thumb reach.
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
#include "game/player/FirstPersonWeaponModels.h"
#include "game/player/Hoverboard.h"
#include "game/player/LookZone.h"
#include "game/player/Player.h"
#include "game/player/PlayerJoystick.h"
#include "game/tools/Assets.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/HudButton.h"

using engine::GameObject;
using engine::Vec2;
using engine::Vec4;

namespace {

// Inside the display's safe area on phones with notches and rounded corners.
constexpr float kEdge = 70.f;
const Vec4 kButtonColor{0.1f, 0.12f, 0.18f, 0.55f};
const Vec4 kOutline{1.f, 1.f, 1.f, 0.55f};
const Vec4 kAimOnColor{0.2f, 0.55f, 0.95f, 0.7f};
constexpr float kMinTextSize = 13.f * 1080.f / 411.f;  // 13 dp on a canvas 411 dp tall

engine::RectTransform* Place(GameObject& object, Vec2 anchor, Vec2 position, Vec2 size) {
    auto* rect = object.AddComponent<engine::RectTransform>();
    rect->SetAnchors(anchor, anchor);
    rect->SetPivot({0.5f, 0.5f});
    rect->SetAnchoredPosition(position);
    rect->SetSizeDelta(size);
    return rect;
}

GameObject* Area(GameObject& parent, const char* name, Vec2 min, Vec2 max) {
    GameObject* area = parent.GetScene().CreateObject(name, &parent);
    auto* rect = area->AddComponent<engine::RectTransform>();
    rect->SetAnchors(min, max);
    rect->SetSizeDelta(Vec2(0.f));
    area->AddComponent<engine::Image>()->SetColor(Vec4(0.f));
    return area;
}

engine::Image* Disc(GameObject& object, float diameter, Vec4 color) {
    auto* image = object.AddComponent<engine::Image>();
    image->SetColor(color);
    image->SetCornerRadius(diameter * 0.5f);
    image->SetBorder({kOutline, 4.f});
    return image;
}

// HUD text over the 3D world: at least 13 dp, outlined so it reads on any background.
engine::Text* Styled(engine::Text* label, float size) {
    label->SetFontSize(std::max(size, kMinTextSize));
    label->SetOutline({{0.f, 0.f, 0.f, 1.f}, 3.f, Vec2(0.f)});
    return label;
}

engine::Text* Caption(GameObject& parent, const std::string& text, float size) {
    GameObject* object = parent.GetScene().CreateObject("Label", &parent);
    object->AddComponent<engine::RectTransform>()->Stretch();
    auto* label = Styled(object->AddComponent<engine::Text>(text), size);
    label->SetAlignment(engine::TextAnchor::MiddleCenter);
    label->SetRaycastTarget(false);
    return label;
}

// A round button at `position` from the lower-right corner (or `anchor`), `diameter` across.
HudButton* RoundButton(GameObject& parent, const char* name, const std::string& text, Vec2 anchor,
                       Vec2 position, float diameter) {
    GameObject* object = parent.GetScene().CreateObject(name, &parent);
    Place(*object, anchor, position, Vec2(diameter));
    Disc(*object, diameter, kButtonColor);
    Caption(*object, text, diameter * 0.22f);
    return object->AddComponent<HudButton>();
}

Player* LocalPlayer() {
    const Map* map = Map::Instance();
    const Level* level = map ? map->CurrentLevel.Get() : nullptr;
    return level ? dynamic_cast<Player*>(level->User()) : nullptr;
}

// Fuel as a share of a full tank.
float FuelShare(const Player& player) {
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

void GameWindow::BuildControls(GameObject& hud) {
    engine::Scene& scene = GetScene();
    GameObject* controls = scene.CreateObject("Controls", &hud);
    controls->AddComponent<engine::RectTransform>()->Stretch();
    _controlsRoot = controls;

    GameObject* stickArea = Area(*controls, "JoystickArea", {0.f, 0.f}, {0.5f, 0.8f});
    auto* joystick = stickArea->AddComponent<PlayerJoystick>();
    GameObject* stick = scene.CreateObject("Joystick", stickArea);
    stick->AddComponent<engine::RectTransform>()->Stretch();
    GameObject* base = scene.CreateObject("Base", stick);
    auto* baseRect = Place(*base, {0.f, 0.f}, {0.f, 0.f}, Vec2(340.f));
    Disc(*base, 340.f, {1.f, 1.f, 1.f, 0.12f})->SetRaycastTarget(false);
    GameObject* handle = scene.CreateObject("Handle", base);
    auto* handleRect = Place(*handle, {0.5f, 0.5f}, {0.f, 0.f}, Vec2(150.f));
    Disc(*handle, 150.f, {1.f, 1.f, 1.f, 0.5f})->SetRaycastTarget(false);
    joystick->SetViews(*stick, *baseRect, *handleRect);
    joystick->HandleRange = 170.f;

    GameObject* lookArea = Area(*controls, "LookZoneArea", {0.5f, 0.f}, {1.f, 0.8f});
    auto* look = lookArea->AddComponent<LookZone>();

    HudButton* attack = RoundButton(*controls, "AttackButton", "FIRE", {1.f, 0.f},
                                    {-kEdge - 400.f, kEdge + 260.f}, 230.f);
    attack->GetComponent<engine::Image>()->SetColor({0.85f, 0.22f, 0.18f, 0.6f});
    attack->PassTo = look;
    attack->OnDown = [this] { PlayerAttack(); };
    _attackButton = &attack->GetGameObject();
    _startAttackButtonPoint = attack->GetComponent<engine::RectTransform>()->AnchoredPosition();

    HudButton* aim = RoundButton(*controls, "AimButton", "AIM", {1.f, 0.f},
                                 {-kEdge - 110.f, kEdge + 420.f}, 160.f);
    aim->OnDown = [this] { DoAim(); };
    _aimButton = &aim->GetGameObject();

    const Vec2 jumpSpot{-kEdge - 110.f, kEdge + 110.f};
    HudButton* jump = RoundButton(*controls, "JumpButton", "JET", {1.f, 0.f}, jumpSpot, 210.f);
    GameObject* fill = scene.CreateObject("Fuel", &jump->GetGameObject());
    auto* fillRect = fill->AddComponent<engine::RectTransform>();
    fillRect->Stretch();
    fillRect->SetSiblingIndex(0);  // under the caption
    _jumpTimeValue = Disc(*fill, 210.f, {1.f, 0.6f, 0.15f, 0.45f});
    _jumpTimeValue->SetRaycastTarget(false);
    _jumpTimeValue->SetFill(engine::Image::FillMethod::Vertical);
    jump->OnDown = [this] { PlayerJump(true); };
    jump->OnUp = [this] { PlayerJump(false); };
    _jumpButton = &jump->GetGameObject();

    HudButton* hop = RoundButton(*controls, "ShortJumpButton", "JUMP", {1.f, 0.f}, jumpSpot, 210.f);
    hop->OnDown = [this] { DoShortJump(); };
    _shortJumpButton = &hop->GetGameObject();

    HudButton* camera = RoundButton(*controls, "ChangeCameraButton", "CAM", {1.f, 1.f},
                                    {-kEdge - 70.f, -kEdge - 230.f}, 140.f);
    camera->OnDown = [this] { ChangeCamera(); };
    _changeCameraButton = &camera->GetGameObject();

    GameObject* panel = scene.CreateObject("WeaponPanel", controls);
    Place(*panel, {1.f, 1.f}, {-kEdge - 370.f, -kEdge - 360.f}, {380.f, 130.f});
    auto* panelImage = panel->AddComponent<engine::Image>();
    panelImage->SetColor(kButtonColor);
    panelImage->SetCornerRadius(24.f);
    panelImage->SetRaycastTarget(false);
    GameObject* icon = scene.CreateObject("WeaponIcon", panel);
    Place(*icon, {0.f, 0.5f}, {100.f, 0.f}, {170.f, 100.f});
    _weaponIcon = icon->AddComponent<engine::Image>();
    _weaponIcon->SetPreserveAspect(true);
    _weaponIcon->SetRaycastTarget(false);
    GameObject* rounds = scene.CreateObject("Rounds", panel);
    Place(*rounds, {1.f, 0.5f}, {-95.f, 0.f}, {190.f, 110.f});
    _roundsLabel = Styled(rounds->AddComponent<engine::Text>(""), 46.f);
    _roundsLabel->SetAlignment(engine::TextAnchor::MiddleCenter);
    _roundsLabel->SetRaycastTarget(false);
    _weaponPanel = panel;

    GameObject* runBar = scene.CreateObject("RunBar", controls);
    Place(*runBar, {0.5f, 0.f}, {0.f, kEdge + 20.f}, {620.f, 40.f});
    auto* track = runBar->AddComponent<engine::Image>();
    track->SetColor({0.f, 0.f, 0.f, 0.5f});
    track->SetCornerRadius(20.f);
    track->SetRaycastTarget(false);
    GameObject* runFill = scene.CreateObject("Value", runBar);
    runFill->AddComponent<engine::RectTransform>()->Stretch();
    _runBarValue = runFill->AddComponent<engine::Image>();
    _runBarValue->SetFill(engine::Image::FillMethod::Horizontal);
    _runBarValue->SetCornerRadius(20.f);
    _runBarValue->SetRaycastTarget(false);
    GameObject* runIcon = scene.CreateObject("Icon", runBar);
    Place(*runIcon, {0.f, 0.5f}, {-50.f, 0.f}, Vec2(70.f));
    _runBarIcon = Disc(*runIcon, 70.f, _runBarDefaultColor);
    _runBarIcon->SetRaycastTarget(false);
    Caption(*runIcon, ">>", 30.f)->SetColor({0.f, 0.f, 0.f, 1.f});
    _runBarRoot = runBar;
    runBar->SetActive(false);

    GameObject* reborn = scene.CreateObject("RebornPanel", controls);
    Place(*reborn, {0.5f, 0.5f}, {0.f, -220.f}, {460.f, 46.f});
    auto* rebornTrack = reborn->AddComponent<engine::Image>();
    rebornTrack->SetColor({0.f, 0.f, 0.f, 0.5f});
    rebornTrack->SetCornerRadius(23.f);
    rebornTrack->SetRaycastTarget(false);
    GameObject* rebornFill = scene.CreateObject("Progress", reborn);
    rebornFill->AddComponent<engine::RectTransform>()->Stretch();
    _rebornProgress = rebornFill->AddComponent<engine::Image>();
    _rebornProgress->SetColor({0.35f, 0.9f, 0.45f, 0.9f});
    _rebornProgress->SetFill(engine::Image::FillMethod::Horizontal);
    _rebornProgress->SetCornerRadius(23.f);
    _rebornProgress->SetRaycastTarget(false);
    Caption(*reborn, "RESCUING", 30.f);
    _rebornPanel = reborn;
    reborn->SetActive(false);

    BuildCarButtons(*controls);
    RedrawJumpTime(0.f);
    UpdateWeapon();
}

void GameWindow::BuildCarButtons(GameObject& controls) {
    HudButton* carIn = RoundButton(controls, "CarInButton", "RIDE", {1.f, 0.f},
                                   {-kEdge - 700.f, kEdge + 200.f}, 190.f);
    carIn->GetComponent<engine::Image>()->SetColor({0.2f, 0.7f, 0.65f, 0.7f});
    carIn->OnDown = [this] { PlayerCarIn(); };
    _carInButton = &carIn->GetGameObject();
    _carInButton->SetActive(false);
    GameObject* panel = GetScene().CreateObject("CarPanel", &controls);
    panel->AddComponent<engine::RectTransform>()->Stretch();
    HudButton* carOut = RoundButton(*panel, "CarOutButton", "GET OFF", {1.f, 0.f},
                                    {-kEdge - 110.f, kEdge + 110.f}, 210.f);
    carOut->OnDown = [this] { PlayerCarOut(); };
    _carOutButton = &carOut->GetGameObject();
    _carPanel = panel;
    panel->SetActive(false);
}

// While riding, the on-foot controls stay hidden: the player's state is not followed.
void GameWindow::ShowCarPanel() {
    _carPanel->SetActive(true);
    for (GameObject* control : {_attackButton.Get(), _aimButton.Get(), _jumpButton.Get(),
                                _shortJumpButton.Get(), _weaponPanel.Get()})
        if (control) control->SetActive(false);
}

void GameWindow::ShowNormalPanel() {
    if (_carPanel) _carPanel->SetActive(false);
    _weaponChangesSeen = -1;  // the next frame redraws the weapon and jetpack controls
}

void GameWindow::PlayerAttack() {
    _attackWorker.Stop();
    _attackWorker = StartTask(AttackTask(false), "Attack");
}

engine::Task GameWindow::AttackTask(bool byAction) {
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
        if (!player || !held || player->WeaponId() <= 0 || player->Health() <= 0.f) break;
        player->Attack(Player::AttackStatus::Doing);
        if (!byAction && canvas) {
            const Vec2 at = canvas->ToCanvas(zone->CurrentTouchPosition());
            rect->SetAnchoredPosition(at - Vec2(canvas->Rect().max.x, 0.f));
        }
        co_await engine::NextFrame();
    }
    if (player) player->Attack(Player::AttackStatus::Ended);
    const Vec2 from = rect->AnchoredPosition();
    const Vec2 to = _startAttackButtonPoint;
    GetScene().GetTweens().Float(_attackButton.Get(), 0.f, 1.f, 0.15f, [rect, from, to](float t) {
        rect->SetAnchoredPosition(from + (to - from) * t);
    });
}

void GameWindow::DoAim() {
    if (Player* player = LocalPlayer()) player->DoAim();
}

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

void GameWindow::UpdateWeapon() {
    const Player* player = LocalPlayer();
    if (!player || !_weaponPanel) return;
    const bool armed =
        player->WeaponId() > 0 && player->PlayerType() != Configuration::PlayerType::Nextbot;
    _weaponPanel->SetActive(armed);
    _attackButton->SetActive(armed);
    _aimButton->SetActive(armed);
    const_cast<Player*>(player)->ShowBodyView(armed);
    const Configuration* config = Configuration::Data();
    if (armed && config && _weaponIcon) {
        const auto kind = FirstPersonWeaponModels::WeaponAt(player->WeaponId());
        auto picture = Assets::Picture(config->GetStoreWeapon(kind).Icon);
        // Without its picture the slot stays empty rather than a white block.
        _weaponIcon->SetColor(picture ? Vec4(1.f) : Vec4(0.f));
        _weaponIcon->SetSprite({std::move(picture)});
    }
}

void GameWindow::RedrawJumpTime(float value) {
    if (!_jumpButton) return;
    _jumpButton->SetActive(value > 0.f);
    _shortJumpButton->SetActive(value <= 0.f);
    _jumpTimeValue->SetFillAmount(value);
}

void GameWindow::UpdateRunEnergy(float value) {
    const Player* player = LocalPlayer();
    if (!_runBarValue || (player && player->InfinitySpeed)) return;
    _runBarValue->SetFillAmount(value);
    _runBarRoot->SetActive(value < 1.f);
}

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

float GameWindow::RunBarValue() const {
    return _runBarValue ? _runBarValue->FillAmount() : 1.f;
}

void GameWindow::Update() {
    Player* player = LocalPlayer();
    CaptureCursor(player);
    if (player && _hudRoot->ActiveSelf()) ReadDesktopKeys(*player);
}

void GameWindow::LateUpdate() {
    Player* player = LocalPlayer();
    // No participant of the user's (the menu, the lobby): nothing for the controls to drive.
    if (_controlsRoot) _controlsRoot->SetActive(player != nullptr);
    if (!player) return;
    if (_lastCar) {
        player->GetTransform().SetPosition(_lastCar->GetTransform().Position());
        return;
    }
    FollowPlayer(*player);
    if (player->InfinitySpeed) {
        _runBarValue->SetFillAmount(1.f);
        _runBarRoot->SetActive(true);
    }
}

// The player never calls the window: the window reads it once a frame.
void GameWindow::FollowPlayer(Player& player) {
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
    if (player.HudWanted() != _hudWantedSeen) {
        _hudWantedSeen = player.HudWanted();
        ShowPlayerHUD(_hudWantedSeen);
    }
    if (auto* aim = _aimButton->GetComponent<engine::Image>(); aim && player.CharacterCore)
        aim->SetColor(player.CharacterCore->HoldingButtonAim ? kAimOnColor : kButtonColor);
    if (_roundsLabel && player.CharacterCore) {
        const Character::Weapon* weapon = player.CharacterCore->Equipped();
        _roundsLabel->SetText(weapon ? std::to_string(weapon->ammunitionCurrent) + " / " +
                                           std::to_string(player.CharacterCore->ReserveRounds())
                                     : "");
    }
}

void GameWindow::ReadDesktopKeys(Player& player) {
    using engine::Input;
    if (Input::GetButtonDown("Car")) {
        if (_lastCar)
            PlayerCarOut();
        else if (CarInButtonShown())
            PlayerCarIn();
    }
    if (_lastCar) return;
    // The mouse button (or a held action): fires while it is held.
    if (Input::GetButtonDown("Attack")) {
        _attackWorker.Stop();
        _attackWorker = StartTask(AttackTask(true), "Attack");
    }
    if (Input::GetButtonDown("Aim")) DoAim();
    if (Input::GetButtonDown("Jump")) {
        if (player.JumpTime > 0.f)
            PlayerJump(true);
        else
            DoShortJump();
    }
    if (Input::GetButtonUp("Jump") && player.JetpackFlying()) PlayerJump(false);
    if (Input::GetButtonDown("Camera")) ChangeCamera();
}

// A desktop mouse clicked on the look zone is held for looking until Esc, the console, or the
// end of the player's turn on screen.
void GameWindow::CaptureCursor(const Player* player) {
    if (!engine::Screen::CursorCaptured()) return;
    const auto* ui = GetScene().GetSystem<engine::UiSystem>();
    const bool keep = player && !player->IsDead() && _hudRoot->ActiveSelf() &&
                      !engine::Input::GetButtonDown("Back") && !(ui && ui->ConsoleVisible());
    if (!keep) engine::Screen::SetCursorCaptured(false);
}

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
