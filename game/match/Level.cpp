/*
 * Runs the life of a match's roster. Waking finds the map's markers, and starting uses them to
 * create the user's participant, then the nextbots, then the humans. Nextbots and humans take
 * their names from one leaderboard list, read with a running index. The dead are not replaced:
 * delayed tasks revive the same objects at new random points. Participants report deaths, respawns
 * and rescues here, and the level raises them as events on the Map. References are tested before
 * use, because participants can be destroyed at any time.
 */
#include "game/match/Level.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/nav/Navigation.h"
#include "engine/resources/Resources.h"
#include "game/data/MatchChoice.h"
#include "game/data/Saves.h"
#include "game/match/Human.h"
#include "game/match/Map.h"
#include "game/match/Nextbot.h"
#include "game/tools/ArrayTools.h"
#include "game/tools/NavMeshTools.h"

using engine::Vec3;

void Level::Awake() {
    _map = Map::Instance();
    if (_map) _map->CurrentLevel = this;
    // Places the map at its parent's origin, unturned, whatever transform it was created with.
    GetTransform().SetLocalPosition(Vec3(0.f));
    GetTransform().SetLocalRotation(engine::Quat(1.f, 0.f, 0.f, 0.f));
    CurrentRound = 1;
    engine::GameObject& self = GetGameObject();
    // Gives null both for a missing object and for one without a BoxZone, so later code has a
    // single case to test.
    auto zone = [&self](const char* name) -> BoxZone* {
        engine::GameObject* object = self.Find(name);
        return object ? object->GetComponent<BoxZone>() : nullptr;
    };
    // A marker that isn't found leaves its reference empty. CreatePlayers refuses to run without
    // the two zones and the player's spawn; the other markers are optional and have fallbacks or
    // null checks.
    _nextbotsZone = zone(kNextbotsZone);
    _humansZone = zone(kHumansZone);
    _playersSpawnCenter = self.Find(kPlayersSpawnCenter);
    _playerSpawn = self.Find(kPlayerSpawn);
    _nextbotSpawn = self.Find(kNextbotSpawn);
    _spectatingCamera = self.Find(kSpectatingCamera);
}

// Start follows Awake, so the markers are known by now.
void Level::Start() {
    CreatePlayers();
}

// Crowds steer in full detail round the user only: the one pair of eyes in the match.
void Level::Update() {
    auto* navigation = GetScene().GetSystem<engine::Navigation>();
    IPlayer* user = User();
    // Set every frame, since the user moves and can be replaced. With no user the focus is
    // cleared.
    if (navigation)
        navigation->SetDetailFocus(user ? std::optional(user->RootObject().Position())
                                        : std::nullopt);
}

// The navigation system belongs to the scene and outlives this level, so the focus must not stay
// at the user's last position.
void Level::OnDisable() {
    if (auto* navigation = GetScene().GetSystem<engine::Navigation>())
        navigation->SetDetailFocus(std::nullopt);
}

engine::Transform* Level::Point(const engine::Ref<engine::GameObject>& object) {
    return object ? &object->GetTransform() : nullptr;
}

// Leaves the user's participant alone, as SpawnPlayer replaces that one. Entries may already be
// empty if their object was destroyed earlier, hence the tests.
void Level::DestroyRoster() {
    for (auto& nextbot : Nextbots)
        if (nextbot) engine::Destroy(&nextbot->GetGameObject());
    Nextbots.clear();
    for (auto& human : Humans)
        if (human) engine::Destroy(&human->GetGameObject());
    Humans.clear();
    for (auto& object : ObjectsToDestroy)
        if (object) engine::Destroy(object.Get());
    ObjectsToDestroy.clear();
}

