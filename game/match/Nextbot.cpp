#include "game/match/Nextbot.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/resources/Resources.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/tools/Assets.h"

void Nextbot::OnAwake() {
    _audioSource = GetComponentInChildren<engine::AudioSource>(true);
    _myAI = GetComponent<engine::NavMeshAgent>();
    _preview = GetComponentInChildren<engine::SpriteRenderer>(true);
    _nicknameLabel = GetComponentInChildren<engine::TextLabel>(true);
    _previewRoot = _preview ? &_preview->GetGameObject() : nullptr;
    if (_myAI && Configuration::Data()) _myAI->SetSpeed(_speedMult * Configuration::Data()->NextbotDefaultSpeed());
    _health = 100.f;
    _playerType = Configuration::PlayerType::Nextbot;
}

void Nextbot::OnStart() {
    if (Map* map = Map::Instance(); map && map->CurrentLevel && _myAI)
        _myAI->SetAgentTypeID(map->CurrentLevel->NextbotsAgentType());
    StartMoving();
    if (_playerInfo) SetNikname(_playerInfo->Name, _playerInfo->Color);
}

void Nextbot::Set(const Configuration::NextbotInfoPreset& info, engine::Vec3 spawnPoint, int id) {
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
        body.SetLocalScale(body.LocalScale() * engine::Random::Range(power.Scale.From, power.Scale.To));
    }
    _speedMult = engine::Random::Range(power.Speed.From, power.Speed.To);
}

void Nextbot::SetNikname(const std::string& name, engine::Vec4 colour) {
    if (!_nicknameLabel) return;
    _nicknameLabel->SetText(name);
    _nicknameLabel->SetColour(colour);
}

void Nextbot::ForceMoveToPoint(engine::Vec3 position) {
    if (_myAI) _myAI->Warp(position);
    GetTransform().SetPosition(position);
}

void Nextbot::StartMoving() {}

void Nextbot::Death() {
    if (_previewRoot) {
        engine::GameObject* effect = engine::Resources::Instantiate(
            "Prefabs/Effects/NextbotDeathEffect", nullptr, _previewRoot->GetTransform().Position(),
            engine::Quat(1.f, 0.f, 0.f, 0.f));
        if (effect) engine::Destroy(effect, 3.f);
    }
    GetGameObject().SetActive(false);
}
