/*
 * Drives a computer-controlled human through tasks that run side by side and meet in shared
 * fields. The enemy search refreshes the target, which the wander task reads to choose between
 * strolling and fleeing and the shooting task to aim and fire. Jetpack loot fills the jump time
 * that the flight task spends, and _jumpActive makes walking head straight for the destination
 * meanwhile. OnUpdate adds turning, falling and animation speed. Death stops the tasks and arms
 * the rescue trigger, whose call to Reborn runs OnAwake and OnStart again, so both must bear
 * repeating.
 */
#include "game/match/Human.h"

#include <any>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/resources/Resources.h"
#include "game/data/MatchChoice.h"
#include "game/data/Saves.h"
#include "game/match/GameStatus.h"
#include "game/match/HumanRebornTrigger.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/SimpleWeapon.h"
#include "game/tools/Actions.h"
#include "game/tools/NavMeshTools.h"

using engine::Vec3;
using Status = StatusOfGame;

namespace {

constexpr float kReached = 0.3f;
constexpr float kLayerFade = 0.3f;

// With no map there is no window, so hops are not held back.
bool RoundEndWindowOpen() {
    const Map* map = Map::Instance();
    return map && map->RoundEndWindowOpen;
}

// Dereferenced unchecked, so the configuration must be loaded before a human chooses a speed or
// picks up loot.
const Configuration& Config() {
    return *Configuration::Data();
}

float Dt() {
    return engine::Time::DeltaTime();
}

}  // namespace

// Reborn calls this too, so besides finding components it resets state: health returns to 100, and
// the jetpack and help sign are hidden again.
void Human::OnAwake() {
    _myController = GetComponent<engine::CharacterController>();
    _myAnimator = GetComponentInChildren<engine::Animator>(true);
    _myAudioSource = GetComponent<engine::AudioSource>();
    if (engine::GameObject* sound = GetGameObject().Find("Hips/Spine/JetpackSound"))
        _jetpackSound = sound->GetComponent<engine::AudioSource>();
    _ragdoll = GetComponent<engine::Ragdoll>();
    _rebornTrigger = GetComponentInChildren<HumanRebornTrigger>(true);
    engine::GameObject* nickname = GetGameObject().Find("Nickname");
    _nicknameLabel = nickname ? nickname->GetComponent<engine::TextLabel>() : nullptr;
    for (SimpleWeapon* weapon : GetComponentsInChildren<SimpleWeapon>(true)) {
        // Slots count from Weapon_1: that type goes to slot 0 and the one three above it to slot
        // 3. Types outside the four slots are ignored.
        const int slot =
            static_cast<int>(weapon->WeaponType()) - static_cast<int>(Loot::Type::Weapon_1);
        if (slot >= 0 && slot < static_cast<int>(_weapons.size())) _weapons[slot] = weapon;
    }
    engine::GameObject* jetpack = GetGameObject().Find("Hips/Spine/Jetpack");
    _jetpackObject = jetpack;
    _jetpackFlame =
        jetpack ? jetpack->GetComponentInChildren<engine::ParticleSystem>(true) : nullptr;
    _helpMessage = GetGameObject().Find("Hips/HelpMessage");
    _aiPath.Clear();
    _health = 100.f;
    _playerType = Configuration::PlayerType::Human;
    if (_jetpackObject) _jetpackObject->SetActive(false);
    if (_helpMessage) {
        _helpMessage->GetTransform().SetLocalPosition(Vec3(0.f));
        _helpMessage->SetActive(false);
    }
}

void Human::OnStart() {
    StartMoving();
    if (_nicknameLabel) _nicknameLabel->GetGameObject().SetActive(true);
    // Hopping is started here and not in StartMoving, so calling StartMoving again leaves a
    // running hop task alone.
    StartTask(HopTask(), "Hop");
}

void Human::ForceMoveToPoint(Vec3 position) {
    // A controller would push back against the jump: move it off, place, and back on.
    if (_myController) _myController->SetEnabled(false);
    GetTransform().SetPosition(position);
    if (_myController) _myController->SetEnabled(true);
}

void Human::SetNikname(const std::string& name, engine::Vec4 colour) {
    if (!_nicknameLabel) return;
    _nicknameLabel->SetText(name);
    _nicknameLabel->SetColour(colour);
}

