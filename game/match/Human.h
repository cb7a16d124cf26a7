#pragma once
// A computer-driven human: walks navigation paths it computes on its character controller,
// wanders between random map points and flees nextbots within 8 units, shoots at them with a
// picked-up weapon, hops, flies while it has jetpack time, and dies as a ragdoll with a help
// sign that the user playing a human can rescue. Its nickname label turns to the camera itself.
#include <array>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavPath.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Ragdoll.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextLabel.h"
#include "game/match/PlayerRef.h"
#include "game/match/PlayersCore.h"
#include "game/tools/Sounds.h"

class SimpleWeapon;
class HumanRebornTrigger;

class Human : public PlayersCore {
public:
    static constexpr float kSearchRadius = 8.f;
    static constexpr float kForgetRadius = 13.f;

    void ForceMoveToPoint(engine::Vec3 position);
    void SetNikname(const std::string& name, engine::Vec4 colour);
    // Controller on, ragdoll off, weapon lowered; starts the enemy search, shooting,
    // wandering, speed variation and jetpack flight tasks. Also the level's respawn.
    void StartMoving();

    // Ignored while dead, at the round's end or while the round clock stands. A killing hit
    // credits `from` and pushes the body away from it.
    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(Loot::Type type) override;
    void Death() override;
    // Back from the ground with full health; called by the rescue trigger.
    void Reborn();
    void TryToShowOutline(Configuration::PlayerType) {}

    // What the tester's dump shows.
    IPlayer* TargetNextbot() const { return _targetNextbot.Get(); }
    const engine::NavPath& Path() const { return _aiPath; }
    SimpleWeapon* CurrentWeapon() const { return _currentWeapon.Get(); }
    float JumpTime() const { return _jumpTime; }
    bool JumpActive() const { return _jumpActive; }
    bool Shooting() const { return _shooting; }
    bool RunAway() const { return _runAway; }
    float MoveSpeed() const { return _moveSpeed; }
    const char* Phase() const { return _phase; }
    engine::Ragdoll* BodyRagdoll() const { return _ragdoll.Get(); }
    HumanRebornTrigger* RebornTrigger() const { return _rebornTrigger.Get(); }
    engine::GameObject* HelpMessage() const { return _helpMessage.Get(); }
    engine::TextLabel* NicknameLabel() const { return _nicknameLabel.Get(); }

protected:
    void OnAwake() override;
    void OnStart() override;
    void OnUpdate() override;

private:
    bool MoveToPoint(engine::Vec3 target);
    bool RecalculatePath(engine::Vec3 point);
    engine::Vec3 ChooseDestination();
    bool CornerCondition(std::size_t corner);
    void SearchEnemy();
    void SetTarget(IPlayer* target) { _targetNextbot = target; }
    // Humans are hurt only while the round clock runs.
    bool RoundClockRunning() const;
    void TurnTowards(engine::Vec3 point);
    void UpdateAnimator();
    void SetRagdoll(bool on);
    void HideWeapons();
    void DisableWeaponAnimations();
    void TweenWeaponLayer(float to);
    void Push(IPlayer& from);
    void CreditKiller(IPlayer& from);
    void PlaySound(Sounds::SoundType type, float volume);

    engine::Task EnemySearchTask();
    engine::Task ShootingTask();
    engine::Task WanderTask();
    engine::Task SpeedTask();
    engine::Task JetpackTask();
    engine::Task HopTask();

    engine::Ref<engine::GameObject> _jetpackObject;
    engine::Ref<engine::TextLabel> _nicknameLabel;
    engine::Ref<engine::GameObject> _helpMessage;
    engine::NavPath _aiPath;
    PlayerRef _targetNextbot;
    engine::Ref<engine::CharacterController> _myController;
    float _moveSpeed = 0.f;
    engine::Vec3 _lookTarget{0.f};
    float _jumpTime = 0.f;
    bool _jumpActive = false;
    engine::Ref<engine::ParticleSystem> _jetpackFlame;
    engine::Ref<engine::Animator> _myAnimator;
    float _animatorTargetMoveSpeed = 0.f;
    float _animatorCurrentMoveSpeed = 0.f;
    std::array<engine::Ref<SimpleWeapon>, 4> _weapons;
    engine::Ref<SimpleWeapon> _currentWeapon;
    bool _shooting = false;
    engine::Ref<engine::Ragdoll> _ragdoll;
    engine::Ref<engine::AudioSource> _myAudioSource;
    // The jetpack's loop, heard while its flames burn.
    engine::Ref<engine::AudioSource> _jetpackSound;
    engine::Ref<HumanRebornTrigger> _rebornTrigger;
    // Shared by the wander task and its corner condition.
    bool _runAway = false;
    bool _changePoint = false;
    const char* _phase = "idle";
};
