#include "game/match/StuckMonitor.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/nav/Navigation.h"
#include "game/match/Level.h"
#include "game/match/Nextbot.h"

using engine::Vec3;

namespace {

// Closer than this to the end of its path an agent is arriving, not stuck: nextbots
// closing on one target push each other apart a couple of metres short of it.
constexpr float kArrivalDistance = 3.f;

}  // namespace

void StuckMonitor::Awake() {
    agent_ = GetComponent<engine::NavMeshAgent>();
    nextbot_ = GetComponent<Nextbot>();
}

void StuckMonitor::OnEnable() {
    step_ = {};
    Rearm();
    StartTask(Watch(), "Watch");
}

bool StuckMonitor::HasDestination() const {
    return agent_ && agent_->HasPath() && agent_->RemainingDistanceAbove(kArrivalDistance);
}

float StuckMonitor::StuckSeconds() const {
    return HasDestination() ? engine::Time::Now() - since_ : 0.f;
}

void StuckMonitor::Rearm() {
    anchor_ = GetTransform().Position();
    since_ = engine::Time::Now();
}

void StuckMonitor::Update() {
    // Progress first: the way left along the path costs a walk of it.
    if (glm::distance(GetTransform().Position(), anchor_) >= kMinProgress || !HasDestination()) {
        Rearm();
        return;
    }
    longest_ = std::max(longest_, engine::Time::Now() - since_);  // StuckSeconds, known to count
}

engine::Task StuckMonitor::Watch() {
    for (;;) {
        co_await engine::WaitUntil([this] {
            return engine::Time::Now() - since_ >= kWindowSeconds &&
                   StuckSeconds() >= kWindowSeconds;
        });
        ++recoveries_;
        co_await Recover();
        step_ = {};
        Rearm();
    }
}

void StuckMonitor::Begin(std::string_view step) {
    step_ = step;
    const Vec3 p = GetTransform().Position();
    engine::Log::Info("stuck: ", GetGameObject().Name(), " at (", p.x, ", ", p.y, ", ", p.z,
                      ") for ", StuckSeconds(), " s: ", step);
}

// Each step gives the agent a moment to get going before the next, harder one.
engine::Task StuckMonitor::Recover() {
    Begin("hop");
    if (nextbot_) nextbot_->Jump();
    co_await engine::WaitSeconds(1.f);
    if (StuckSeconds() < kWindowSeconds) co_return;

    const Vec3 destination = agent_->Destination();
    const Vec3 here = GetTransform().Position();
    Vec3 away = here - destination;
    away.y = 0.f;
    away = glm::length(away) > 0.01f ? glm::normalize(away) : -GetTransform().Forward();
    Begin("back off");
    agent_->SetDestination(here + away * 3.f);
    co_await engine::WaitSeconds(1.f);
    step_ = {};
    agent_->SetDestination(destination);
    Rearm();
    co_await engine::WaitSeconds(1.5f);
    if (StuckSeconds() < 1.f) co_return;  // progress since the fresh path rearmed the watch

    Begin("warp");
    const Level* level = GetComponentInParent<Level>(true);
    const Vec3 point = level ? level->GetRandomMapPoint() : here;
    if (nextbot_)
        nextbot_->ForceMoveToPoint(point);
    else
        agent_->Warp(point);
}