void Human::StartMoving() {
    // Jetpack time left from before is dropped, so the flight task waits for new loot.
    _jumpTime = 0.f;
    if (_myController) _myController->SetEnabled(true);
    _shooting = false;
    if (_nicknameLabel) _nicknameLabel->GetGameObject().SetActive(true);
    SetRagdoll(false);
    // A human back by the respawn must not keep its sign or its rescue zone.
    if (_helpMessage) _helpMessage->SetActive(false);
    if (_rebornTrigger) _rebornTrigger->SetCanReborn(false);
    DisableWeaponAnimations();
    // StartMoving can be called more than once, so earlier runs are stopped by name first; two
    // wander tasks at once would both push the same controller.
    for (const char* name : {"EnemySearch", "Shooting", "Wander", "Speed", "Jetpack"})
        StopTask(name);
    StartTask(EnemySearchTask(), "EnemySearch");
    StartTask(ShootingTask(), "Shooting");
    StartTask(WanderTask(), "Wander");
    StartTask(SpeedTask(), "Speed");
    StartTask(JetpackTask(), "Jetpack");
}

// --- Walking -------------------------------------------------------------------------

bool Human::MoveToPoint(Vec3 target) {
    if (CurrentGameStatus() == Status::RoundEnd) return false;
    const Vec3 delta = target - GetTransform().Position();
    const float distance = glm::length(delta);
    const Vec3 direction = distance > 1e-5f ? delta / distance : Vec3(0.f);
    _lookTarget = target;
    // The direction is normalised with its height and then loses it, so a steep target is
    // approached more slowly over the ground: an offset of (3, 4, 0) gives x = 0.6, or 60% of the
    // move speed.
    if (_myController) _myController->Move(Vec3(direction.x, 0.f, direction.z) * _moveSpeed * Dt());
    // Height counts in this distance, so standing right below a point does not count as reaching
    // it.
    return glm::distance(GetTransform().Position(), target) < kReached;
}

bool Human::RecalculatePath(Vec3 point) {
    const auto* navigation = GetScene().GetSystem<engine::Navigation>();
    _aiPath.Clear();
    if (!navigation) return false;
    const auto walkable = navigation->GetAreaFromName("Walkable");
    const Vec3 position = GetTransform().Position();
    // The start is sampled at the human's x and z but at the destination's height, so the path may
    // begin on another storey than the one the human stands on. WanderTask compares the first
    // corner's height with the human's.
    const auto start =
        navigation->SamplePosition({position.x, point.y, position.z}, 100.f, walkable);
    if (!start) return false;
    _aiPath = navigation->CalculatePath(start->position, point, walkable);
    return _aiPath.status != engine::NavPathStatus::Invalid;
}

Vec3 Human::ChooseDestination() {
    const Level* level = CurrentLevel();
    const float storey = engine::Random::Range(1.f, 20.f);
    Vec3 destination = !level ? GetTransform().Position()
                       : MatchChoice::MenuMap() == Configuration::MapType::Parking
                           ? level->GetRandomMapPoint(storey)
                           : level->GetRandomMapPoint();
    // A human already fleeing keeps its target here up to 13 units, wider than the 8 at which the
    // search notices one. At 10 units this still picks an escape point, while at 14 it goes back
    // to wandering.
    if (_runAway) {
        IPlayer* target = TargetNextbot();
        if (!target || glm::distance(target->RootObject().Position(), GetTransform().Position()) >
                           kForgetRadius) {
            _runAway = false;
            SetTarget(nullptr);
        }
    }
    if (IPlayer* target = TargetNextbot()) {
        const Vec3 away = GetTransform().Position() - target->RootObject().Position();
        const Vec3 direction = glm::length(away) > 1e-5f ? glm::normalize(away) : Vec3(0.f);
        // The centre is 20 × D itself, not added to the human's position.
        destination = Tovrin::Tools::NavMeshTools::RandomPoint(
            20.f * direction + Vec3(0.f, engine::Random::Range(1.f, 20.f), 0.f), 10.f, "Loot");
        _moveSpeed = Config().HumanRunSpeed();
        _phase = "flee";
    } else {
        // This overwrites the random speed set by SpeedTask, which stays replaced until that task
        // draws its next one.
        _moveSpeed = Config().HumanDefaultSpeed();
        _phase = "wander";
    }
    return destination;
}

