/*
 * Runs a bot that roams the navigation mesh, picks a living human and chases it until it is
 * caught, dead or out of reach. Four tasks started by StartMoving share the current target:
 * wandering chooses one and awaits the chase, while the others touch it at close range, hop
 * towards it when it stands higher, and vary the speed when there is none. Trigger contacts can
 * set the target from outside the tasks, which pick it up on their next check. Countdown and round
 * end hold the agent in place without ending the tasks.
 */
#include "game/match/Nextbot.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/Collider.h"
#include "engine/physics/LayerMask.h"
#include "engine/resources/Resources.h"
#include "game/match/GameStatus.h"
#include "game/match/Human.h"
#include "game/match/Level.h"
#include "game/match/StuckMonitor.h"
#include "game/tools/Assets.h"
#include "game/tools/NavMeshTools.h"
#include "game/tools/SoundEffects.h"

using engine::Vec3;
using Status = StatusOfGame;

namespace {

engine::AudioListener* CurrentListener(const engine::Scene& scene) {
    const auto* audio = scene.GetSystem<engine::AudioSystem>();
    return audio ? audio->Listener() : nullptr;
}

// Null also when the user plays a nextbot, so ChooseTarget does not hunt a user of its own side.
IPlayer* HumanUser(const Level* level) {
    IPlayer* user = level ? level->User() : nullptr;
    return user && user->PlayerType() == Configuration::PlayerType::Human ? user : nullptr;
}

}  // namespace

void Nextbot::OnAwake() {
    _audioSource = GetComponentInChildren<engine::AudioSource>(true);
    _myAI = GetComponent<engine::NavMeshAgent>();
    _stuckMonitor = GetComponent<StuckMonitor>();  // none yet while the template is built
    _preview = GetComponentInChildren<engine::SpriteRenderer>(true);
    _nicknameLabel = GetComponentInChildren<engine::TextLabel>(true);
    // A far face grows on screen: its name rises with it rather than be covered.
    if (_nicknameLabel && _preview) _nicknameLabel->StandAbove(_preview.Get());
    _previewRoot = _preview ? &_preview->GetGameObject() : nullptr;
    if (Configuration::Data()) SetSpeed(Configuration::Data()->NextbotDefaultSpeed());
    _health = 100.f;
    _playerType = Configuration::PlayerType::Nextbot;
}

void Nextbot::OnStart() {
    if (Level* level = CurrentLevel(); level && _myAI)
        _myAI->SetAgentTypeID(level->NextbotsAgentType());
    StartMoving();
    if (_playerInfo) SetNikname(_playerInfo->Name, _playerInfo->Color);
}

// The picture turns to the camera by itself: its renderer billboards it upright.
void Nextbot::OnUpdate() {
    if (_myAI) _myAI->SetHeld(Holds());
    CullSound();
}

void Nextbot::Set(const Configuration::NextbotInfoPreset& info, Vec3 spawnPoint, int id) {
    // A missing audio source is taken to mean that OnAwake has not run; the lines below need the
    // components it finds.
    if (!_audioSource) OnAwake();
    _id = id;
    _skinName = info.Name;
    if (_preview) _preview->SetTexture(Assets::Picture(info.Preview));
    if (_audioSource) {
        _audioSource->SetClip(Assets::Sound(info.Sound));
        _audioSource->SetLoop(true);
        _audioSource->Play();
    }
    ForceMoveToPoint(spawnPoint);
}

void Nextbot::SetPower(const Configuration::NextbotPowerPreset& power) {
    if (GetGameObject().ChildCount() > 0) {
        engine::Transform& body = GetGameObject().Child(0)->GetTransform();
        // Multiplies the scale the body already has, so a second call would add to the first.
        body.SetLocalScale(body.LocalScale() *
                           engine::Random::Range(power.Scale.From, power.Scale.To));
    }
    // Takes effect at the next SetSpeed call; the agent's present speed is not touched here.
    _speedMult = engine::Random::Range(power.Speed.From, power.Speed.To);
}

void Nextbot::SetNikname(const std::string& name, engine::Vec4 colour) {
    if (!_nicknameLabel) return;
    _nicknameLabel->SetText(name);
    _nicknameLabel->SetColour(colour);
}

void Nextbot::ForceMoveToPoint(Vec3 position) {
    // Agent and transform are moved together, so that path finding starts from where the bot is
    // seen.
    if (_myAI) _myAI->Warp(position);
    GetTransform().SetPosition(position);
}

void Nextbot::SetSpeed(float configuredSpeed) {
    // Callers pass the configured speed without the multiplier: 10 with a multiplier of 1.2 gives
    // the agent 12.
    if (_myAI) _myAI->SetSpeed(_speedMult * configuredSpeed);
}

