/*
 * Drives the first-person view and the guns held in it. Each frame reads the input, turns the body
 * and head, fires automatic guns and eases the field of view, and the hands are posed afterwards
 * from the same values. TryToFire takes the button's events: it records the hold that Update acts
 * on and fires single shots itself. Fire spends a round and launches the projectiles; an empty gun
 * may then start a task that moves to the next magazine and plays the reload, or goes to slot 0
 * when none is left. Slot 0 has no gun, and the other slots match the weapon numbers.
 */
#include "game/player/Character.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/Input.h"
#include "engine/resources/Resources.h"
#include "game/data/Saves.h"
#include "game/match/Level.h"
#include "game/match/PlayerWeapon.h"
#include "game/match/Projectile.h"
#include "game/match/ProjectileScript.h"
#include "game/player/CharacterInventory.h"
#include "game/player/FirstPersonWeaponModels.h"
#include "game/player/LookZone.h"
#include "game/player/MatchState.h"
#include "game/player/Movement.h"
#include "game/player/Player.h"

using engine::Vec2;
using engine::Vec3;
using Category = Configuration::StoreWeaponType;

namespace {

// Running needs the stick almost fully pushed; anything less is a walk, whose input is cut to
// kWalkLimit in length.
constexpr float kRunDeflection = 0.98f;
constexpr float kWalkLimit = 0.6f;

float Clamp01(float value) {
    return std::clamp(value, 0.f, 1.f);
}

// Moves `value` towards `target` as a damped spring of `seconds` would over `dt`.
float Damp(float value, float target, float seconds, float dt) {
    // Moves by the share dt / seconds of the remaining gap: 0.02 s of a 0.1 s damping closes a
    // fifth of it. The clamp makes a frame longer than `seconds` land on the target instead of
    // passing it, and the floor avoids dividing by zero.
    return value + (target - value) * Clamp01(dt / std::max(seconds, 1e-4f));
}

}  // namespace

// Zero when the index is past the last magazine, which includes a weapon that has no magazines.
int Character::Weapon::Capacity() const {
    return magazineIndex < static_cast<int>(magazines.size()) ? magazines[magazineIndex].capacity
                                                              : 0;
}

bool Character::Weapon::CanChangeMagazine() const {
    return magazineIndex + 1 < static_cast<int>(magazines.size());
}

// Only marks and advances: the rounds in the gun stay as they were until FillAmmunition runs. The
// index can step past the end, so check CanChangeMagazine first.
void Character::Weapon::ChangeMagazine() {
    if (magazineIndex < static_cast<int>(magazines.size())) magazines[magazineIndex].used = true;
    ++magazineIndex;
}

// Adds up full capacities, including the magazine in the gun, however many of its rounds are
// fired. Three magazines of 30 with the first one used give 60.
int Character::Weapon::GetAllBulletCount() const {
    int total = 0;
    for (const Magazine& magazine : magazines)
        if (!magazine.used) total += magazine.capacity;
    return total;
}

// Zero means fill to capacity; other amounts are added, and negative ones take rounds away. With
// 25 of 30 rounds, adding 10 gives 30. No magazine is marked as used here.
void Character::Weapon::FillAmmunition(int amount) {
    if (magazineIndex >= static_cast<int>(magazines.size())) return;
    ammunitionCurrent =
        amount == 0 ? Capacity() : std::clamp(ammunitionCurrent + amount, 0, Capacity());
}