bool Human::CornerCondition(std::size_t corner) {
    // The wander task polls this until it returns true, meaning that the corner is reached or the
    // route is given up. The first poll with a target gives the route up once; from then on
    // _runAway is set and the escape path is walked like any other.
    if (IPlayer* target = TargetNextbot()) {
        if (!_runAway) {
            _runAway = true;
            _changePoint = true;
            return true;
        }
        if (glm::distance(target->RootObject().Position(), GetTransform().Position()) >
            kSearchRadius) {
            _runAway = false;
            SetTarget(nullptr);
            _changePoint = true;
            return true;
        }
    }
    if (_jumpActive) {
        // Flying goes straight to the destination; a new one is chosen after landing.
        _changePoint = true;
        MoveToPoint(_aiPath.corners.back());
        // False keeps the wait on this corner alive during the flight. The first poll after
        // _jumpActive is cleared finds _changePoint set and gives up the old route.
        return false;
    }
    if (_changePoint) return true;
    return MoveToPoint(_aiPath.corners[corner]);
}

engine::Task Human::WanderTask() {
    _runAway = false;
    co_await engine::WaitUntil([] { return CurrentGameStatus() == Status::Game; });
    for (;;) {
        co_await engine::WaitWhile([this] { return IsDead(); });
        _changePoint = false;
        Vec3 destination;
        for (;;) {
            destination = ChooseDestination();
            const bool found = RecalculatePath(destination);
            const float height = GetTransform().Position().y;
            // A path is good if it starts within 1 unit of the human's height: at height 0, a
            // first corner at 3 belongs to another level and is rejected. Only levels with
            // experimental moves insist on this, trying one destination per frame; elsewhere the
            // first choice is taken as it is.
            const bool good =
                found && !_aiPath.corners.empty() && std::abs(_aiPath.corners[0].y - height) <= 1.f;
            if (!CurrentLevel() || !CurrentLevel()->ExperimentalHumanMoves()) break;
            co_await engine::NextFrame();
            if (good) break;
        }
        while (glm::distance(GetTransform().Position(), destination) > 1.f && !_changePoint &&
               !_aiPath.corners.empty()) {
            // Corner 0 is the path's start, so walking begins with corner 1. Setting _changePoint
            // leaves both inner loops, and the outer one then plans a new route.
            for (std::size_t i = 1; i < _aiPath.corners.size() && !_changePoint; ++i)
                co_await engine::WaitUntil([this, i] { return CornerCondition(i); });
            co_await engine::NextFrame();
        }
    }
}

// --- Enemies and shooting ------------------------------------------------------------

void Human::SearchEnemy() {
    IPlayer* nearest = nullptr;
    float best = 0.f;
    const Vec3 position = GetTransform().Position();
    for (engine::Collider* collider : Tovrin::Tools::PhysicsTools::CheckTrigger(
             position, kSearchRadius, engine::LayerBit(Layers::kNextbot), "Nextbot")) {
        IPlayer* player = IPlayer::FromObject(collider->GetGameObject());
        if (!player || player->IsDead()) continue;
        const float distance = glm::distance(player->RootObject().Position(), position);
        // The first living nextbot is taken and later ones must be strictly closer: distances of
        // 6, 4 and 5 leave the one at 4.
        if (nearest && distance >= best) continue;
        nearest = player;
        best = distance;
    }
    // Null when nobody is near, which also releases SpeedTask and ends a flight at the next choice
    // of destination.
    SetTarget(nearest);
}

engine::Task Human::EnemySearchTask() {
    for (;;) {
        SearchEnemy();
        co_await engine::WaitSeconds(0.5f);
    }
}

engine::Task Human::ShootingTask() {
    // Nothing happens until a first weapon is picked up. After that the loop waits for a target
    // while there are bullets, and with none left puts the weapon away and waits for another
    // pickup.
    co_await engine::WaitUntil([this] { return static_cast<bool>(_currentWeapon); });
    for (;;) {
        if (_currentWeapon && _currentWeapon->BulletsCount() > 0) {
            _shooting = false;
            co_await engine::WaitUntil(
                [this] { return TargetNextbot() && CurrentGameStatus() != Status::RoundEnd; });
        } else {
            HideWeapons();
            _shooting = false;
            co_await engine::WaitUntil([this] { return static_cast<bool>(_currentWeapon); });
            continue;
        }
        _shooting = true;
        _moveSpeed = Config().HumanDefaultSpeed();
        if (_myAnimator) _myAnimator->SetTrigger("Aim");
        // The body is turned here at each poll, because OnUpdate leaves the rotation alone while
        // _shooting is set. Losing the target or the weapon ends the wait as well, so both are
        // tested again below.
        co_await engine::WaitUntil([this] {
            IPlayer* target = TargetNextbot();
            if (!target || !_currentWeapon) return true;
            TurnTowards(target->RootObject().Position());
            return _currentWeapon->CanShoot(target->RootObject(), 1.f);
        });
        if (!TargetNextbot() || !_currentWeapon) continue;
        co_await engine::WaitSeconds(0.8f);
        if (_myAnimator) {
            _myAnimator->ResetTrigger("Aim");
            _myAnimator->SetTrigger("Fire");
        }
        co_await engine::WaitSeconds(0.3f);
        // The search or an empty hand may have changed things during the waits, so the target is
        // fetched anew and never carried across them. The shot comes 0.8 + 0.3 = 1.1 seconds after
        // the aim was right, at the target's position of that moment.
        IPlayer* target = TargetNextbot();
        if (!target || !_currentWeapon) continue;
        _currentWeapon->Fire(target->RootObject().Position(), 1.f);
        _moveSpeed = Config().HumanRunSpeed();
        _shooting = false;
        co_await engine::WaitSeconds(engine::Random::Range(_currentWeapon->ShootDelay().From,
                                                           _currentWeapon->ShootDelay().To));
        _shooting = false;
    }
}