void Nextbot::StartMoving() {
    _audioListener = CurrentListener(GetScene());
    // Tasks from an earlier start are stopped first; otherwise two wander tasks would steer the
    // same agent.
    StopAllTasks();
    _hopping = false;
    StartTask(WanderTask(), "Wander");
    StartTask(HopCheckTask(), "HopCheck");
    StartTask(FightingTask(), "Fighting");
    StartTask(SpeedVariationTask(), "SpeedVariation");
}

bool Nextbot::CanMove() const {
    const Level* level = CurrentLevel();
    // Without a level there is no countdown to wait for, so the bot may move.
    return !level || level->Phase() != RoundPhase::Countdown;
}

bool Nextbot::Holds() const {
    return CurrentGameStatus() == Status::RoundEnd || !CanMove();
}

bool Nextbot::BackingOff() const {
    // Looked up again until found, because OnAwake may have run before the monitor was added.
    if (!_stuckMonitor) _stuckMonitor = GetComponent<StuckMonitor>();
    return _stuckMonitor && _stuckMonitor->BackingOff();
}

void Nextbot::ChooseTarget() {
    const Level* level = CurrentLevel();
    IPlayer* user = HumanUser(level);
    std::vector<IPlayer*> candidates;
    if (level)
        for (const auto& human : level->Humans)
            if (human && !human->IsDead()) candidates.push_back(human.Get());
    if (user && !user->IsDead()) candidates.push_back(user);
    // With no one alive to hunt, the target stays as it was and the wander task simply walks on.
    if (!candidates.empty())
        SetTarget(candidates[static_cast<std::size_t>(
            engine::Random::Range(0, static_cast<int>(candidates.size())))]);
    // The user is hunted more than its share, even with others closer. A dead user is not.
    if (user && engine::Random::Range(0, 100) <= 30 && !user->IsDead()) SetTarget(user);
}

engine::Task Nextbot::WanderTask() {
    _phase = "waiting";
    co_await engine::WaitUntil([] { return CurrentGameStatus() == Status::Game; });
    co_await engine::WaitSeconds(5.5f);
    const Level* level = CurrentLevel();
    const float arrival = level && level->ExperimentalHumanMoves() ? 2.5f : 1.f;
    for (;;) {
        co_await engine::WaitWhile([this] { return IsDead(); });
        const Vec3 point =
            Tovrin::Tools::NavMeshTools::RandomPoint(GetTransform().Position(), 30.f, "Loot");
        SetSpeed(Configuration::Data()->NextbotDefaultSpeed());
        if (!Target()) ChooseTarget();
        // A target can also appear during the walk, from OnTouchTriggerEnter; the loop then ends
        // at its next check, at most about 0.3 s later, and the chase begins.
        while (!Target() && glm::distance(GetTransform().Position(), point) > arrival) {
            const bool holds = Holds();
            _phase = holds ? "holding" : "wandering";
            if (_myAI && !holds && !BackingOff()) {
                _myAI->SetDestination(point);
                // A point this agent's mesh cannot reach is given up for another.
                if (_myAI->PathStatus() != engine::NavPathStatus::Complete) break;
            }
            co_await engine::WaitSeconds(0.3f);
        }
        // Wandering is suspended for the whole chase, so the two never steer the agent at once.
        // When the chase returns, the target is null and a new point is drawn.
        if (Target()) co_await ChaseTask();
    }
}

namespace {
// Seconds between chase paths by distance to the target: every frame within 15 m, then
// 1/60 s more per metre, at most half a second (from 45 m on).
float ChaseReplanSeconds(float distance) {
    // At 30 m this gives (30 - 15) / 60 = 0.25 s between paths.
    return std::clamp((distance - 15.f) / 60.f, 0.f, 0.5f);
}
}  // namespace

bool Nextbot::ChasePathDue(Vec3 target) const {
    // An agent with no path has nothing to follow, so it does not wait out the interval. ChaseStep
    // has already checked that the agent exists.
    if (!_myAI->HasPath()) return true;
    const float distance = glm::distance(GetTransform().Position(), target);
    return engine::Time::Now() - _chasePlannedAt >= ChaseReplanSeconds(distance);
}

