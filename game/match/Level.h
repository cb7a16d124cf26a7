#pragma once
// The root of every map: registers with the Map when it comes to life, creates the match's
// participants, and offers the spawn zones, random points and roster lists that the
// participants, the loot and the windows use. It owns every participant it creates.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"
#include "game/match/BoxZone.h"

class Nextbot;
class Human;
class IPlayer;

class Level : public engine::Component {
public:
    enum class GameType : int { Normal = 0, Deathmatch = 1, Sandbox = 2 };

    int CurrentRound = 1;
    std::vector<engine::Ref<Nextbot>> Nextbots;
    std::vector<engine::Ref<Human>> Humans;
    std::vector<engine::Ref<engine::GameObject>> ObjectsToDestroy;

    GameType CurrentGameType() const { return _gameType; }
    int NextbotsSpawnCount() const { return _nextbotsSpawnCount; }
    bool ExperimentalHumanMoves() const { return _experimentalHumanMoves; }
    float SpawnerRadius() const { return _spawnerRadius; }
    int NextbotsAgentType() const { return _nextbotsAgentType; }
    engine::Transform* PlayerSpawnPoint() const { return Point(_playerSpawn); }
    engine::Transform* NextbotSpawnPoint() const { return Point(_nextbotSpawn); }

    // Names of the map's marker objects, found under the level when it wakes.
    static constexpr const char* kNextbotsZone = "NextbotsZone";
    static constexpr const char* kHumansZone = "HumansZone";
    static constexpr const char* kPlayersSpawnCenter = "PlayersSpawnCenter";
    static constexpr const char* kPlayerSpawn = "PlayerSpawn";
    static constexpr const char* kNextbotSpawn = "NextbotSpawn";
    static constexpr const char* kSpectatingCamera = "SpectatingCamera";

    // Builds the whole roster of a round: the user's participant, the nextbots, the humans.
    void CreatePlayers();
    // Replaces the user's participant with a new one of `side` at `point`.
    void SpawnPlayer(Configuration::PlayerType side, engine::Transform& point);
    Human* SpawnHuman(engine::Vec3 position);
    // One nextbot in front of the user (the sandbox editor).
    void SandboxSpawnNextbot(const Configuration::NextbotInfoPreset& info);
    // One nextbot more in the nextbots' zone, beyond the roster (testers' crowds).
    Nextbot* AddNextbot(const Configuration::NextbotInfoPreset& info);

    // A navigable point on the "Loot" area near the spawn centre (raised by `yPosition`).
    engine::Vec3 GetRandomMapPoint(float yPosition = 0.f) const;
    engine::Vec3 GetRandomPointInZone(const BoxZone& zone, bool useHit) const;
    engine::Vec3 GetRandomPointInHumansZone() const;
    engine::Vec3 GetRandomPointInNextbotsZone() const;
    void ShowSpectatingCamera(bool show);
    void RespawnNextbot(Nextbot& nextbot);
    void RespawnHuman(Human& human);

protected:
    void Awake() override;
    void Start() override;

private:
    friend class MapLoader;

    Nextbot* SpawnNextbot(const Configuration::NextbotInfoPreset& info, engine::Vec3 position,
                          int id);
    Nextbot* AddNextbotAt(const Configuration::NextbotInfoPreset& info, engine::Vec3 position);
    engine::Task RespawnNextbotTask(engine::Ref<Nextbot> nextbot);
    engine::Task RespawnHumanTask(engine::Ref<Human> human);
    void DestroyRoster();
    static engine::Transform* Point(const engine::Ref<engine::GameObject>& object);

    GameType _gameType = GameType::Normal;
    int _nextbotsSpawnCount = 4;
    bool _experimentalHumanMoves = false;
    float _spawnerRadius = 40.f;
    int _nextbotsAgentType = 0;
    // Markers, found by name when the level wakes (a clone's own children, not the template's).
    engine::Ref<engine::GameObject> _spectatingCamera;
    engine::Ref<BoxZone> _nextbotsZone;
    engine::Ref<BoxZone> _humansZone;
    engine::Ref<engine::GameObject> _playersSpawnCenter;
    engine::Ref<engine::GameObject> _playerSpawn;
    engine::Ref<engine::GameObject> _nextbotSpawn;
};

template <>
struct EnumNames<Level::GameType> {
    using T = Level::GameType;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{{
        {T::Normal, "Normal"},
        {T::Deathmatch, "Deathmatch"},
        {T::Sandbox, "Sandbox"},
    }};
};