// Fields a case doesn't set keep the defaults of WeaponSettings. The rate of fire becomes the
// least time between shots, 60 / rate: 0.075 s for the SMG's 800.
Character::WeaponSettings Character::SettingsFor(Category category, int index) {
    WeaponSettings s;
    switch (category) {
        case Category::Pistol:
            s.roundsPerMinutes = 380.f, s.spread = 0.6f, s.projectileImpulse = 160.f;
            s.reloadSeconds = 1.1f, s.multiplierFieldOfViewAiming = 0.8f;
            break;
        case Category::SMG:
            s.automatic = true, s.roundsPerMinutes = 800.f, s.spread = 1.4f;
            s.projectileImpulse = 160.f, s.reloadSeconds = 1.3f;
            break;
        case Category::Shotgun:
            // One trigger pull launches eight projectiles but costs a single round, as Fire takes
            // the round outside its loop.
            s.roundsPerMinutes = 70.f, s.shotCount = 8, s.spread = 5.f;
            s.projectileImpulse = 140.f, s.multiplierMovementSpeed = 0.9f, s.reloadSeconds = 1.8f;
            break;
        case Category::Sniper:
            s.boltAction = true, s.roundsPerMinutes = 45.f, s.spread = 0.05f;
            s.projectileImpulse = 260.f, s.multiplierFieldOfViewAiming = 0.35f;
            s.multiplierMovementSpeed = 0.85f, s.reloadSeconds = 2.f;
            break;
        case Category::Launcher:
            s.roundsPerMinutes = 60.f, s.spread = 0.2f, s.projectileImpulse = 45.f;
            s.projectile = "Prefabs/Projectiles/Rocket", s.multiplierMovementSpeed = 0.85f;
            s.reloadSeconds = 2.2f;
            break;
        default:  // rifles
            s.automatic = true, s.roundsPerMinutes = 600.f, s.spread = 0.8f;
            s.projectileImpulse = 200.f, s.reloadSeconds = 1.6f;
            break;
    }
    // Runs after the switch so that it replaces whatever projectile the category chose, while the
    // other settings stay.
    if (index == 2) s.projectile = "Prefabs/Projectiles/Rocket";  // the single-shot launcher
    return s;
}

void Character::Awake() {
    _playerCore = GetComponent<Player>();
    _movement = GetComponent<Movement>();
    engine::GameObject& self = GetGameObject();
    if (engine::GameObject* head = self.Find(kHeadPath)) pitchPivot = head;
    if (engine::GameObject* camera = self.Find(kCameraPath))
        cameraWorld = camera->GetComponent<engine::Camera>();
    if (engine::GameObject* hands = self.Find(kHandsPath)) weaponsRoot = hands;
    // Slot 0 is made first and never gets a model, so it means empty hands. It exists even when
    // there is no hands object and the guns below are skipped.
    _weapons.resize(1);
    if (!weaponsRoot) return;
    _inventory = weaponsRoot->AddComponent<CharacterInventory>();
    _inventory->character = this;
    const Configuration* config = Configuration::Data();
    for (int index = 1; index <= FirstPersonWeaponModels::kCount; ++index) {
        engine::GameObject* model = engine::Resources::Instantiate(
            "Prefabs/Weapons/Weapon_" + std::to_string(index), weaponsRoot.Get());
        Weapon weapon;
        if (model) {
            model->SetActive(false);
            // The gun takes the layer of the hands with all its children, whatever its template
            // was set to.
            model->SetLayerRecursively(weaponsRoot->Layer());
            weapon.object = model;
            const auto* info = model->GetComponent<FirstPersonWeaponModel>();
            // Each gun starts with one magazine; AddMagazine supplies more. Without model info it
            // holds 30 rounds.
            weapon.magazines = {{info ? info->MagazineCapacity : 30, false}};
            const Loot::Type kind = FirstPersonWeaponModels::WeaponAt(index);
            weapon.settings =
                SettingsFor(config ? config->GetStoreWeapon(kind).Type : Category::Rifle, index);
        }
        // Pushed even when the model failed to load, so that a slot's position still equals its
        // weapon number. Such a slot has no object and counts as empty hands.
        _weapons.push_back(std::move(weapon));
    }
}

// Null for slot 0, an index out of range or a slot without a model. Callers rely on this one test
// before they touch the weapon's object.
Character::Weapon* Character::EquippedWeapon() {
    return _equipped > 0 && _equipped < WeaponCount() && _weapons[_equipped].object
               ? &_weapons[_equipped]
               : nullptr;
}

