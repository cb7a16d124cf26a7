#include <gtest/gtest.h>

#include "app/commands/KitCommands.h"
#include "engine/nav/Navigation.h"
#include "engine/physics/PhysicsWorld.h"
#include "game/match/AgentTypes.h"
#include "game/match/Level.h"
#include "game/match/Map.h"
#include "game/ui/match/GameWindow.h"
#include "kit/services/GameModeService.h"
#include "tests/game/ui/InterfaceFixture.h"

namespace {

// The kit's firing range opened in the game: it takes the place of the match and the menu, and
// closing it lands where a match ends, on the menu over its lobby, with the game's own game
// mode answering the kit's parts again.
class KitRangeInGame : public InterfaceFixture {
protected:
    KitRangeInGame() {
        scene.AddSystem<engine::PhysicsWorld>();
        scene.AddSystem<engine::Navigation>(GameAgentTypes());
        RegisterKitCommands(console, scene);
    }
    WindowCore& Menu() const { return *Interface::Instance()->Windows().Menu; }
    static kit::IGameModeService* Answering() {
        return kit::ServiceLocator::Get<kit::IGameModeService>();
    }
    engine::Console console;
};

TEST_F(KitRangeInGame, ClosingTheRangeGoesBackToTheMenuWithTheGamesGameMode) {
    kit::IGameModeService* game = Answering();
    ASSERT_NE(game, nullptr);
    Map& map = *Map::Instance();
    map.LoadMap(Configuration::MapsOrder().front());
    Frame();
    auto& window = dynamic_cast<GameWindow&>(*Interface::Instance()->Windows().Game);
    window.StartGame();
    ASSERT_TRUE(window.StartTimerActive());
    ASSERT_TRUE(console.Execute("kit.range 2"));
    Frame();
    EXPECT_EQ(map.CurrentLevel, nullptr);
    EXPECT_FALSE(window.StartTimerActive()) << "no clock runs on for a map that is gone";
    EXPECT_FALSE(window.RoundTimerActive());
    EXPECT_FALSE(Menu().Opened());
    EXPECT_FALSE(map._lobbyObject->ActiveSelf());
    EXPECT_NE(Answering(), game);
    ASSERT_TRUE(console.Execute("kit.close"));
    Frame();
    EXPECT_TRUE(Menu().Opened());
    EXPECT_TRUE(map._lobbyObject->ActiveSelf());
    EXPECT_EQ(Answering(), game);
}

}  // namespace
