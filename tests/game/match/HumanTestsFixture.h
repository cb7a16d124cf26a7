#pragma once
// A shipped map loaded into a real scene with physics, navigation and the game's persistent
// objects; the nextbots of its roster are put away so tests choose who hunts whom.
#include <gtest/gtest.h>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/SphereCollider.h"
#include "game/GameScene.h"
#include "game/match/AgentTypes.h"
#include "game/match/Human.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/player/Player.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/menu/MenuWindow.h"
#include "tests/game/GameFixture.h"

// A hunter that only takes hits: one object, any number of "Nextbot" trigger spheres.
class TargetDummy : public PlayersCore {
public:
    void GetDamage(float size, IPlayer* from) override {
        ++Hits;
        Damage += size;
        LastFrom = from;
    }
    void PickUpLoot(Loot::Type) override {}
    void Death() override {}

    int Hits = 0;
    float Damage = 0.f;
    IPlayer* LastFrom = nullptr;
};

class HumanWorld : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.f / 60.f;

    CleanInstall install;
    engine::Scene scene;
    Level* level = nullptr;

    void SetUp() override {
        ASSERT_NE(BuildMatchScene(scene, 5), nullptr);
        MenuWindow::SelectedPlayer = Configuration::PlayerType::Human;
        Map::Instance()->LoadMap(Configuration::MapType::BigCity);
        SwitchOffLoot();
        scene.Frame(kFrame);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        for (auto& nextbot : level->Nextbots)
            if (nextbot) nextbot->GetGameObject().SetActive(false);
    }

    void Run(float seconds) {
        for (float t = 0.f; t < seconds; t += kFrame) scene.Frame(kFrame);
    }
    // The game on and the round clock ticking (after the window's countdown).
    void StartRound() {
        SetGameStatus(Interface::StatusOfGame::Game);
        auto* window = dynamic_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get());
        ASSERT_NE(window, nullptr);
        window->StartGame();
        Run(10.5f);
        ASSERT_TRUE(window->RoundTimerActive());
    }
    Human& FirstHuman() { return *level->Humans.front(); }
    // A dummy whose trigger spheres sit `offsets` from `position`.
    TargetDummy& Dummy(engine::Vec3 position,
                       std::vector<engine::Vec3> offsets = {engine::Vec3(0.f, 1.f, 0.f)}) {
        engine::GameObject* root = scene.CreateObject("Dummy", &level->GetGameObject());
        root->GetTransform().SetPosition(position);
        for (const engine::Vec3 offset : offsets) {
            engine::GameObject* touch = scene.CreateObject("Touch", root);
            touch->SetTag("Nextbot");
            touch->SetLayer(Layers::kNextbot);
            touch->GetTransform().SetLocalPosition(offset);
            auto* sphere = touch->AddComponent<engine::SphereCollider>();
            sphere->SetRadius(0.8f);
            sphere->SetTrigger(true);
        }
        return *root->AddComponent<TargetDummy>();
    }
};
