#pragma once
// The store's preview models ("Prefabs/Store/{0}" for each weapon's Loot::Type name), shaped
// after the weapon's store category, its trim in the colour of the skin it comes with.
struct StoreModels {
    static void Register();
};
