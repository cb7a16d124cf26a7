#pragma once
// A computer-driven hunter: a flat picture that faces the camera, carried by a navigation
// agent, playing its own looping sound. It cannot be hurt and picks nothing up.
#include "engine/audio/AudioSource.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextLabel.h"
#include "game/match/PlayersCore.h"

class Nextbot : public PlayersCore {
public:
    // Gives the roster skin and sound and places the nextbot; called right after creation.
    void Set(const Configuration::NextbotInfoPreset& info, engine::Vec3 spawnPoint, int id);
    // Scales the body and the speeds by draws from the power's ranges.
    void SetPower(const Configuration::NextbotPowerPreset& power);
    void SetNikname(const std::string& name, engine::Vec4 colour);
    void ForceMoveToPoint(engine::Vec3 position);
    void StartMoving();

    void GetDamage(float, IPlayer*) override {}
    void PickUpLoot(Loot::Type) override {}
    void Death() override;

    int Id() const { return _id; }
    float SpeedMult() const { return _speedMult; }
    const std::string& SkinName() const { return _skinName; }

protected:
    void OnAwake() override;
    void OnStart() override;

private:
    engine::Ref<engine::GameObject> _previewRoot;
    engine::Ref<engine::SpriteRenderer> _preview;
    engine::Ref<engine::TextLabel> _nicknameLabel;
    engine::Ref<engine::AudioSource> _audioSource;
    engine::Ref<engine::NavMeshAgent> _myAI;
    int _id = 0;
    float _speedMult = 1.f;
    std::string _skinName;
};
