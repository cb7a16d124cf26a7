// The game window's riding: getting onto a board pickup and off the ridden board.
#include "engine/core/Log.h"
#include "engine/resources/Resources.h"
#include "game/data/EnumNames.h"
#include "game/match/Level.h"
#include "game/match/Loot.h"
#include "game/match/LootManager.h"
#include "game/match/Map.h"
#include "game/player/Hoverboard.h"
#include "game/player/Player.h"
#include "game/ui/match/GameWindow.h"

namespace {

Player* RidingPlayer() {
    const Level* level = LoadedLevel();
    return level ? dynamic_cast<Player*>(level->User()) : nullptr;
}

}  // namespace

void GameWindow::ShowCarInButton(bool active, Loot* car) {
    _lastCarLoot = car;
    if (_carInButton) _carInButton->SetActive(active);
}

void GameWindow::PlayerCarIn() {
    Loot* car = _lastCarLoot.Get();
    Player* player = RidingPlayer();
    Level* level = LoadedLevel();
    if (!car || !player || !level || _lastCar) {
        ShowCarInButton(false, nullptr);
        return;
    }
    engine::GameObject* board = engine::Resources::Instantiate(
        "Prefabs/Cars/" + std::string(NameOf(car->MyType())), &level->GetGameObject(),
        player->GetTransform().Position(), player->GetTransform().Rotation());
    Hoverboard* hoverboard = board ? board->GetComponent<Hoverboard>() : nullptr;
    if (!hoverboard) {
        engine::Log::Warning("PlayerCarIn: no board for ", NameOf(car->MyType()));
        ShowCarInButton(false, nullptr);
        return;
    }
    ShowCarPanel();
    hoverboard->Set(car->MyType());
    _lastCar = hoverboard;
    player->OnHurt = [this] { PlayerCarOut(); };
    player->GetInCar();
    engine::Destroy(&car->GetGameObject());
    ShowCarInButton(false, nullptr);
}

void GameWindow::PlayerCarOut() {
    Hoverboard* board = _lastCar.Get();
    if (!board) return;
    _lastCar = nullptr;
    ShowNormalPanel();
    const engine::Vec3 at = board->GetTransform().Position();
    if (Player* player = RidingPlayer()) {
        player->OnHurt = nullptr;
        player->GetTransform().SetPosition(at);
        player->GetOutCar();
    }
    // Under the loot manager, so a restart clears it with the rest of the loot.
    LootManager* manager = LootManager::Instance();
    Level* level = LoadedLevel();
    engine::GameObject* parent = manager ? &manager->GetGameObject()
                                 : level ? &level->GetGameObject()
                                         : nullptr;
    engine::Resources::Instantiate("Prefabs/Loot/Loot_" + std::string(NameOf(board->MyType)),
                                   parent, at, engine::Quat(1.f, 0.f, 0.f, 0.f));
    // Off at once: the rider's capsule must not be pushed out of a board that goes at the
    // end of the frame.
    board->GetGameObject().SetActive(false);
    engine::Destroy(&board->GetGameObject());
}
