/*
 * Fills a map with pickups at random navigation points and keeps the refills at their count.
 * LevelStart starts one task for refills and one for cars, which can spread over frames, and
 * places the gold at once. SpawnLoot makes each pickup a child of this object, which is how a
 * pickup finds its manager and how a clear finds pickups held in no list. The lists hold Refs that
 * test false once their pickup is gone, so JumpsTask prunes before it counts.
 */
#include "game/match/LootManager.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/physics/Physics.h"
#include "engine/resources/Resources.h"
#include "game/data/EnumNames.h"
#include "game/match/Layers.h"
#include "game/match/Level.h"
#include "game/tools/NavMeshTools.h"

using engine::Vec3;

void LootManager::Start() {
    LevelStart();
}

void LootManager::LevelStart() {
    StartTask(JumpsTask(), "Jumps");
    StartTask(CarsTask(), "Cars");
    PlaceGold();
}

Level* LootManager::CurrentLevel() const {
    return GetComponentInParent<Level>(true);
}

std::optional<Vec3> LootManager::RandomLootPoint() const {
    const Level* level = CurrentLevel();
    return Tovrin::Tools::NavMeshTools::TryRandomPoint(
        GetTransform().Position(), level ? level->SpawnerRadius() : 40.f, "Loot");
}

bool LootManager::IsFreeSpot(Vec3 point) {
    // For a point at height 2 the ray starts at 12 and reaches down to -88.
    return !engine::Physics::Raycast(point + Vec3(0.f, 10.f, 0.f), Vec3(0.f, -1.f, 0.f), 100.f,
                                     engine::LayerBit(Layers::kNoLoot));
}

Loot* LootManager::SpawnLoot(Loot::Type type, Vec3 point) {
    engine::GameObject* object = engine::Resources::Instantiate(
        "Prefabs/Loot/Loot_" + std::string(NameOf(type)), &GetGameObject());
    if (!object) return nullptr;
    object->GetTransform().SetPosition(point);
    return object->GetComponent<Loot>();
}

void LootManager::Prune(LootList& list) const {
    std::erase_if(list, [](const engine::Ref<Loot>& loot) { return !loot; });
}

engine::Task LootManager::JumpsTask() {
    for (;;) {
        Prune(_jumps);
        while (_jumps.size() >= kJumpsCount) {
            co_await engine::NextFrame();
            Prune(_jumps);
        }
        if (const auto point = RandomLootPoint(); point && IsFreeSpot(*point)) {
            if (Loot* jump = SpawnLoot(Loot::Type::Jump, *point)) {
                _jumps.emplace_back(jump);
                // Tries the next refill without waiting, so an empty map can get all six in one
                // frame; only a failed try or a full list waits.
                continue;
            }
        }
        co_await engine::NextFrame();
    }
}

Loot::Type LootManager::RandomCarKind() {
    // With whole draws from 0 to 99, Car_0 comes up 30 times in 100 and the other two 35 times
    // each.
    if (engine::Random::Range(0, 100) >= 70) return Loot::Type::Car_0;
    return engine::Random::Range(0, 100) < 50 ? Loot::Type::Car_1 : Loot::Type::Car_2;
}

engine::Task LootManager::CarsTask() {
    // The level makes the user's participant on its own first frame.
    while (CurrentLevel() && !CurrentLevel()->User()) co_await engine::NextFrame();
    // Read again after the wait, which also ends when the level is gone. A level found here has
    // its user, so only the level needs a null test.
    const Level* level = CurrentLevel();
    if (!level || level->User()->PlayerType() != Configuration::PlayerType::Human) co_return;
    int placed = 0;
    for (int tries = 0; placed < kCarsCount; ++tries) {
        if (tries == kCarTries) {
            engine::Log::Warning("LootManager: no free spot for more cars after ", kCarTries,
                                 " tries; ", placed, " of ", kCarsCount, " placed");
            co_return;
        }
        // Waits after tries 20, 40 and so on up to 180, so a full run of 200 failed tries is
        // spread over ten frames. A rejected point counts as a try too.
        if (tries > 0 && tries % kCarTriesPerFrame == 0) co_await engine::NextFrame();
        const auto point = RandomLootPoint();
        if (!point || !IsFreeSpot(*point)) continue;
        if (Loot* car = SpawnLoot(RandomCarKind(), *point)) {
            _cars.emplace_back(car);
            ++placed;
        }
    }
}

void LootManager::PlaceGold() {
    // Gold is not tested with IsFreeSpot, and a failed draw is not repeated, so a map may get
    // fewer than 13 coins.
    for (int i = 0; i < kCoinsCount; ++i)
        if (const auto point = RandomLootPoint()) SpawnLoot(Loot::Type::Coin, *point);
    if (const auto point = RandomLootPoint()) SpawnLoot(Loot::Type::GoldBar, *point);
}

void LootManager::RemoveLoot(Loot& loot) {
    const auto remove = [&loot](LootList& list) {
        const auto found = std::find_if(list.begin(), list.end(),
                                        [&loot](const auto& ref) { return ref.Get() == &loot; });
        if (found == list.end()) return false;
        list.erase(found);
        return true;
    };
    // Stops at the first list that held the pickup; for coins and gold, which are in no list,
    // nothing is erased.
    if (!remove(_shotguns) && !remove(_jumps)) remove(_loots);
}

void LootManager::ForceClear() {
    // Without this the old refill task would go on beside the one LevelStart starts again.
    StopAllTasks();
    for (LootList* list : {&_loots, &_shotguns, &_launchers, &_wings, &_jumps, &_cars}) {
        for (const auto& loot : *list)
            if (loot) engine::Destroy(&loot->GetGameObject());
        *list = {};
    }
    // Reaches the coins and the gold bar, which the lists above do not hold.
    for (Loot* loot : GetComponentsInChildren<Loot>(true)) engine::Destroy(&loot->GetGameObject());
    StartTask(RestartTask(), "Start");
}

engine::Task LootManager::RestartTask() {
    co_await engine::WaitSeconds(0.1f);
    LevelStart();
}

std::vector<std::pair<Loot*, const char*>> LootManager::AllLoot() const {
    const auto listOf = [this](const Loot* loot) -> const char* {
        const std::pair<const LootList*, const char*> lists[] = {
            {&_loots, "loots"}, {&_shotguns, "shotguns"}, {&_launchers, "launchers"},
            {&_wings, "wings"}, {&_jumps, "jumps"},       {&_cars, "cars"}};
        for (const auto& [list, name] : lists)
            for (const auto& ref : *list)
                if (ref.Get() == loot) return name;
        return "";
    };
    std::vector<std::pair<Loot*, const char*>> all;
    for (Loot* loot : GetComponentsInChildren<Loot>(true)) all.emplace_back(loot, listOf(loot));
    return all;
}