// Builds a round of 19 at the default spawn count of 4. A human user gets 4 nextbots (records 0 to
// 3) and 14 humans (4 to 17); a user on the other side gets 3 nextbots (0 to 2) and 15 humans (3
// to 17). Either way 18 leaderboard records are needed, and the user takes none of them. Raising
// the spawn count needs more records and more nextbot presets, because at() throws past the end.
void Level::CreatePlayers() {
    const Configuration* config = Configuration::Data();
    if (!config || !_nextbotsZone || !_humansZone || !_playerSpawn) {
        engine::Log::Error("level ", GetGameObject().Name(),
                           ": no configuration or map markers; no players created");
        return;
    }
    // Comes after the checks, so a level that can't build a new roster keeps its old one.
    DestroyRoster();
    SpawnPlayer(MatchChoice::SelectedPlayer, _playerSpawn->GetTransform());
    const auto records = config->GetLeaderboardPlayers();
    // The side is read back from the participant just created, so the counts below fit who is
    // really there; the menu's choice serves if creation failed.
    const IPlayer* user = User();
    const auto side = user ? user->PlayerType() : MatchChoice::SelectedPlayer;
    auto roster = config->Nextbots();
    // Shuffles a local copy and takes presets from its front, so the line-up varies between rounds
    // without using a preset twice.
    Tovrin::Tools::ArrayTools::Shuffle(roster);
    const auto& powers = config->NextbotPowers();
    // Clamps the saved level to the table: with 5 entries, level -1 uses entry 0 and level 7 uses
    // entry 4.
    const auto& power = powers[std::min<std::size_t>(
        static_cast<std::size_t>(std::max(Saves::Level(), 0)), powers.size() - 1)];
    // A user who is not a human takes one of the nextbots' places.
    const int nextbots =
        side != Configuration::PlayerType::Human ? _nextbotsSpawnCount - 1 : _nextbotsSpawnCount;
    for (int i = 0; i < nextbots; ++i) {
        Nextbot* nextbot = SpawnNextbot(roster.at(i), GetRandomPointInNextbotsZone(), i);
        // A failed spawn leaves its record unused; the others keep theirs.
        if (!nextbot) continue;
        nextbot->SetPlayerType(Configuration::PlayerType::Nextbot);
        nextbot->SetPlayerInfo(records.at(i));
        nextbot->SetPower(power);
        Nextbots.emplace_back(nextbot);
    }
    const int humans = side == Configuration::PlayerType::Human ? 14 : 15;
    for (int j = 0; j < humans; ++j) {
        Human* human = SpawnHuman(GetRandomPointInHumansZone());
        if (!human) continue;
        // Continues after the nextbots' records. It counts from the planned number, not from those
        // that spawned, so no two participants share a record.
        const auto& record = records.at(static_cast<std::size_t>(nextbots + j));
        human->SetPlayerType(Configuration::PlayerType::Human);
        human->SetPlayerInfo(record);
        human->SetNikname(record->Name, record->Color);
        Humans.emplace_back(human);
    }
}

void Level::SpawnPlayer(Configuration::PlayerType side, engine::Transform& point) {
    // IPlayer is not itself a Component, so the cast crosses over to the object's component side.
    // It also gives null when there is no user yet.
    if (auto* existing = dynamic_cast<engine::Component*>(User()))
        engine::Destroy(&existing->GetGameObject());
    engine::GameObject* object =
        engine::Resources::Instantiate("Prefabs/Players/Player_" + std::string(NameOf(side)),
                                       &GetGameObject(), point.Position(), point.Rotation());
    // If the template can't be created, the old participant is already gone and User() returns
    // null.
    _user = object ? object->GetComponent<IPlayer>() : nullptr;
}

// Creates and places a nextbot but doesn't list it; callers set its side and record and add it to
// Nextbots. Null if the template is missing or has no Nextbot.
Nextbot* Level::SpawnNextbot(const Configuration::NextbotInfoPreset& info, Vec3 position, int id) {
    engine::GameObject* object =
        engine::Resources::Instantiate("Prefabs/Players/Nextbot", &GetGameObject());
    Nextbot* nextbot = object ? object->GetComponent<Nextbot>() : nullptr;
    if (nextbot) nextbot->Set(info, position, id);
    return nextbot;
}