engine::Task Human::SpeedTask() {
    for (;;) {
        // Random speeds are drawn only with no target, so fleeing and aiming start from the speeds
        // their own code sets.
        co_await engine::WaitUntil([this] { return !TargetNextbot(); });
        _moveSpeed = engine::Random::Range(Config().HumanDefaultSpeed(), Config().HumanRunSpeed());
        co_await engine::WaitSeconds(engine::Random::Range(3.f, 6.f));
    }
}

// --- Jetpack and hops ----------------------------------------------------------------

engine::Task Human::JetpackTask() {
    for (;;) {
        _jumpActive = false;
        // Rests here until loot supplies jump time. The loop then alternates pauses of 5 to 10
        // seconds with flights of 4 to 8, cut short when the time runs out, the human dies or the
        // round ends.
        co_await engine::WaitWhile([this] {
            return IsDead() || _jumpTime <= 0.f || CurrentGameStatus() == Status::RoundEnd;
        });
        co_await engine::WaitSeconds(engine::Random::Range(5.f, 10.f));
        const float length = engine::Random::Range(4.f, 8.f);
        if (_jetpackFlame) {
            _jetpackFlame->GetGameObject().SetActive(true);
            _jetpackFlame->Play();
        }
        if (_jetpackSound) _jetpackSound->Play();
        for (float flown = 0.f; flown < length && _jumpTime > 0.f && !IsDead() &&
                                CurrentGameStatus() != Status::RoundEnd;
             flown += Dt()) {
            _jumpActive = true;
            if (_myAnimator) _myAnimator->SetTrigger("JumpStart");
            _jumpTime -= Dt();
            if (_myController) _myController->Move(Vec3(0.f, 10.f * Dt(), 0.f));
            co_await engine::NextFrame();
        }
        if (_jetpackFlame) _jetpackFlame->Stop();
        if (_jetpackSound) _jetpackSound->Stop();
        // The jetpack stays on the back while time is left: 10 seconds of it and a flight of 6
        // leave 4 for the next one.
        if (_jumpTime <= 0.f && _jetpackObject) _jetpackObject->SetActive(false);
        // _jumpActive stays set during the fall, so the walking code keeps to its straight line
        // until the human has landed.
        co_await engine::WaitUntil([this] { return _myController && _myController->IsGrounded(); });
        if (_myAnimator) {
            _myAnimator->ResetTrigger("JumpStart");
            _myAnimator->SetTrigger("JumpEnd");
        }
        co_await engine::WaitSeconds(0.3f);
        _jumpActive = false;
    }
}

engine::Task Human::HopTask() {
    for (;;) {
        co_await engine::WaitSeconds(engine::Random::Range(2.f, 6.f));
        if (IsDead() || !_myController || !_myController->IsGrounded() || RoundEndWindowOpen())
            continue;
        const float length = engine::Random::Range(0.3f, 0.6f);
        for (float hopped = 0.f; hopped < length && !IsDead(); hopped += Dt()) {
            // Off the ground, OnUpdate pulls down at about 4.9 units per second under the default
            // gravity, so the net climb is about 10: a hop of 0.3 seconds rises some 3 units.
            _myController->Move(Vec3(0.f, 15.f * Dt(), 0.f));
            co_await engine::NextFrame();
        }
    }
}

// --- Each frame ----------------------------------------------------------------------

