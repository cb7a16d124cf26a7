#pragma once
// The root of every map: registers with the Map when it comes to life, creates the match's
// participants, and offers the spawn zones, random points and roster lists that the
// participants, the loot and the windows use. It owns every participant it creates, and keeps
// the round's phase and side counts that participants and windows read.
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"
#include "game/match/BoxZone.h"
#include "game/match/MatchEvents.h"
#include "game/match/PlayerRef.h"

class Nextbot;
class Human;
class Map;

// Where the round stands, as its referee runs it: before the countdown, in the countdown, on
// the clock, over.
enum class RoundPhase : int { Waiting = 0, Countdown = 1, Clock = 2, Ended = 3 };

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

    RoundPhase Phase() const { return _phase; }
    void SetPhase(RoundPhase phase) { _phase = phase; }
    // The user's participant, once the level has created it.
    IPlayer* User() const { return _user.Get(); }
    // Participants of `side` still alive: the computer-driven ones and the user on its side
    // (a user of any side but `Human` counts as a nextbot).
    int LivingOfSide(Configuration::PlayerType side) const;
    int LivingComputerHumans() const;

    // Reported by participants; passed on to whoever listens to the map.
    void ReportDeath(IPlayer& participant);
    void ReportRespawn(IPlayer& participant);
    void ReportRescue(IPlayer& participant);
    // The user stepped onto a car pickup (null: stepped off one).
    void ReportCarReach(Loot* car);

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
    void Update() override;
    void OnDisable() override;

private:
    friend class MapLoader;

    Nextbot* SpawnNextbot(const Configuration::NextbotInfoPreset& info, engine::Vec3 position,
                          int id);
    Nextbot* AddNextbotAt(const Configuration::NextbotInfoPreset& info, engine::Vec3 position);
    engine::Task RespawnNextbotTask(engine::Ref<Nextbot> nextbot);
    engine::Task RespawnHumanTask(engine::Ref<Human> human);
    void DestroyRoster();
    static engine::Transform* Point(const engine::Ref<engine::GameObject>& object);

    MatchEvents* Events() const;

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
    engine::Ref<Map> _map;
    PlayerRef _user;
    RoundPhase _phase = RoundPhase::Waiting;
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

template <>
struct EnumNames<RoundPhase> {
    using T = RoundPhase;
    static constexpr std::array<std::pair<T, std::string_view>, 4> kValues{{
        {T::Waiting, "Waiting"},
        {T::Countdown, "Countdown"},
        {T::Clock, "Clock"},
        {T::Ended, "Ended"},
    }};
};
