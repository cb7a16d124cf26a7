#pragma once
// Watches a nextbot's navigation agent: one that has somewhere to go but has moved less
// than 0.5 m in 3 s is recovered in steps — a hop, then a back-off and a fresh path, and
// last a warp to a random map point. Each step is logged. Progress is tracked each frame;
// the recovery runs as a timed task on this component.
#include <string_view>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshAgent.h"

class Nextbot;

class StuckMonitor : public engine::Component {
public:
    static constexpr float kWindowSeconds = 3.f;
    static constexpr float kMinProgress = 0.5f;

    // Seconds the agent has had a destination without making 0.5 m of progress.
    float StuckSeconds() const;
    // The longest such stretch since the monitor came to life.
    float LongestStuckSeconds() const { return longest_; }
    // Recoveries begun since the monitor came to life.
    int Recoveries() const { return recoveries_; }
    bool Recovering() const { return !step_.empty(); }
    // The recovery step under way ("hop", "back off", "warp"), empty when none.
    std::string_view Step() const { return step_; }
    // While backing off, the nextbot leaves the agent's destination alone.
    bool BackingOff() const { return step_ == "back off"; }

protected:
    // Finds the agent and the nextbot on its object.
    void Awake() override;
    // Starts the watch; progress is measured afresh from where the agent stands.
    void OnEnable() override;
    // Measures progress: 0.5 m from the last anchor, or nowhere to go, resets the stretch.
    void Update() override;

private:
    engine::Task Watch();
    engine::Task Recover();
    bool HasDestination() const;
    void Rearm();
    void Begin(std::string_view step);

    engine::Ref<engine::NavMeshAgent> agent_;
    engine::Ref<Nextbot> nextbot_;
    engine::Vec3 anchor_{0.f};
    float since_ = 0.f;
    float longest_ = 0.f;
    int recoveries_ = 0;
    std::string_view step_;
};