// Reuses the test above; the cast changes nothing, and the result is const again.
const Character::Weapon* Character::Equipped() const {
    return const_cast<Character*>(this)->EquippedWeapon();
}

// Unlike EquippedWeapon, this also returns slots without a model, slot 0 among them, so check
// `object` before using it.
const Character::Weapon* Character::WeaponAt(int id) const {
    return id >= 0 && id < WeaponCount() ? &_weapons[static_cast<std::size_t>(id)] : nullptr;
}

kit::InventoryBehaviour* Character::GetInventory() const {
    return _inventory.Get();
}

void Character::FillAmmunition(int amount) {
    if (Weapon* weapon = EquippedWeapon()) weapon->FillAmmunition(amount);
}

void Character::SetSlideBack(int back) {
    if (Weapon* weapon = EquippedWeapon()) weapon->slideBack = back != 0;
}

void Character::SwitchWeeapon(int id) {
    if (auto* player = GetComponent<Player>()) player->DisableAim();
    // An id out of range keeps the current gun, though aiming has already been ended.
    if (id < 0 || id >= WeaponCount()) return;
    // Both tasks act on whatever gun is equipped when they wake, so a reload begun for the old gun
    // would otherwise fill the new one. Since the stopped task can no longer clear `reloading`, it
    // is cleared here; left set, it would block firing.
    StopTask("TryReloadAutomatic");
    StopTask("Reload");
    reloading = false;
    if (Weapon* old = EquippedWeapon()) old->object->SetActive(false);
    _equipped = id;
    if (Weapon* weapon = EquippedWeapon()) {
        weapon->object->SetActive(true);
        // Equipping fills the current magazine to capacity, so an interrupted reload leaves no
        // half-empty gun behind.
        weapon->FillAmmunition(0);
        weapon->slideBack = false;
    }
    // Told last, when the new slot and its rounds are already in place.
    if (auto* player = GetComponent<Player>()) player->WeaponChanged();
}

// Works on the equipped gun only, so equip first. New magazines copy the capacity of the last one,
// and a count of zero or less adds none.
void Character::AddMagazine(int count) {
    Weapon* weapon = EquippedWeapon();
    if (!weapon || weapon->magazines.empty()) return;
    const int capacity = weapon->magazines.back().capacity;
    for (int i = 0; i < count; ++i) weapon->magazines.push_back({capacity, false});
}

void Character::SetWeaponSkin(const WeaponSkin::SkinPreset& skin) {
    Weapon* weapon = EquippedWeapon();
    auto* painter = weapon ? weapon->object->GetComponent<PlayerWeapon>() : nullptr;
    if (painter) painter->SetSkin(skin);
}

float Character::MovementSpeedMultiplier() const {
    const Weapon* weapon = Equipped();
    return weapon ? weapon->settings.multiplierMovementSpeed : 1.f;
}

int Character::ReserveRounds() const {
    const Weapon* weapon = Equipped();
    if (!weapon) return 0;
    const Configuration* config = Configuration::Data();
    // Weapons 2 and 4 have their own magazine sizes; the others use the configured one, or 30
    // without a configuration. A whole magazine is taken off, not the rounds left in it: three
    // unused magazines of 30 show 60, and that changes on a reload, not with each shot.
    const int inWeapon = _equipped == 2   ? 1
                         : _equipped == 4 ? 20
                                          : (config ? config->WeaponBulletsCount() : 30);
    return weapon->GetAllBulletCount() - inWeapon;
}

void Character::Jump() {
    if (_movement) _movement->Jump();
}

void Character::ShortJump() {
    if (_movement) _movement->ShortJump();
}

void Character::StopJump() {
    if (_movement) _movement->StopJump();
}

// Tests the reload alone. Rounds and the time since the last shot are checked by Update and
// TryToFire before they call Fire.
bool Character::CanFire() const {
    return !reloading;
}

bool Character::CanAim() const {
    const Weapon* weapon = Equipped();
    return weapon && (!reloading || weapon->settings.canReloadAimed);
}

