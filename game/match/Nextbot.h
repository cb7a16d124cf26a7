#pragma once
// A computer-driven hunter: a flat picture that faces the camera (an upright billboard),
// carried by a navigation agent, playing its own looping sound. It wanders, picks a human to
// hunt, chases it along computed paths, hops at targets above it and kills by touch. It
// cannot be hurt and picks nothing up. Its behaviour is timed tasks started by StartMoving().
#include <string_view>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/match/PlayerRef.h"
#include "game/match/PlayersCore.h"

class StuckMonitor;

namespace engine {
class Collider;
}

class Nextbot : public PlayersCore {
public:
    // Gives the roster skin and sound and places the nextbot; called right after creation.
    void Set(const Configuration::NextbotInfoPreset& info, engine::Vec3 spawnPoint, int id);
    // Scales the body and the speeds by draws from the power's ranges.
    void SetPower(const Configuration::NextbotPowerPreset& power);
    void SetNikname(const std::string& name, engine::Vec4 colour);
    void ForceMoveToPoint(engine::Vec3 position);
    // Takes the listener and starts the wander, hop check, fighting and speed tasks; called
    // on the first frame and by the level's respawn.
    void StartMoving();

    void GetDamage(float, IPlayer*) override {}
    void PickUpLoot(Loot::Type) override {}
    void Death() override;

    // A collider entered the touch trigger: a human (or the user's car) becomes the target.
    void OnTouchTriggerEnter(engine::Collider& other);
    // The picture rises and falls over one second, trying one touch at its middle.
    void Jump();
    // Touches the target if it stands within the touch sphere; true when it was touched.
    bool TryToTouchPlayer();

    // One target choice of the wander task: a living human at random, and the user playing a
    // human 31 times in 100 whatever was picked.
    void ChooseTarget();
    IPlayer* Target() const { return _targetPlayer.Get(); }
    void SetTarget(IPlayer* target) { _targetPlayer = target; }
    // What the behaviour is doing now: "waiting", "wandering", "chasing", "holding".
    std::string_view Phase() const { return _phase; }
    engine::NavPathStatus ChasePathStatus() const { return _pathStatus; }
    engine::NavMeshAgent* Agent() const { return _myAI.Get(); }
    engine::TextLabel* NicknameLabel() const { return _nicknameLabel.Get(); }
    bool Hopping() const { return _hopping; }
    // Scaled times at which this nextbot's touches killed.
    const std::vector<float>& KillTimes() const { return _killTimes; }

    int Id() const { return _id; }
    float SpeedMult() const { return _speedMult; }
    const std::string& SkinName() const { return _skinName; }

protected:
    // At creation: finds its sound, agent, picture and label; wandering speed, health 100.
    void OnAwake() override;
    // First frame: takes the level's nextbot agent type, starts moving, shows its name.
    void OnStart() override;
    // Each frame: pauses its loop beyond the listener's hearing, resumes it within.
    void OnUpdate() override;

private:
    engine::Task WanderTask();
    engine::Task ChaseTask();
    engine::Task HopCheckTask();
    engine::Task FightingTask();
    engine::Task SpeedVariationTask();
    // Steers towards the target; true when it computed a path (not holding still).
    bool ChaseStep();
    // Level of detail: the path to a near target is planned again every frame, to a far one
    // less often (see ChaseReplanSeconds); in between the agent follows its last path, and
    // one that has run out is planned again at once, so no nextbot waits on it.
    bool ChasePathDue(engine::Vec3 target) const;
    // Partial or invalid path just computed, or (experimental moves) 5 m above or below.
    bool LosesTarget(bool pathComputed) const;
    bool CanMove() const;
    bool Holds() const;
    // The stuck monitor is steering the agent away.
    bool BackingOff() const;
    void SetSpeed(float configuredSpeed);
    void CullSound();
    void Touch(IPlayer& victim);
    // The user's participant, whichever side it plays.
    IPlayer* User() const;

    engine::Ref<engine::GameObject> _previewRoot;
    engine::Ref<engine::SpriteRenderer> _preview;
    engine::Ref<engine::TextLabel> _nicknameLabel;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::NavMeshAgent> _myAI;
    engine::Ref<engine::AudioListener> _audioListener;
    mutable engine::Ref<StuckMonitor> _stuckMonitor;  // found on first asking, asked every frame
    PlayerRef _targetPlayer;
    int _id = 0;
    float _speedMult = 1.f;
    std::string _skinName;
    std::string_view _phase = "waiting";
    engine::NavPathStatus _pathStatus = engine::NavPathStatus::Invalid;
    float _chasePlannedAt = -1e9f;
    bool _hopping = false;
    bool _hopTouched = false;
    std::vector<float> _killTimes;
};