// Returns true only when a path was calculated in this call. LosesTarget relies on this: a held,
// backing-off or not yet due step must not be judged by an old path status.
bool Nextbot::ChaseStep() {
    const auto* navigation = GetScene().GetSystem<engine::Navigation>();
    if (!_myAI || !navigation || BackingOff() || Holds()) return false;
    const int agentType = _myAI->AgentTypeID();
    Vec3 point = Target()->RootObject().Position();
    if (!ChasePathDue(point)) return false;
    _chasePlannedAt = engine::Time::Now();
    // A target practically on this agent's mesh is used as it is; one in the air or off the mesh
    // is replaced by a nearby point. If nothing lies within 10 m, the raw position goes to the
    // path search and its status decides.
    if (!navigation->SamplePosition(point, 0.01f, engine::kAllAreas, agentType)) {
        // The nearest point within 10 m, looked for within 2 m first: the same point when one
        // is that close, for a far smaller search.
        auto hit = navigation->SamplePosition(point, 2.f, engine::kAllAreas, agentType);
        if (!hit) hit = navigation->SamplePosition(point, 10.f, engine::kAllAreas, agentType);
        if (hit) point = hit->position;
    }
    const engine::NavPath path =
        navigation->CalculatePath(GetTransform().Position(), point, engine::kAllAreas, agentType);
    _pathStatus = path.status;
    // An invalid path is not handed over, but its status is kept, so LosesTarget still drops the
    // target. A partial path is set and drops it too.
    if (path.status != engine::NavPathStatus::Invalid) _myAI->SetPath(path);
    return true;
}

bool Nextbot::LosesTarget(bool pathComputed) const {
    if (pathComputed && _pathStatus != engine::NavPathStatus::Complete) return true;
    const Level* level = CurrentLevel();
    const float height = Target()->RootObject().Position().y - GetTransform().Position().y;
    // This rule holds even with a complete path: under experimental moves, a target 6 m above or
    // below is given up.
    return level && level->ExperimentalHumanMoves() && std::abs(height) > 5.f;
}

engine::Task Nextbot::ChaseTask() {
    SetSpeed(Configuration::Data()->NextbotFollowSpeed());
    _chasePlannedAt = -1e9f;  // a new chase plans its first path at once
    for (;;) {
        // Checked at the top of each pass, before ChaseStep and its use of the target. Clearing it
        // here lets the wander task choose afresh.
        if (!Target() || Target()->IsDead() || IsDead()) {
            SetTarget(nullptr);
            co_return;
        }
        _phase = Holds() ? "holding" : "chasing";
        const bool pathComputed = ChaseStep();
        co_await engine::NextFrame();
        // The target is checked again because it may have been cleared during the awaited frame,
        // as Death does.
        if (Target() && LosesTarget(pathComputed)) {
            SetTarget(nullptr);
            co_return;
        }
    }
}

engine::Task Nextbot::SpeedVariationTask() {
    for (;;) {
        // Speed is varied only while there is no target, leaving the follow speed set by ChaseTask
        // alone.
        co_await engine::WaitUntil([this] { return !Target(); });
        const Configuration* config = Configuration::Data();
        SetSpeed(engine::Random::Range(config->NextbotDefaultSpeed(),
                                       config->NextbotFollowSpeed() + 2.5f));
        co_await engine::WaitSeconds(engine::Random::Range(2.f, 5.f));
    }
}

engine::Task Nextbot::FightingTask() {
    for (;;) {
        // Measured between root positions, height included, so a target right overhead does not
        // count until it is within 1 m.
        co_await engine::WaitUntil([this] {
            return Target() && glm::distance(Target()->RootObject().Position(),
                                             GetTransform().Position()) < 1.f;
        });
        TryToTouchPlayer();
    }
}

engine::Task Nextbot::HopCheckTask() {
    for (;;) {
        co_await engine::WaitUntil([this] { return Target() && !Target()->IsDead() && !IsDead(); });
        if (CurrentGameStatus() != Status::RoundEnd && Target()) {
            const Vec3 to = Target()->RootObject().Position() - GetTransform().Position();
            // The target must be over 1 m higher and under 5 m away in a straight line: 2 m up and
            // 4 m along is about 4.5 m and causes a hop, 2 m up and 5 m along is about 5.4 m and
            // does not.
            if (to.y > 1.f && glm::length(to) < 5.f) Jump();
        }
        co_await engine::WaitSeconds(engine::Random::Range(2.f, 4.f));
    }
}

