#pragma once
// The loot of a map, placed around this component's object (the map's loot point) on the
// "Loot" navigation area within the level's spawner radius: six jetpack refills kept topped
// up for the whole round, four cars when the user plays a human, 13 coins and a gold bar.
// Refills and cars go only on free spots, where no layer-21 volume lies under the point.
#include <optional>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "game/match/Loot.h"

class Level;

class LootManager : public engine::Singleton<LootManager> {
public:
    static constexpr int kJumpsCount = 6;
    static constexpr int kCarsCount = 4;
    static constexpr int kCoinsCount = 13;
    // Car spots tried before giving up, a few per frame, so a map without free spots cannot
    // hold a frame.
    static constexpr int kCarTries = 200;
    static constexpr int kCarTriesPerFrame = 20;

    using LootList = std::vector<engine::Ref<Loot>>;

    // Stops the tasks, destroys every pickup, and places the loot again 0.1 s later.
    void ForceClear();
    void RemoveLoot(Loot& loot);
    Loot* SpawnLoot(Loot::Type type, engine::Vec3 point);
    // A point of the "Loot" area near the manager; nothing on a map without one, where loot
    // would otherwise pile up on the manager's own spot.
    std::optional<engine::Vec3> RandomLootPoint() const;
    // No layer-21 volume under the point: a ray from 10 above it, 100 long.
    static bool IsFreeSpot(engine::Vec3 point);

    const LootList& Jumps() const { return _jumps; }
    const LootList& Cars() const { return _cars; }
    // Every pickup under the manager, with the list it belongs to ("jumps", "cars", ...,
    // "" for coins and gold).
    std::vector<std::pair<Loot*, const char*>> AllLoot() const;

protected:
    void Start() override;

private:
    void LevelStart();
    engine::Task JumpsTask();
    engine::Task CarsTask();
    engine::Task RestartTask();
    void PlaceGold();
    static Loot::Type RandomCarKind();
    Level* CurrentLevel() const;
    void Prune(LootList& list) const;

    LootList _loots, _shotguns, _launchers, _wings, _jumps, _cars;
};
