/*
 * Carries the user's participant through one life after another. Awake collects the parts and
 * resets the state; Start sets the view and launches the tasks for invulnerability and the first
 * weapon. Update then burns flight fuel, moves the run energy and passes the stick to the
 * animators. A killing hit runs from GetDamage through Death into DeathTask, and Respawn brings
 * health, view and controls back. Both sides share the class and branch on `_myType`, while
 * weapons and jumps are passed on to CharacterCore, which may be null.
 */
#include "game/player/Player.h"

#include <algorithm>

#include <glm/geometric.hpp>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CharacterController.h"
#include "engine/platform/Input.h"
#include "engine/resources/Resources.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/player/Character.h"
#include "game/player/MatchState.h"
#include "game/player/MenuOffers.h"
#include "game/player/PlayerJoystick.h"
#include "game/player/RagdollCamera.h"
#include "game/player/ScreenEffects.h"
#include "game/tools/Assets.h"
#include "game/tools/SoundEffects.h"
#include "game/tools/Sounds.h"
#include "kit/services/GameModeService.h"
#include "kit/ui/Element.h"

using engine::Vec2;
using engine::Vec3;
using Side = Configuration::PlayerType;

namespace {

// Run energy lies between 0 and 1, so a full bar lasts 1 / 0.08 = 12.5 s at full stick and an
// empty one refills in 1 / 0.2 = 5 s.
constexpr float kRunDrainPerSecond = 0.08f;
constexpr float kRunRefillPerSecond = 0.2f;
// Compared with the length of both axes together: 0.7 on each gives about 0.99 and drains, 0.69 on
// each gives about 0.976 and refills.
constexpr float kFullStick = 0.98f;

// The length is not clamped: both axes at 1 give about 1.41, and the animators receive that value
// as it is.
float StickMagnitude() {
    return glm::length(
        Vec2(engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")));
}

void ShowEffect(ScreenEffects::Effects effect, float time) {
    if (ScreenEffects* effects = ScreenEffects::Instance()) effects->ShowWeaponEffect(effect, time);
}

void SetJoystickInteractive(bool interactive) {
    if (PlayerJoystick* joystick = PlayerJoystick::Instance()) joystick->Interactive = interactive;
}

// After a (re)spawn: no damage until the loading and the countdown are over and
// PlayerNonDamageTime more has passed.
engine::Task Invulnerability(engine::Ref<Player> player) {
    co_await engine::WaitWhile([] { return MatchState::Waiting() || MatchState::Countdown(); });
    const Configuration* config = Configuration::Data();
    co_await engine::WaitSeconds(config ? config->PlayerNonDamageTime() : 3.f);
    // The task runs on the level, not on the player, so the player may be gone by the time the
    // waits end.
    if (!player) co_return;
    player->EndInvulnerability();
    ShowEffect(ScreenEffects::Effects::Normal, 0.f);
}

// Only ends the invulnerability. `_canGetDamage` must already be false, which Awake and DeathTask
// see to. Without a current level no task starts and the flag stays as it was.
void StartInvulnerability(Player& player) {
    if (Level* level = MatchState::CurrentLevel())
        level->StartTask(Invulnerability(engine::Ref<Player>(&player)), "PlayerInvulnerability");
}

// The inventory index a weapon pickup puts in the hands; -1 when `type` is no weapon.
int InventoryIndexOf(Loot::Type type) {
    // Values 1 to 16 are their own inventory index, so renumbering Loot::Type would change which
    // weapon a pickup gives. The types in the switch are mapped by hand, and some share an index
    // with a plain one: Weapon_18 gives 4, as does the type whose value is 4.
    const int value = static_cast<int>(type);
    if (value >= 1 && value <= 16) return value;
    switch (type) {
        case Loot::Type::Weapon_17:
            return 1;
        case Loot::Type::Weapon_18:
            return 4;
        case Loot::Type::Weapon_19:
            return 3;
        case Loot::Type::Weapon_20:
            return 17;
        default:
            return -1;
    }
}

// The store weapon chosen for the match: the menu's choice, or the saved choice when the menu
// has not made one (a match started from the console).
Loot::Type SelectedWeapon() {
    if (MenuOffers::SelectedWeapon != Loot::Type::None) return MenuOffers::SelectedWeapon;
    const auto saved = static_cast<Loot::Type>(Saves::PlayerSelectedWeapon());
    // The saved number is cast unchecked, so one that maps to no weapon is turned into None here.
    return InventoryIndexOf(saved) > 0 ? saved : Loot::Type::None;
}

}  // namespace

int Player::WeaponId() const {
    return CharacterCore ? CharacterCore->CurrentWeaponId() : 0;
}

// Each part is optional: a path that is not found leaves its reference empty, and the code using
// it tests for that. Awake calls this first because the camera animator and the ragdoll bodies are
// reached through what it finds.
void Player::FindParts() {
    engine::GameObject& self = GetGameObject();
    if (engine::GameObject* camera = self.Find(Character::kCameraPath)) {
        _mainCamera = camera->GetComponent<engine::Camera>();
        if (engine::GameObject* body = camera->Find("FirstPersonBody"))
            _bodyAnimator = {body->GetComponent<engine::Animator>()};
    }
    if (engine::GameObject* hands = self.Find(Character::kHandsPath)) _handsView = {hands};
    if (engine::GameObject* third = self.Find("Head/ThirdPersonViewRoot"))
        _thirdPersonViewRoot = third;
    if (engine::GameObject* picture = self.Find("Preview"))
        _thirdPersonViewIcon = picture->GetComponentInChildren<engine::SpriteRenderer>(true);
    if (engine::GameObject* body = self.Find("ThirdPersonBody")) {
        _thirdPersonBody = body->GetComponent<engine::Animator>();
        // Needs the camera found above, since the follower that tracks the hips after death sits
        // on it.
        if (_mainCamera)
            if (auto* follow = _mainCamera->GetComponent<RagdollCamera>())
                if (engine::GameObject* hips = body->Find("Hips")) follow->Target = hips;
    }
    if (engine::GameObject* pack = self.Find("ThirdPersonBody/Hips/Spine/Jetpack")) {
        _jumpObject = pack;
        // Cleared first so that a second call would not list each flame twice.
        _jumpEffect.clear();
        for (auto* flame : pack->GetComponentsInChildren<engine::ParticleSystem>(true))
            _jumpEffect.emplace_back(flame);
    }
    _jumpMusic = GetComponent<engine::AudioSource>();
}

void Player::Awake() {
    FindParts();
    CharacterCore = GetComponent<Character>();
    UserData = {};
    if (_mainCamera) {
        _cameraAnimator = _mainCamera->GetComponent<engine::Animator>();
        if (_cameraAnimator) _cameraAnimator->SetEnabled(false);
    }
    _lastLootType = Loot::Type::None;
    _health = 100.f;
    _playerType = _myType;
    // Stays false until the Invulnerability task started in Start calls EndInvulnerability.
    _canGetDamage = false;
    const Configuration* config = Configuration::Data();
    _playerInfo = std::make_shared<GamePlayerInfo>(GamePlayerInfo{
        Saves::PlayerName(), 0, config ? config->LeaderboardPlayerColor() : engine::Vec4(1.f)});
    JumpTime = 0.f;
    // Without a third-person body there are no ragdoll parts to collect, and `_bodyParts` stays
    // empty.
    if (!_thirdPersonBody) return;
    // Pairs each rigid body with the collider on the same object. The collider may be null, which
    // SetRagdoll checks; the keys are raw pointers and are used without a check.
    for (engine::Rigidbody* body :
         _thirdPersonBody->GetComponentsInChildren<engine::Rigidbody>(true))
        _bodyParts[body] = body->GetComponent<engine::Collider>();
    if (_myType == Side::Human) SetRagdoll(false);
}

void Player::OnEnable() {
    RegisterCharacter();
}

// Does nothing until both the game mode service and CharacterCore exist. StartWeapon calls it
// again after the first weapon is in the hands.
void Player::RegisterCharacter() {
    if (auto* mode = kit::ServiceLocator::Get<kit::IGameModeService>(); mode && CharacterCore)
        mode->SetPlayerCharacter(CharacterCore);
}

void Player::ForceUpdateComponents() {
    for (kit::Element* element : GetScene().FindObjectsOfType<kit::Element>(true))
        element->ForceUpdateComponents();
}

void Player::Start() {
    ForceUpdateComponents();
    _runEnergy = 1.f;
    ShowEffect(ScreenEffects::Effects::Normal, 0.f);
    if (_myType == Side::Nextbot) {
        _thirdPersonView = true;
        ChooseNextbotPicture();
        // The skin offer has just been read by ChooseNextbotPicture, so it must not be cleared any
        // earlier. A human's offers are left for StartWeapon, which still has to read them.
        MenuOffers::OfferLastHumanWeapon = Loot::Type::None;
        MenuOffers::OfferLastNextbotSkin = -1;
    }
    ApplyCameraView();
    StartInvulnerability(*this);
    StartTask(StartWeapon(), "StartWeapon");
}

// `skinNumber` is ignored when `useDefault` is set. Without a configuration or an icon, both the
// picture and `_wornSkin` keep their old values.
void Player::SetNextbotPicture(int skinNumber, bool useDefault) {
    const Configuration* config = Configuration::Data();
    if (!config || !_thirdPersonViewIcon) return;
    const auto& picture = useDefault ? config->GetDefaultPlayerSkin(Side::Nextbot)
                                     : config->GetPlayerSkin(Side::Nextbot, skinNumber);
    _thirdPersonViewIcon->SetTexture(Assets::Picture(picture));
    _wornSkin = picture;
}

void Player::ChooseNextbotPicture() {
    // An offer from the menu wins over the saved choice. Here -1 means no offer, while a lower
    // number such as -2 is an offer of the default skin.
    if (MenuOffers::OfferLastNextbotSkin != -1) {
        SetNextbotPicture(MenuOffers::OfferLastNextbotSkin, MenuOffers::OfferLastNextbotSkin < 0);
        return;
    }
    const int selected = Saves::NextbotSelectedSkin();
    const auto& bought = Saves::Data().Store.BoughtNextbotSkins.Skins;
    // The saved choice is a position in the list of bought skins, not a skin number: with skins 4
    // and 7 bought, choice 1 wears skin 7. A position outside the list, or an empty list, gives
    // the default skin.
    if (selected < 0 || selected >= static_cast<int>(bought.size()))
        SetNextbotPicture(0, true);
    else
        SetNextbotPicture(bought[static_cast<std::size_t>(selected)], false);
}

void Player::ForceSetSkin(int skinId) {
    SetNextbotPicture(skinId, false);
}

void Player::ApplyCameraView() {
    if (_mainCamera) {
        engine::Transform& camera = _mainCamera->GetTransform();
        // Third person copies the world pose of the view root; otherwise the camera returns to the
        // origin of its parent. A missing view root also ends in the second branch.
        if (_thirdPersonView && _thirdPersonViewRoot) {
            camera.SetPosition(_thirdPersonViewRoot->GetTransform().Position());
            camera.SetRotation(_thirdPersonViewRoot->GetTransform().Rotation());
        } else {
            camera.SetLocalPosition(Vec3(0.f));
            camera.SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
        }
    }
    // A nextbot only has its picture to show or hide, so the human bodies below are left alone.
    if (_myType == Side::Nextbot) {
        if (_thirdPersonViewIcon) _thirdPersonViewIcon->GetGameObject().SetActive(_thirdPersonView);
        return;
    }
    if (_thirdPersonBody) _thirdPersonBody->GetGameObject().SetActive(_thirdPersonView);
    for (const auto& body : _bodyAnimator)
        if (body) body->GetGameObject().SetActive(!_thirdPersonView);
}

void Player::SwitchCameraView() {
    _thirdPersonView = !_thirdPersonView;
    ApplyCameraView();
}

void Player::ShowBodyView(bool active) {
    if (_bodyView) _bodyView->SetActive(active);
}

void Player::Update() {
    const float dt = engine::Time::DeltaTime();
    // Fuel burns only in flight, one second per second. When it reaches 0 the flight is ended
    // here, so a jump begun on an empty tank lasts until the next Update.
    if (_jumpActive) {
        JumpTime = std::max(0.f, JumpTime - dt);
        if (JumpTime <= 0.f) Jump(false);
    }
    const float m = StickMagnitude();
    // Only a nextbot spends run energy; a human's stays at the 1 set by Start and Respawn. With
    // InfinitySpeed even full stick refills it.
    if (_myType == Side::Nextbot) {
        const bool draining = m >= kFullStick && !InfinitySpeed;
        _runEnergy = std::clamp(
            _runEnergy + (draining ? -kRunDrainPerSecond : kRunRefillPerSecond) * dt, 0.f, 1.f);
    }
    // The jetpack shows while fuel is left, flying or not, but only on a living human seen in
    // third person.
    if (_jumpObject)
        _jumpObject->SetActive(JumpTime > 0.f && _myType == Side::Human && _thirdPersonView &&
                               !IsDead());
    // The animators are written only when the value changes. `_lastMoveMagnitude` starts at -1,
    // which no length can equal, so the first Update writes even with the stick at rest.
    if (m != _lastMoveMagnitude) {
        for (const auto& body : _bodyAnimator)
            if (body) body->SetFloat("Move", m);
        if (_thirdPersonBody) _thirdPersonBody->SetFloat("Move", m);
        _lastMoveMagnitude = m;
    }
}

void Player::Jump(bool active) {
    if (!active) {
        StopFlight();
        return;
    }
    // Tested before `_jumpActive` is set, so flames and the flying pose start once per flight. The
    // music and the character's jump are repeated on each call.
    if (_jumpObject && !_jumpActive) {
        if (_thirdPersonBody) _thirdPersonBody->SetBool("Fly", true);
        for (const auto& flame : _jumpEffect)
            if (flame) flame->Play();
    }
    _jumpActive = true;
    if (_jumpMusic) _jumpMusic->Play();
    if (CharacterCore) CharacterCore->Jump();
}

void Player::StopFlight() {
    if (_thirdPersonBody) _thirdPersonBody->SetBool("Fly", false);
    // Must come before `_jumpActive` is cleared. DeathTask also calls this when no flight is on,
    // and then the flames are not touched.
    if (_jumpObject && _jumpActive)
        for (const auto& flame : _jumpEffect)
            if (flame) flame->Stop();
    _jumpActive = false;
    if (_jumpMusic) _jumpMusic->Stop();
    if (CharacterCore) CharacterCore->StopJump();
}

// Leaves `_jumpActive` alone, so a hop burns no fuel and lights no flames.
void Player::ShortJump() {
    if (CharacterCore) CharacterCore->ShortJump();
}

void Player::Attack(AttackStatus status) {
    if (!CharacterCore) return;
    switch (status) {
        case AttackStatus::Start:
            CharacterCore->TryToFire(Character::InputPhase::Started);
            break;
        case AttackStatus::Doing:
            CharacterCore->TryToFire(Character::InputPhase::Performed);
            break;
        case AttackStatus::Ended:
            CharacterCore->TryToFire(Character::InputPhase::Canceled);
            break;
    }
}

void Player::DoAim() {
    if (CharacterCore) CharacterCore->HoldingButtonAim = !CharacterCore->HoldingButtonAim;
}

void Player::DisableAim() {
    if (CharacterCore) CharacterCore->HoldingButtonAim = false;
}

void Player::CancelAllBonuses() {
    InfinitySpeed = false;
}

// Handles contact from both sides: a human player hurts itself when a nextbot touches it, a
// nextbot player hurts the human it touches. 100 is the full health set by Awake and Respawn. The
// human side needs both the tag and the layer, and is ignored during the countdown.
void Player::OnTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (_myType == Side::Human) {
        if (object.CompareTag("Nextbot") && object.Layer() == Layers::kNextbot &&
            !MatchState::Countdown())
            GetDamage(100.f, IPlayer::FromObject(object));
        return;
    }
    if (!object.CompareTag("Human")) return;
    if (IPlayer* human = IPlayer::FromObject(object); human && !human->IsDead())
        human->GetDamage(100.f, this);
}

void Player::GetDamage(float size, IPlayer* from) {
    // Hits on the dead are dropped here, so one death cannot score or start the death sequence
    // twice.
    if (!_canGetDamage || IsDead() || MatchState::RoundEnded()) return;
    if (OnHurt) OnHurt();
    _health -= size;
    // Starts before the check for death, so the killing blow pushes a nextbot too.
    if (_myType == Side::Nextbot && from)
        StartTask(PushBack(from->RootObject().Position()), "PushBack");
    if (!IsDead()) return;
    // The attacker scores only for the hit that kills, and an attacker without player info scores
    // nothing.
    if (from && from->PlayerInfo()) ++from->PlayerInfo()->Score;
    Death();
    if (_myType != Side::Human) return;
    // In first person this body is hidden, so it is shown before it falls, and the first-person
    // body gives way to it. ApplyCameraView in Respawn puts the view back.
    if (_thirdPersonBody) _thirdPersonBody->GetGameObject().SetActive(true);
    for (const auto& body : _bodyAnimator)
        if (body) body->GetGameObject().SetActive(false);
    if (_mainCamera)
        if (auto* follow = _mainCamera->GetComponent<RagdollCamera>()) follow->SetEnabled(true);
    // The order matters: kinematic bodies ignore forces, so the parts must be released before
    // PushRagdoll throws them.
    SetRagdoll(true);
    if (from) PushRagdoll(from->RootObject().Position());
}

// Switches the body between animation and physics. The animators go off with the ragdoll on, since
// they would otherwise keep posing the bones. Turning the ragdoll off does not bring the character
// controller back; Respawn enables it after moving the player.
void Player::SetRagdoll(bool on) {
    for (const auto& body : _bodyAnimator)
        if (body) body->SetEnabled(!on);
    if (_thirdPersonBody) _thirdPersonBody->SetEnabled(!on);
    for (auto& [body, collider] : _bodyParts) {
        body->SetIsKinematic(!on);
        if (collider) collider->SetEnabled(on);
    }
    // The standing capsule would hold the falling body up.
    if (auto* controller = GetComponent<engine::CharacterController>(); controller && on)
        controller->SetEnabled(false);
}

void Player::PushRagdoll(Vec3 from) {
    for (auto& [body, collider] : _bodyParts)
        body->AddExplosionForce(35.f, from, 10.f, 0.5f, engine::ForceMode::VelocityChange);
}

engine::Task Player::PushBack(Vec3 from) {
    Vec3 direction = GetTransform().Position() - from;
    // Normalizing a zero vector would divide by zero, so an attacker at the same spot gives no
    // push. Height is dropped afterwards: an offset of (3, 4, 0) becomes (0.6, 0.8, 0), then (0.6,
    // 0, 0).
    direction = glm::length(direction) > 0.00001f ? glm::normalize(direction) : Vec3(0.f);
    direction.y = 0.f;
    auto* controller = GetComponent<engine::CharacterController>();
    float elapsed = 0.f;
    while (true) {
        if (controller) controller->Move(direction * 0.1f);
        co_await engine::NextFrame();
        elapsed += engine::Time::DeltaTime();
        if (elapsed >= 0.3f) co_return;
    }
}

// Neither checks nor changes health; GetDamage calls it once health has run out.
void Player::Death() {
    if (Sounds* sounds = Sounds::Instance()) sounds->PlaySound(Sounds::SoundType::PlayerDead, 1.f);
    StartTask(DeathTask(), "Death");
    if (Level* level = MatchState::CurrentLevel()) level->ReportDeath(*this);
}

void Player::ShowHands(bool shown) {
    for (const auto& hands : _handsView)
        if (hands) hands->SetActive(shown);
}

engine::Task Player::DeathTask() {
    if (_myType == Side::Nextbot && _thirdPersonView && _thirdPersonViewIcon) {
        engine::GameObject& picture = _thirdPersonViewIcon->GetGameObject();
        // Placed under the level, when there is one, and not under the picture, which is hidden
        // just below.
        if (engine::GameObject* effect = engine::Resources::Instantiate(
                "Prefabs/Effects/NextbotDeathEffect",
                MatchState::CurrentLevel() ? &MatchState::CurrentLevel()->GetGameObject() : nullptr,
                picture.GetTransform().Position(), engine::Quat(1.f, 0.f, 0.f, 0.f))) {
            SoundEffects::AddSource(*effect, "NextbotDeath", 4.f, 60.f)->Play();
            engine::Destroy(effect, 3.f);
        }
        picture.SetActive(false);
    }
    // Respawn relies on this: it starts the invulnerability task but does not clear the flag
    // itself.
    _canGetDamage = false;
    // Releases the trigger, so that a shot held at the moment of death does not go on.
    if (CharacterCore) CharacterCore->TryToFire(Character::InputPhase::Canceled);
    StopFlight();
    SetJoystickInteractive(false);
    _hudWanted = false;
    ShowEffect(ScreenEffects::Effects::Death, 2.f);
    co_await engine::WaitSeconds(2.f);
    ShowHands(false);
    co_await engine::WaitSeconds(1.75f);
    // Reached 3.75 s after the sequence began (2 + 1.75). Only a deathmatch switches the world
    // camera off; Respawn switches it on in every mode.
    if (Level* level = MatchState::CurrentLevel();
        level && level->CurrentGameType() == Level::GameType::Deathmatch && CharacterCore &&
        CharacterCore->GetCameraWorld())
        CharacterCore->GetCameraWorld()->GetGameObject().SetActive(false);
}

void Player::Respawn() {
    Level* level = MatchState::CurrentLevel();
    Vec3 place = GetTransform().Position();
    if (level) {
        engine::Transform* spawn =
            _myType == Side::Human ? level->PlayerSpawnPoint() : level->NextbotSpawnPoint();
        // A deathmatch uses the side's spawn point if there is one; other modes, or a missing
        // point, use a random place on the map. Without a level the player comes back where it
        // stands.
        place = level->CurrentGameType() == Level::GameType::Deathmatch && spawn
                    ? spawn->Position()
                    : level->GetRandomMapPoint();
    }
    _health = 100.f;
    JumpTime = 0.f;
    _runEnergy = 1.f;
    if (CharacterCore && CharacterCore->GetCameraWorld())
        CharacterCore->GetCameraWorld()->GetGameObject().SetActive(true);
    if (_cameraAnimator) _cameraAnimator->SetEnabled(false);
    // The follower is stopped before ApplyCameraView places the camera, or it would go on tracking
    // the hips.
    if (_mainCamera)
        if (auto* follow = _mainCamera->GetComponent<RagdollCamera>()) follow->SetEnabled(false);
    if (_myType == Side::Human) SetRagdoll(false);
    if (_myType == Side::Nextbot && _thirdPersonViewIcon)
        _thirdPersonViewIcon->GetGameObject().SetActive(true);
    ApplyCameraView();
    auto* controller = GetComponent<engine::CharacterController>();
    // An enabled controller keeps its own position and could undo the move, so it is off while the
    // transform is set. Enabling it afterwards also restores the one SetRagdoll disabled at death.
    if (controller) controller->SetEnabled(false);
    GetTransform().SetPosition(place);
    if (controller) controller->SetEnabled(true);
    DisableAim();
    ShowHands(true);
    if (CharacterCore) CharacterCore->SwitchWeeapon(0);
    SetJoystickInteractive(true);
    _hudWanted = true;
    ShowEffect(ScreenEffects::Effects::Normal, 0.f);
    StartInvulnerability(*this);
    if (level) level->ReportRespawn(*this);
}

void Player::PickUpLoot(Loot::Type type) {
    // Kept for AddMagazine, which picks up the same type again; for the weapon already in the
    // hands that means more magazines.
    _lastLootType = type;
    const Configuration* config = Configuration::Data();
    const float fullTank = config ? config->JumpTime() : 10.f;
    switch (type) {
        case Loot::Type::Jump:
            // The tank is filled, not added to: with 4 s left and a tank of 10 the result is 10,
            // not 14. This type fuels humans only, while Wings below fuels either side.
            if (_myType == Side::Human) JumpTime = fullTank;
            return;
        case Loot::Type::Wings:
            JumpTime = fullTank;
            return;
        case Loot::Type::InfinitySpeed:
            InfinitySpeed = true;
            return;
        case Loot::Type::Coin:
        case Loot::Type::GoldBar: {
            const int coins = type == Loot::Type::Coin ? 1 : 10;
            // Counted twice on purpose of separate totals: the saved purse and the tally in
            // UserData, which Awake empties.
            Saves::Coins() += coins;
            UserData.Coins += coins;
            if (Sounds* sounds = Sounds::Instance())
                sounds->PlaySound(type == Loot::Type::Coin ? Sounds::SoundType::CoinPickUp
                                                           : Sounds::SoundType::GoldBarPickUp,
                                  type == Loot::Type::Coin ? 0.1f : 0.6f);
            return;
        }
        default:
            break;
    }
    if (const int id = InventoryIndexOf(type); id > 0) PickUpWeapon(type, id);
}

void Player::PickUpWeapon(Loot::Type type, int id) {
    if (!CharacterCore) return;
    // Compared by inventory index, not by loot type, so two types sharing an index refill each
    // other.
    if (CharacterCore->IsCurrentWeapon(id)) {
        CharacterCore->AddMagazine(type == Loot::Type::Weapon_2 ? 10 : 1);
        return;
    }
    CharacterCore->SwitchWeeapon(id);
    const Loot::Type selected = SelectedWeapon();
    const Configuration* config = Configuration::Data();
    // The chosen store weapon lends its first skin to a matching pickup. Weapon_17 shows on a
    // picked-up Weapon_1, the other two on their own type.
    const bool skinned = (selected == Loot::Type::Weapon_17 && type == Loot::Type::Weapon_1) ||
                         (selected == Loot::Type::Weapon_19 && type == Loot::Type::Weapon_19) ||
                         (selected == Loot::Type::Weapon_18 && type == Loot::Type::Weapon_18);
    if (skinned && config) {
        const auto store = config->GetStoreWeapon(selected);
        if (store.Skins && !store.Skins->empty()) {
            CharacterCore->SetWeaponSkin(store.Skins->front().GetRenderer());
            CharacterCore->UpdateMagazinesSkin();
        }
    }
    // From here on is a bonus for the chosen store weapon, given once. Without a choice, or after
    // the bonus is used, only a new Weapon_2 gets extra magazines.
    if (selected == Loot::Type::None || _selectedWeaponUsed) {
        if (type == Loot::Type::Weapon_2) CharacterCore->AddMagazine(9);
        return;
    }
    // Set by the first new weapon whatever its kind, and not cleared by Respawn. Without a
    // configuration the kind counts as a pistol, which earns no extra magazine.
    _selectedWeaponUsed = true;
    const auto category =
        config ? config->GetStoreWeapon(type).Type : Configuration::StoreWeaponType::Pistol;
    if (category == Configuration::StoreWeaponType::SMG ||
        category == Configuration::StoreWeaponType::Rifle)
        CharacterCore->AddMagazine(1);
}

// The weapon bought in the store or granted by the menu's offer, put in the hands once the
// match is on screen.
engine::Task Player::StartWeapon() {
    const Loot::Type offer = MenuOffers::OfferLastHumanWeapon;
    const Loot::Type selected = SelectedWeapon();
    const bool sandbox = MatchState::CurrentLevel() &&
                         MatchState::CurrentLevel()->CurrentGameType() == Level::GameType::Sandbox;
    if (_myType != Side::Human) co_return;
    // A sandbox match goes on even with nothing offered or chosen, and so still reaches the
    // registration and the redraw at the end.
    if (offer == Loot::Type::None && selected == Loot::Type::None && !sandbox) co_return;
    // The offer wins over the store choice.
    const Loot::Type weapon = offer != Loot::Type::None ? offer : selected;
    co_await engine::WaitWhile([] { return MatchState::Waiting(); });
    co_await engine::WaitSeconds(0.5f);
    PickUpLoot(weapon);
    const Configuration* config = Configuration::Data();
    const bool storeKind = weapon == Loot::Type::Weapon_17 || weapon == Loot::Type::Weapon_18 ||
                           weapon == Loot::Type::Weapon_19;
    // PickUpWeapon may already have put on the first skin. With two or more skins the second
    // replaces it here; with fewer, that result stands.
    if (storeKind && config && CharacterCore) {
        const auto store = config->GetStoreWeapon(weapon);
        if (store.Skins && store.Skins->size() >= 2)
            CharacterCore->SetWeaponSkin((*store.Skins)[1].GetRenderer());
    }
    // Cleared once used, so the next match does not grant the same offer again.
    MenuOffers::OfferLastHumanWeapon = Loot::Type::None;
    MenuOffers::OfferLastNextbotSkin = -1;
    RegisterCharacter();
    WeaponChanged();
}