// Draws one of the ten looks, numbered 0 to 9. As with nextbots, the caller has to list the result
// in Humans, or it won't be counted or destroyed with the roster.
Human* Level::SpawnHuman(Vec3 position) {
    const std::string path =
        "Prefabs/Players/Allies/Allies_" + std::to_string(engine::Random::Range(0, 10));
    engine::GameObject* object = engine::Resources::Instantiate(path, &GetGameObject());
    Human* human = object ? object->GetComponent<Human>() : nullptr;
    if (human) human->ForceMoveToPoint(position);
    return human;
}

void Level::SandboxSpawnNextbot(const Configuration::NextbotInfoPreset& info) {
    IPlayer* user = User();
    if (!user) return;
    const engine::Transform& t = user->RootObject();
    Vec3 point = t.Position() + t.Forward() * 6.f;
    const auto* navigation = GetScene().GetSystem<engine::Navigation>();
    Vec3 position = point;
    if (navigation) {
        const auto mask = navigation->GetAreaFromName("Walkable");
        for (int attempt = 0; attempt < 20; ++attempt) {
            // Each miss moves the point on from where it last was, so the search wanders up to 2
            // units per axis further every time. If all 20 tries fail, the spot 6 units ahead of
            // the user is used as it is.
            point.x += engine::Random::Range(-2.f, 2.f);
            point.z += engine::Random::Range(-2.f, 2.f);
            if (const auto hit = navigation->SamplePosition(point, 50.f, mask)) {
                position = hit->position;
                break;
            }
        }
    }
    AddNextbotAt(info, position);
}

Nextbot* Level::AddNextbot(const Configuration::NextbotInfoPreset& info) {
    return AddNextbotAt(info, GetRandomPointInNextbotsZone());
}

Nextbot* Level::AddNextbotAt(const Configuration::NextbotInfoPreset& info, Vec3 position) {
    // Extra nextbots get id 0, which the first of the roster also has, so ids are not unique. They
    // carry a blank record instead of a leaderboard one, and no power is set on them.
    Nextbot* nextbot = SpawnNextbot(info, position, 0);
    if (!nextbot) return nullptr;
    nextbot->SetPlayerInfo(
        std::make_shared<GamePlayerInfo>(GamePlayerInfo{"", 0, engine::Vec4(0.f)}));
    nextbot->SetPlayerType(Configuration::PlayerType::Nextbot);
    Nextbots.emplace_back(nextbot);
    return nextbot;
}

Vec3 Level::GetRandomMapPoint(float yPosition) const {
    Vec3 centre = _playersSpawnCenter ? _playersSpawnCenter->GetTransform().Position()
                                      : GetTransform().Position();
    centre.y += yPosition;
    return Tovrin::Tools::NavMeshTools::RandomPoint(centre, _spawnerRadius, "Loot");
}

// Picks the point in the zone's own space, so a turned or scaled zone works: a size of 10 gives -5
// to 5 before the transform. With `useHit` the point must have "Loot" navigation area within 3
// units and is snapped to it. After 20 misses, or without navigation, the zone's centre is
// returned unchecked.
Vec3 Level::GetRandomPointInZone(const BoxZone& zone, bool useHit) const {
    const auto* navigation = GetScene().GetSystem<engine::Navigation>();
    const engine::Transform& t = zone.GetTransform();
    for (int attempt = 0; attempt < 20; ++attempt) {
        const Vec3 half = zone.Size * 0.5f;
        const Vec3 local{engine::Random::Range(-half.x, half.x),
                         engine::Random::Range(-half.y, half.y),
                         engine::Random::Range(-half.z, half.z)};
        const Vec3 point = t.TransformPoint(local);
        if (!useHit) return point;
        if (!navigation) continue;
        if (const auto hit =
                navigation->SamplePosition(point, 3.f, navigation->GetAreaFromName("Loot")))
            return hit->position;
    }
    return t.Position();
}

// Humans need ground they can walk on, so their points are snapped to the navigation area;
// nextbots take the raw point.
Vec3 Level::GetRandomPointInHumansZone() const {
    return _humansZone ? GetRandomPointInZone(*_humansZone, true) : GetTransform().Position();
}

