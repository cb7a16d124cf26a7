#pragma once
// The pickups lying on a map ("Prefabs/Loot/Loot_{0}", one per Loot::Type) and the rideable
// cars ("Prefabs/Cars/Car_0" to "Car_2"): models, trigger or solid colliders, their kinds.
struct LootTemplates {
    static void Register();
};
