#pragma once
// The participant the user controls, on either side; one per match, reached as
// Player::Instance(). A human moves in first person with the weapon character, flies a
// jetpack on its fuel (JumpTime) and falls as a ragdoll followed by the camera; a nextbot is
// seen in third person as its picture, runs on a run energy that drains at full stick, kills
// humans by touch and is pushed back when hit. After each (re)spawn it cannot be hurt until
// the countdown and PlayerNonDamageTime are over. The player never calls windows: the game
// window reads its state (fuel, run energy, HUD shown, weapon) each frame.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "game/data/Saves.h"
#include "game/match/IPlayer.h"

class Character;
class RagdollCamera;

class Player : public engine::Singleton<Player>, public IPlayer {
public:
    enum class AttackStatus : int { Start = 0, Doing = 1, Ended = 2 };

    // Parts of the template, found under the object at creation.
    Configuration::PlayerType _myType = Configuration::PlayerType::Human;
    std::vector<engine::Ref<engine::Animator>> _bodyAnimator;
    engine::Ref<engine::Camera> _mainCamera;
    std::vector<engine::Ref<engine::GameObject>> _handsView;
    engine::Ref<engine::GameObject> _bodyView;
    engine::Ref<engine::GameObject> _thirdPersonViewRoot;
    engine::Ref<engine::SpriteRenderer> _thirdPersonViewIcon;
    engine::Ref<engine::Animator> _thirdPersonBody;
    engine::Ref<engine::AudioSource> _jumpMusic;
    engine::Ref<engine::GameObject> _jumpObject;  // the jetpack
    std::vector<engine::Ref<engine::ParticleSystem>> _jumpEffect;

    Saves::UserDataPreset UserData;
    bool InfinitySpeed = false;
    Character* CharacterCore = nullptr;
    float JumpTime = 0.f;

    engine::Transform& RootObject() override { return GetTransform(); }
    engine::Camera* MainCamera() const { return _mainCamera.Get(); }
    int WeaponId() const;
    // The picture the user's nextbot wears ("" before one is put on, and for a human).
    const std::string& WornSkin() const { return _wornSkin; }

    void GetDamage(float size, IPlayer* from) override;
    void PickUpLoot(Loot::Type type) override;
    void Death() override;

    void Jump(bool active);
    void ShortJump();
    void Attack(AttackStatus status);
    void DoAim();
    void DisableAim();
    void SwitchCameraView();
    void ShowBodyView(bool active);
    void ForceSetSkin(int skinId);
    void AddMagazine() { PickUpLoot(_lastLootType); }
    void CancelAllBonuses();
    void Respawn();
    // Called as damage arrives, before it is taken (the window gets the rider off the board).
    std::function<void()> OnHurt;
    void GetInCar() { GetGameObject().SetActive(false); }
    void GetOutCar() { GetGameObject().SetActive(true); }
    // Every interface element of the weapon kit fetches the character and its weapon again.
    void ForceUpdateComponents();

    // What the game window shows.
    bool JetpackFlying() const { return _jumpActive; }
    float RunEnergy() const { return _runEnergy; }
    bool CanGetDamage() const { return _canGetDamage; }
    // The invulnerability after a (re)spawn is over.
    void EndInvulnerability() { _canGetDamage = true; }
    bool ThirdPersonView() const { return _thirdPersonView; }
    // False from the start of the death sequence until the next respawn.
    bool HudWanted() const { return _hudWanted; }
    // Counts weapon switches, so the window redraws the weapon panel when it changes.
    int WeaponChanges() const { return _weaponChanges; }
    void WeaponChanged() { ++_weaponChanges; }
    Loot::Type LastLootType() const { return _lastLootType; }

    // Collider entered: the player's own capsule or its touch trigger.
    void OnTriggerEnter(engine::Collider& other) override;

protected:
    void Awake() override;
    // The kit's game mode learns that this character is the player's.
    void OnEnable() override;
    void Start() override;
    void Update() override;

private:
    void FindParts();
    void ApplyCameraView();
    void StopFlight();
    void SetRagdoll(bool on);
    void PushRagdoll(engine::Vec3 from);
    void PickUpWeapon(Loot::Type type, int id);
    void SetNextbotPicture(int skinNumber, bool useDefault);
    void ChooseNextbotPicture();
    void ShowHands(bool shown);
    engine::Task PushBack(engine::Vec3 from);
    engine::Task DeathTask();
    engine::Task StartWeapon();
    void RegisterCharacter();

    engine::Ref<engine::Animator> _cameraAnimator;
    bool _jumpActive = false;
    float _runEnergy = 1.f;
    bool _canGetDamage = false;
    bool _selectedWeaponUsed = false;
    bool _thirdPersonView = false;
    Loot::Type _lastLootType = Loot::Type::None;
    float _lastMoveMagnitude = -1.f;
    std::map<engine::Rigidbody*, engine::Collider*> _bodyParts;
    bool _hudWanted = true;
    int _weaponChanges = 0;
    std::string _wornSkin;
};