void Human::OnUpdate() {
    if (!_shooting) TurnTowards(_lookTarget);
    if (_myController && _myController->Enabled() && !_myController->IsGrounded()) {
        const auto* world = GetScene().GetSystem<engine::PhysicsWorld>();
        const float gravity = world ? world->Gravity().y : -9.81f;
        // Falling has a constant speed and does not accelerate: half of 9.81 is about 4.9 units
        // per second. It is skipped while the controller is off, as it is during a placement or
        // after death.
        _myController->Move(Vec3(0.f, 0.5f * gravity * Dt(), 0.f));
    }
    UpdateAnimator();
}

void Human::TurnTowards(Vec3 point) {
    Vec3 flat = point - GetTransform().Position();
    flat.y = 0.f;
    // A point straight above or below gives no heading, and normalising a zero vector would yield
    // invalid numbers.
    if (glm::length(flat) < 1e-4f) return;
    const engine::Quat look = engine::LookRotation(glm::normalize(flat));
    // Covers a share of the remaining turn each frame, a third of it at 60 frames per second. The
    // cap at 1 keeps frames longer than 0.05 seconds from turning past the target.
    GetTransform().SetRotation(
        glm::slerp(GetTransform().Rotation(), look, std::min(1.f, 20.f * Dt())));
}

void Human::UpdateAnimator() {
    _animatorTargetMoveSpeed = _jumpActive ? 0.f : _moveSpeed > 0.f ? 1.f : 0.f;
    const float target = CurrentGameStatus() == Status::RoundEnd ? 0.f : _animatorTargetMoveSpeed;
    // The blend changes by at most 1 per second, so going from standing to full movement takes a
    // second.
    _animatorCurrentMoveSpeed = engine::MoveTowards(_animatorCurrentMoveSpeed, target, Dt());
    if (_myAnimator) _myAnimator->SetFloat("MoveSpeed", _animatorCurrentMoveSpeed);
}

// --- Weapons -------------------------------------------------------------------------

void Human::PickUpLoot(Loot::Type type) {
    // The weapon already in hand only gains bullets, with no change of model or animation.
    if (_currentWeapon && type == _currentWeapon->WeaponType()) {
        _currentWeapon->AddBullets(Config().WeaponBulletsCount());
        return;
    }
    if (type == Loot::Type::Jump) {
        _jumpTime = Config().JumpTime();
        if (_jetpackObject) _jetpackObject->SetActive(true);
        return;
    }
    const int slot = static_cast<int>(type) - static_cast<int>(Loot::Type::Weapon_1);
    if (slot < 0 || slot >= static_cast<int>(_weapons.size())) return;
    if (_myAnimator) _myAnimator->SetInteger("WeaponType", slot);
    TweenWeaponLayer(1.f);
    // Must come before the new weapon is set: it clears _currentWeapon and deactivates the weapons
    // in every slot, the chosen one included.
    HideWeapons();
    _currentWeapon = _weapons[slot];
    if (!_currentWeapon) return;
    _currentWeapon->GetGameObject().SetActive(true);
    _currentWeapon->AddBullets(Config().WeaponBulletsCount());
}

void Human::HideWeapons() {
    for (const auto& weapon : _weapons) {
        if (!weapon) continue;
        weapon->Clear();
        weapon->GetGameObject().SetActive(false);
    }
    // ShootingTask waits on this reference, so clearing it holds the task until the next pickup.
    _currentWeapon = nullptr;
}

void Human::DisableWeaponAnimations() {
    if (_myAnimator) _myAnimator->SetInteger("WeaponType", -1);
    TweenWeaponLayer(0.f);
}

void Human::TweenWeaponLayer(float to) {
    // The weapon pose lives on layer 1, so an animator with a single layer has nothing to fade.
    if (!_myAnimator || _myAnimator->LayerCount() < 2) return;
    // The tween holds its own reference and tests it at each step, as the fade may still be
    // running when the animator is gone.
    engine::Ref<engine::Animator> animator = _myAnimator;
    GetScene().GetTweens().Float(&GetGameObject(), _myAnimator->GetLayerWeight(1), to, kLayerFade,
                                 [animator](float weight) {
                                     if (animator) animator->SetLayerWeight(1, weight);
                                 });
}

// --- Damage, death and rescue --------------------------------------------------------

bool Human::RoundClockRunning() const {
    const Level* level = CurrentLevel();
    return level && level->Phase() == RoundPhase::Clock;
}