Vec3 Level::GetRandomPointInNextbotsZone() const {
    return _nextbotsZone ? GetRandomPointInZone(*_nextbotsZone, false) : GetTransform().Position();
}

void Level::ShowSpectatingCamera(bool show) {
    if (_spectatingCamera) _spectatingCamera->SetActive(show);
}

// The task holds a reference, not a bare pointer, so it can tell when the nextbot was destroyed
// during the wait.
void Level::RespawnNextbot(Nextbot& nextbot) {
    StartTask(RespawnNextbotTask(&nextbot));
}
void Level::RespawnHuman(Human& human) {
    StartTask(RespawnHumanTask(&human));
}

engine::Task Level::RespawnNextbotTask(engine::Ref<Nextbot> nextbot) {
    co_await engine::WaitSeconds(Configuration::Data()->NextbotRespawnTime());
    if (!nextbot) co_return;
    const Vec3 point = GetRandomPointInNextbotsZone();
    // Health and place are restored while the object is still inactive, so it appears alive at its
    // new spot. Moving needs an active object, and the report goes last so that listeners find the
    // nextbot ready.
    nextbot->SetHealth(100.f);
    nextbot->ForceMoveToPoint(point);
    nextbot->GetGameObject().SetActive(true);
    nextbot->StartMoving();
    ReportRespawn(*nextbot);
}

// The body stays in view for 1 s, is hidden, and returns after the nextbots' respawn time: 6 s in
// total if that time is 5. The reference is tested after each wait, because the round may have
// been rebuilt meanwhile.
engine::Task Level::RespawnHumanTask(engine::Ref<Human> human) {
    co_await engine::WaitSeconds(1.f);
    if (!human) co_return;
    human->GetGameObject().SetActive(false);
    co_await engine::WaitSeconds(Configuration::Data()->NextbotRespawnTime());
    if (!human) co_return;
    const Vec3 point = GetRandomPointInHumansZone();
    human->GetGameObject().SetActive(true);
    human->SetHealth(100.f);
    human->ForceMoveToPoint(point);
    // The component is switched on separately, since activating the object doesn't enable a
    // component that was disabled by itself.
    human->SetEnabled(true);
    human->StartMoving();
    ReportRespawn(*human);
}

// Leaves out the user, whom LivingOfSide adds.
int Level::LivingComputerHumans() const {
    int alive = 0;
    for (const auto& human : Humans)
        if (human && !human->IsDead()) ++alive;
    return alive;
}

int Level::LivingOfSide(Configuration::PlayerType side) const {
    const bool humans = side == Configuration::PlayerType::Human;
    int alive = humans ? LivingComputerHumans() : 0;
    if (!humans)
        for (const auto& nextbot : Nextbots)
            if (nextbot && !nextbot->IsDead()) ++alive;
    const IPlayer* user = User();
    // Compares "is human" on both sides, so the user is counted for exactly one of them: 3 living
    // nextbots and a living user who isn't human make 4.
    const bool userOnSide =
        user && (user->PlayerType() == Configuration::PlayerType::Human) == humans;
    if (userOnSide && user->Health() > 0.f) ++alive;
    return alive;
}

// Null when no Map was present on waking; reports are then dropped silently.
MatchEvents* Level::Events() const {
    return _map ? &_map->Events : nullptr;
}

void Level::ReportDeath(IPlayer& participant) {
    if (MatchEvents* events = Events()) events->OnDeath.Raise(participant);
}
void Level::ReportRespawn(IPlayer& participant) {
    if (MatchEvents* events = Events()) events->OnRespawn.Raise(participant);
}
void Level::ReportRescue(IPlayer& participant) {
    if (MatchEvents* events = Events()) events->OnRescue.Raise(participant);
}
// A null car is passed on as it is, since it tells listeners that the user stepped off.
void Level::ReportCarReach(Loot* car) {
    if (MatchEvents* events = Events()) events->OnCarReach.Raise(car);
}