// Moves only the picture; the agent keeps following its path underneath. `_hopping` refuses a
// second hop, which would take the raised height as its base.
void Nextbot::Jump() {
    if (_hopping || !_previewRoot) return;
    _hopping = true;
    _hopTouched = false;
    const float height = _previewRoot->GetTransform().LocalPosition().y;
    engine::GameObject* holder = _previewRoot.Get();
    GetScene()
        .GetTweens()
        .Float(holder, 0.f, 1.f, 1.f,
               [this, holder, height](float v) {
                   // One touch per hop, on the first step at or past the top, since later steps
                   // pass this test too.
                   if (!_hopTouched && v >= 0.5f) {
                       _hopTouched = true;
                       TryToTouchPlayer();
                   }
                   Vec3 p = holder->GetTransform().LocalPosition();
                   // A triangle over the eased value: 0 at either end, 0.775 at a quarter, and 3.1
                   // × 0.5 = 1.55 at the top.
                   p.y = height + 3.1f * (0.5f - std::abs(v - 0.5f));
                   holder->GetTransform().SetLocalPosition(p);
               })
        .SetEase(engine::Ease::InOutSine)  // symmetric: the top of the hop is half its time
        .OnComplete([this, holder] {
            holder->GetTransform().SetLocalPosition({0.f, 1.31f, 0.f});
            _hopping = false;
        });
}

void Nextbot::Touch(IPlayer& victim) {
    const bool wasAlive = !victim.IsDead();
    victim.GetDamage(100.f, this);
    // A catch counts only when this hit turned a living victim dead: hitting a dead one, or one
    // that survives the damage, records no kill time.
    if (!wasAlive || !victim.IsDead()) return;
    _killTimes.push_back(engine::Time::Now());
    const auto& info = victim.PlayerInfo();
    engine::Log::Info("nextbot ", _playerInfo ? _playerInfo->Name : "", " caught ",
                      info ? info->Name : "someone");
}

bool Nextbot::TryToTouchPlayer() {
    const Vec3 centre = GetTransform().Position() + Vec3(0.f, 1.f, 0.f);
    for (engine::Collider* collider :
         Tovrin::Tools::PhysicsTools::CheckTrigger(centre, 1.f, engine::kAllLayers, "")) {
        engine::GameObject& object = collider->GetGameObject();
        if (object.CompareTag("Player") || object.CompareTag("Human")) {
            IPlayer* player = IPlayer::FromObject(object);
            // Others standing in the way are passed over; only the current target is touched.
            if (!player || player != Target()) continue;
            Touch(*player);
            return true;
        }
        if (object.CompareTag("Car")) {
            // Contact with a car is passed on to the user, whoever the target is.
            if (IPlayer* user = User()) Touch(*user);
            return true;
        }
    }
    return false;
}

void Nextbot::OnTouchTriggerEnter(engine::Collider& other) {
    engine::GameObject& object = other.GetGameObject();
    if (object.CompareTag("Car")) {
        if (IPlayer* user = User(); user && !user->IsDead()) SetTarget(user);
        return;
    }
    if (!object.CompareTag("Player") && !object.CompareTag("Human")) return;
    // Only humans are hunted: the user playing a nextbot (tagged "Player" too) is of its side.
    IPlayer* player = IPlayer::FromObject(object);
    // Replaces the present target, so a human who walks into the bot in mid-chase draws the chase
    // to itself.
    if (player && !player->IsDead() && player->PlayerType() == Configuration::PlayerType::Human)
        SetTarget(player);
}

void Nextbot::CullSound() {
    if (!_audioListener)
        _audioListener = CurrentListener(GetScene());  // the user's camera may come later
    if (!_audioListener || !_audioSource) return;
    const float distance =
        glm::distance(GetTransform().Position(), _audioListener->GetTransform().Position());
    const bool audible = distance <= _audioSource->MaxDistance();
    // Only a paused source is resumed, so a source that was stopped stays silent. Acting on
    // changes alone avoids a call each frame.
    if (audible && _audioSource->IsPaused())
        _audioSource->UnPause();
    else if (!audible && _audioSource->IsPlaying())
        _audioSource->Pause();
}

void Nextbot::Death() {
    SetTarget(nullptr);
    if (_previewRoot) {
        // The effect is a separate object with its own three seconds of life, so it can outlast
        // the bot's deactivation below.
        engine::GameObject* effect = engine::Resources::Instantiate(
            "Prefabs/Effects/NextbotDeathEffect", nullptr, _previewRoot->GetTransform().Position(),
            engine::Quat(1.f, 0.f, 0.f, 0.f));
        if (effect) {
            SoundEffects::AddSource(*effect, "NextbotDeath", 4.f, 60.f)->Play();
            engine::Destroy(effect, 3.f);
        }
    }
    GetGameObject().SetActive(false);
    // Reported last, when the target is cleared and the object is already inactive.
    if (Level* level = CurrentLevel()) level->ReportDeath(*this);
}

IPlayer* Nextbot::User() const {
    const Level* level = CurrentLevel();
    return level ? level->User() : nullptr;
}