bool Character::CanRun() const {
    if (reloading || aiming) return false;
    const Weapon* weapon = Equipped();
    // Holding the trigger stops a run only while there are rounds to fire; an empty gun doesn't
    // slow its user.
    if (holdingButtonFire && weapon && weapon->HasAmmunition()) return false;
    if (axisMovement.y <= 0.f) return false;
    // Refuses a run when the sideways input is full, within 0.01 of 1 either way: (1, 1) walks,
    // while (0.7, 0.7) may run.
    return std::abs(std::abs(axisMovement.x) - 1.f) >= 0.01f;
}

// A nextbot user stands still through the countdown.
bool Character::NextbotHeld() const {
    return _playerCore && _playerCore->PlayerType() == Configuration::PlayerType::Nextbot &&
           MatchState::Countdown();
}

void Character::ReadInput() {
    axisMovement = {engine::Input::GetAxis("Horizontal"), engine::Input::GetAxis("Vertical")};
    // Settled before `running`, because CanRun refuses while aiming.
    aiming = HoldingButtonAim && CanAim();
    running = glm::length(axisMovement) >= kRunDeflection && CanRun();
    const Player* player = GetComponent<Player>();
    if (player && player->PlayerType() == Configuration::PlayerType::Nextbot &&
        player->RunEnergy() <= 0.f && !player->InfinitySpeed)
        running = false;
    // Caps the walk by length, so a diagonal is no faster than a straight line: (1, 0) becomes
    // (0.6, 0), while (0.3, 0.4), of length 0.5, passes unchanged.
    if (!running) {
        axisMovement = glm::clamp(axisMovement, Vec2(-1.f), Vec2(1.f));
        if (glm::dot(axisMovement, axisMovement) > kWalkLimit * kWalkLimit)
            axisMovement = glm::normalize(axisMovement) * kWalkLimit;
    }
    const LookZone* zone = LookZone::Instance();
    axisLook = zone && zone->IsActive()
                   ? zone->CurrentTouchDelta() * 20.f * engine::Time::DeltaTime()
                   : Vec2(0.f);
    axisLook *= Saves::CameraSensitivity();
    // These overrides come last so that nothing above can restore the input. The countdown stops
    // only the feet and leaves the view free; death or the end of the round stops both.
    if (NextbotHeld()) axisMovement = Vec2(0.f);
    if ((_playerCore && _playerCore->IsDead()) || MatchState::RoundEnded()) {
        axisMovement = Vec2(0.f);
        axisLook = Vec2(0.f);
    }
}

void Character::Look() {
    const Vec2 degrees = axisLook * lookSensitivity;
    // Left and right turn the whole body, and with it the head; up and down tilt only the head's
    // pivot, so the body stays upright.
    GetTransform().Rotate(engine::kUp, degrees.x);
    // The angle is kept in its own field, so the limit applies to a plain signed number and not to
    // angles read back from a rotation. Looking up makes it smaller.
    _pitch = std::clamp(_pitch - degrees.y, -pitchLimit, pitchLimit);
    if (pitchPivot) pitchPivot->GetTransform().SetLocalEulerAngles({_pitch, 0.f, 0.f});
}

