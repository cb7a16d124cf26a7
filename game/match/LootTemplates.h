#pragma once
// The pickups lying on a map ("Prefabs/Loot/Loot_{0}", one per Loot::Type): models under a
// bobbing "Model" child, a glow ring and beam, trigger colliders, their kinds.
namespace engine {
class GameObject;
}

struct LootTemplates {
    static void Register();
    // The model of a board of kind 0..2 (Car_0..Car_2), for the pickup and the ridden board.
    static void Board(engine::GameObject& root, int kind);
};
