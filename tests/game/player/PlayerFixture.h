/*
 * Gives tests of the user's player a running match to act in. SetUp builds the scene and adds the
 * systems, Load builds a map from JSON and fills level and user, and StartRound begins play. That
 * order has to be kept, since level and user are null until Load has run. After that, tests move
 * time on with Frames, Seconds or RunUntil and read the results from the player or the game
 * window.
 */
#pragma once
// The user's participant on a small field, with the game window's controls, the input and the
// event system running as in the game, so touches go through the real routing. The user
// starts at (0, 0, 20); the nextbot and the humans are 50 m away.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/platform/Input.h"
#include "engine/platform/InputSystem.h"
#include "engine/render/Renderer.h"
#include "engine/resources/Resources.h"
#include "engine/ui/UiSystem.h"
#include "game/data/MatchChoice.h"
#include "game/match/GameStatus.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/match/MapLoader.h"
#include "game/player/Character.h"
#include "game/player/Movement.h"
#include "game/player/Player.h"
#include "game/ui/Interface.h"
#include "game/ui/match/GameWindow.h"
#include "game/ui/match/HudButton.h"
#include "tests/game/GameFixture.h"

class PlayerField : public ::testing::Test {
protected:
    // Declared before the scene and so destroyed after it, which keeps the install in place while
    // the scene is torn down.
    CleanInstall install;
    engine::Scene scene;
    Level* level = nullptr;
    Player* user = nullptr;

    void SetUp() override {
        // Input state is static and outlives a test, so it is cleared here and again in TearDown.
        engine::Input::Reset();
        ASSERT_NE(BuildMatchScene(scene, 11), nullptr);
        scene.AddSystem<engine::InputSystem>();
        scene.AddSystem<engine::UiSystem>(scene);
        // With the null backend the renderer runs without a graphics device.
        scene.AddSystem<engine::Renderer>(scene, engine::RenderBackend::Null);
    }
    void TearDown() override { engine::Input::Reset(); }

    void Load(Configuration::PlayerType side) {
        // The side is set before the map is instantiated, because the level takes its participants
        // from this choice.
        MatchChoice::SelectedPlayer = side;
        const nlohmann::json map = {
            {"boxes", {{{"p", {0, -0.5, 0}}, {"s", {80, 1, 80}}}}},
            {"areas", {{{"p", {0, 0.3, 0}}, {"s", {78, 1.2, 78}}, {"area", "Loot"}}}},
            {"level", {{"_nextbotsSpawnCount", 1}, {"_nextbotsAgentType", 1}}},
            {"playersSpawnCenter", {0, 0, 0}},
            {"humansZone", {{"p", {0, 0.5, -30}}, {"s", {8, 1, 2}}}},
            {"nextbotsZone", {{"p", {30, 0, -30}}, {"s", {0, 0, 0}}}},
            {"playerSpawn", {{"p", {0, 0.05, 20}}}},
        };
        const std::string text = map.dump();
        engine::Resources::RegisterTemplate(
            "Fixtures/Map_PlayerField", [text](engine::GameObject& root) {
                MapLoader::BuildMap(root, text, "Fixtures/Map_PlayerField.json");
            });
        Map::Instance()->ShowLobby(false);
        engine::Resources::Instantiate("Fixtures/Map_PlayerField",
                                       &Map::Instance()->GetGameObject());
        Frames(2);
        level = Map::Instance()->CurrentLevel.Get();
        ASSERT_NE(level, nullptr);
        // The cast gives null when the level's user is not a Player, and the check below reports
        // that before a test can use it.
        user = dynamic_cast<Player*>(level->User());
        ASSERT_NE(user, nullptr);
    }
    void StartRound() {
        SetGameStatus(StatusOfGame::Game);
        Window().StartGame();
    }
    static GameWindow& Window() {
        return *dynamic_cast<GameWindow*>(Interface::Instance()->Windows().Game.Get());
    }
    void Frames(int count) { RunFrames(scene, count); }
    void Seconds(float seconds) { RunSeconds(scene, seconds); }
    // Steps frames until done returns true or the time is up, and returns whether it came true.
    template <class F>
    bool RunUntil(F done, float seconds) {
        return RunFramesUntil(scene, done, seconds);
    }
    Character& Hands() { return *user->CharacterCore; }
    float Yaw() const { return user->GetTransform().EulerAngles().y; }
    // The screen point at the centre of a HUD control.
    static engine::Vec2 CentreOf(const char* name) {
        // Names must match exactly, and the first control with the name wins.
        for (const HudButton* button : Window().GetComponentsInChildren<HudButton>(true))
            if (button->GetGameObject().Name() == name)
                return button->GetComponent<engine::RectTransform>()->ScreenRect().Center();
        // An unknown name records a failure and yields the point (0, 0), so the test goes on and
        // does not stop here.
        ADD_FAILURE() << "no control " << name;
        return engine::Vec2(0.f);
    }
};