void Character::Update() {
    ReadInput();
    Look();
    const float dt = engine::Time::DeltaTime();
    Weapon* weapon = EquippedWeapon();
    if (holdingButtonFire && CanFire() && weapon && weapon->HasAmmunition() &&
        weapon->settings.automatic) {
        // A rate of 600 a minute needs more than 0.1 s since the last shot. At most one shot is
        // fired per frame, so a long frame is not made up for.
        if (engine::Time::Now() - lastShotTime > 60.f / weapon->settings.roundsPerMinutes) Fire();
    } else {
        shotsFired = 0;
    }
    aimingAlpha = Damp(aimingAlpha, aiming ? 1.f : 0.f, dampTimeAiming, dt);
    const Player* player = GetComponent<Player>();
    const float k = player && player->InfinitySpeed ? 1.3f : 1.f;
    // The same clamped easing as for aiming, but given as a speed; InfinitySpeed makes it 1.3
    // times quicker.
    runningAlpha +=
        ((running ? 1.f : 0.f) - runningAlpha) * Clamp01(dt * runningInterpolationSpeed * k);
    if (cameraWorld) {
        const float aimFov = weapon ? weapon->settings.multiplierFieldOfViewAiming : 1.f;
        // The two effects multiply, so they blend smoothly when a run turns into aiming. Half-way
        // into a sniper's aim the factor is 0.675, the middle of 1 and 0.35.
        cameraWorld->SetFieldOfView(
            glm::mix(fieldOfView, fieldOfView * aimFov, Clamp01(aimingAlpha)) *
            glm::mix(1.f, fieldOfViewRunningMultiplier, Clamp01(runningAlpha)));
    }
    wasAiming = aiming;
}

// Runs after Update, so the pose uses this frame's aim, run and reload state.
void Character::LateUpdate() {
    PoseHands();
}

// The hands sway with the walk, come to the centre to aim, kick back on a shot and dip to
// reload.
void Character::PoseHands() {
    if (!weaponsRoot) return;
    const float dt = engine::Time::DeltaTime();
    // A shot sets it to 1, and at 8 per second it is gone after 0.125 s.
    _recoil = std::max(0.f, _recoil - dt * 8.f);
    const float speed = _movement ? glm::length(_movement->GetVelocity()) : 0.f;
    // The sway reaches full size at a speed of 7 and fades out as the aim comes up, so the sights
    // hold still.
    const float bob = std::sin(engine::Time::Now() * (running ? 14.f : 9.f)) *
                      std::min(speed / 7.f, 1.f) * (1.f - aimingAlpha);
    const Vec3 hip(0.02f, 0.02f + bob * 0.012f, 0.1f);
    const Vec3 aim(-0.21f, 0.08f, -0.05f);
    // `aim` is an offset from the hip, not a place of its own: fully aimed, the hands sit at
    // (-0.19, 0.1, 0.05). Recoil pulls them back by up to 0.06.
    Vec3 position = hip + aim * aimingAlpha + Vec3(0.f, 0.f, -0.06f) * _recoil;
    // The hands turn about the eye: a few degrees move them a long way on screen.
    float tilt = -4.f * _recoil + 8.f * runningAlpha;
    float roll = 0.f;
    // Added on top of the pose above, at once and without easing, for as long as `reloading` is
    // set.
    if (reloading) {
        position += Vec3(-0.05f, 0.01f, -0.04f);
        tilt += 4.f;
        roll = 28.f;
    }
    weaponsRoot->GetTransform().SetLocalPosition(position);
    weaponsRoot->GetTransform().SetLocalEulerAngles({tilt, -8.f * runningAlpha, roll});
}

void Character::TryToFire(InputPhase phase) {
    switch (phase) {
        case InputPhase::Canceled:
            holdingButtonFire = false;
            shotsFired = 0;
            break;
        case InputPhase::Started:
            holdingButtonFire = true;
            shotsFired = 0;
            break;
        case InputPhase::Performed: {
            // A press during a reload fires nothing, but the hold recorded by Started remains, so
            // an automatic gun opens up once the reload ends.
            if (!CanFire()) return;
            Weapon* weapon = EquippedWeapon();
            if (!weapon) return;
            if (!weapon->HasAmmunition()) {
                EmptyClick();
            } else if (weapon->settings.automatic) {
                // Automatic shots are left to Update, which fires while the button is held; firing
                // here as well would add an extra one.
                shotsFired = 0;
            } else if (engine::Time::Now() - lastShotTime >
                       60.f / weapon->settings.roundsPerMinutes) {
                Fire();
            }
            break;
        }
        default:
            break;
    }
}

// Counts as a shot for timing only: the next real one must wait a full interval from this click.
void Character::EmptyClick() {
    lastShotTime = engine::Time::Now();
}