void Human::GetDamage(float size, IPlayer* from) {
    // The test for death keeps a body from being killed and credited a second time.
    if (IsDead() || CurrentGameStatus() == Status::RoundEnd || !RoundClockRunning()) return;
    _health -= size;
    if (_health > 0.f) return;
    if (from) CreditKiller(*from);
    Death();
    // Comes after Death, which switches the ragdoll on; the impulse is meant for its parts.
    if (from) Push(*from);
}

void Human::CreditKiller(IPlayer& from) {
    const Level* level = CurrentLevel();
    // Compared by address, so only kills by the level's own user reach the saved scores; the quest
    // is reported only when that user plays something other than a human.
    if (level && &from == level->User()) {
        ++Saves::PlayerScore();
        if (from.PlayerType() == Configuration::PlayerType::Human) {
            Saves::PlayerHumanKills() += Configuration::Formulas::GetKillExperience();
        } else {
            if (Actions::Quests::OnTaskComplete)
                Actions::Quests::OnTaskComplete(QuestType::Kill,
                                                std::any(Configuration::PlayerType::Human));
            Saves::PlayerNextbotKills() += Configuration::Formulas::GetKillExperience();
        }
    }
    if (from.PlayerInfo()) ++from.PlayerInfo()->Score;
}

void Human::Push(IPlayer& from) {
    Vec3 away = GetTransform().Position() - from.RootObject().Position();
    // A killer standing on the very same spot gives no direction, and the body is then pushed
    // straight up.
    away = glm::length(away) > 1e-5f ? glm::normalize(away) : Vec3(0.f);
    if (!_ragdoll) return;
    // The upward share is fixed and only the sideways part follows the direction: for (0.6, 0,
    // 0.8) each part receives (45, 52.5, 60).
    for (engine::Rigidbody* part : _ragdoll->Parts())
        part->AddForce({75.f * away.x, 52.5f, 75.f * away.z}, engine::ForceMode::Impulse);
}

void Human::SetRagdoll(bool on) {
    // Animator and ragdoll take turns, since both would otherwise pose the same body.
    if (_myAnimator) _myAnimator->SetEnabled(!on);
    if (_ragdoll) _ragdoll->SetActive(on);
}

void Human::PlaySound(Sounds::SoundType type, float volume) {
    if (Sounds* sounds = Sounds::Instance(); sounds && _myAudioSource)
        sounds->PlaySound(type, volume, *_myAudioSource);
}

void Human::Death() {
    // Death can also be called directly with health left, so it is brought down to zero here; a
    // fatal hit's negative value is kept.
    _health = std::min(_health, 0.f);
    SetTarget(nullptr);
    _phase = "dead";
    if (_myController) _myController->SetEnabled(false);
    HideWeapons();
    if (_jetpackSound) _jetpackSound->Stop();  // the flight's task ends below, before its own stop
    if (_nicknameLabel) _nicknameLabel->GetGameObject().SetActive(false);
    if (_helpMessage) _helpMessage->SetActive(true);
    if (engine::GameObject* effect = engine::Resources::Instantiate(
            "Prefabs/Effects/NextbotDeathEffect", nullptr,
            GetTransform().Position() + Vec3(0.f, 1.f, 0.f), engine::Quat(1.f, 0.f, 0.f, 0.f)))
        engine::Destroy(effect, 3.f);
    PlaySound(Sounds::SoundType::HumanDead, 1.f);
    SetRagdoll(true);
    StopAllTasks();
    Level* level = CurrentLevel();
    if (level) level->ObjectsToDestroy.emplace_back(&GetGameObject());
    if (level) level->ReportDeath(*this);
    SetEnabled(false);
    // Armed last, when the body is already down, its tasks are stopped and the level knows of the
    // death.
    if (_rebornTrigger) _rebornTrigger->SetCanReborn(true);
}

void Human::Reborn() {
    if (_rebornTrigger) _rebornTrigger->SetCanReborn(false);
    // The ragdoll may have carried the body away from the root, so the hips are read before it is
    // switched off and the human gets up where it lies.
    const engine::Transform* hips = _ragdoll ? _ragdoll->Hips() : nullptr;
    const Vec3 lying = hips ? hips->Position() : GetTransform().Position();
    SetRagdoll(false);
    ForceMoveToPoint(lying);
    SetEnabled(true);
    // Repeating the start-up restores health and starts the tasks that Death had stopped.
    OnAwake();
    OnStart();
    if (Level* level = CurrentLevel()) level->ReportRescue(*this);
    Saves::Coins() += 5;
    PlaySound(Sounds::SoundType::CoinPickUp, 1.f);
}