void Character::Fire() {
    Weapon* weapon = EquippedWeapon();
    const engine::Camera* camera = cameraWorld.Get();
    // Leaves before anything is spent, so without a gun or a camera no round is lost.
    if (!weapon || !camera) return;
    ++shotsFired;
    lastShotTime = engine::Time::Now();
    _recoil = 1.f;
    // Aiming cuts the spread to 30 per cent: a rifle's 0.8 degrees become 0.24.
    const float spread = weapon->settings.spread * (aiming ? 0.3f : 1.f);
    weapon->ammunitionCurrent = std::clamp(weapon->ammunitionCurrent - 1, 0, weapon->Capacity());
    if (weapon->ammunitionCurrent == 0) weapon->slideBack = true;
    const engine::Transform& view = camera->GetTransform();
    // Projectiles become children of the current level when there is one.
    Level* level = MatchState::CurrentLevel();
    engine::GameObject* parent = level ? &level->GetGameObject() : nullptr;
    for (int i = 0; i < weapon->settings.shotCount; ++i) {
        // Drawn anew for each projectile, so the shotgun's eight fan out. The values are degrees
        // of pitch and yaw, each at most `spread` either way.
        const Vec3 random = engine::Random::InsideUnitSphere() * spread;
        const engine::Quat rotation =
            view.Rotation() * engine::EulerDegrees({random.y, random.x, 0.f});
        // Just ahead of the eye, so the shot never starts inside the user's own capsule.
        const Vec3 start = view.Position() + rotation * engine::kForward * 0.6f;
        engine::GameObject* shot =
            engine::Resources::Instantiate(weapon->settings.projectile, parent, start, rotation);
        // A template that fails to load skips its projectile, but the round stays spent.
        if (!shot) continue;
        // A template may carry either script, and whichever is there learns who fired it before
        // the velocity is set.
        if (auto* bullet = shot->GetComponent<Projectile>()) bullet->SetFromPlayer(_playerCore);
        if (auto* rocket = shot->GetComponent<ProjectileScript>())
            rocket->SetFromPlayer(_playerCore);
        if (auto* body = shot->GetComponent<engine::Rigidbody>())
            body->SetVelocity(rotation * engine::kForward * weapon->settings.projectileImpulse);
    }
    // Tested after the round was taken, so the last shot of a magazine starts the reload by
    // itself.
    if (!weapon->HasAmmunition() && weapon->settings.automaticReloadOnEmpty)
        StartTask(TryReloadAutomatic(), "TryReloadAutomatic");
}

engine::Task Character::TryReloadAutomatic() {
    Weapon* weapon = EquippedWeapon();
    if (!weapon) co_return;
    co_await engine::WaitSeconds(weapon->settings.automaticReloadOnEmptyDelay);
    // Looked up again because the equipped gun may have changed during the wait.
    weapon = EquippedWeapon();
    if (!weapon) co_return;
    if (weapon->CanChangeMagazine()) {
        weapon->ChangeMagazine();
        PlayReloadAnimation();
    } else {
        // No magazine is left, so the empty gun is put away.
        SwitchWeeapon(0);
    }
}

void Character::PlayReloadAnimation() {
    const Weapon* weapon = Equipped();
    if (!weapon) return;
    // Set before the task starts, so firing is blocked from this moment. The task's name matters:
    // SwitchWeeapon stops it by that name.
    reloading = true;
    StartTask(ReloadAnimation(weapon->settings.reloadSeconds), "Reload");
}

// Stands for the arms' reload animation: its fill event half-way, its end event at the end.
engine::Task Character::ReloadAnimation(float seconds) {
    // The rounds arrive after 60 per cent of the time and firing returns at the end: for a rifle's
    // 1.6 s, at 0.96 s and 1.6 s.
    co_await engine::WaitSeconds(seconds * 0.6f);
    if (Weapon* weapon = EquippedWeapon()) {
        weapon->FillAmmunition(0);
        weapon->slideBack = false;
    }
    co_await engine::WaitSeconds(seconds * 0.4f);
    reloading = false;
}
