/*
 * Keeps the one shared Configuration and answers lookups over its lists. Data() loads it through
 * ConfigurationLoader on demand and keeps ownership; SetData() destroys the old instance, so
 * pointers and references taken from it earlier must not be used afterwards. Lookups by type scan
 * a list and return a copy, or an empty record when nothing matches. Lookups by index go through
 * at(), which throws std::out_of_range for a bad index.
 */
#include "game/data/Configuration.h"

#include "engine/core/Random.h"
#include "engine/platform/DataDirectory.h"
#include "game/data/ConfigurationLoader.h"
#include "game/tools/ArrayTools.h"

namespace {
std::unique_ptr<Configuration>& Shared() {
    static std::unique_ptr<Configuration> shared;
    return shared;
}
}  // namespace

Configuration* Configuration::Data() {
    // A failed load leaves the pointer null, so the next call tries to load again.
    if (!Shared()) Shared() = ConfigurationLoader::LoadResource("Configuration");
    return Shared().get();
}

void Configuration::SetData(std::unique_ptr<Configuration> configuration) {
    Shared() = std::move(configuration);
}

std::string Configuration::FILE_PATCH() {
    std::string directory = engine::DataDirectory::Get();
    // Both "/a/b/" and "/a/b" give "/a/b/data"; one trailing slash is dropped.
    if (!directory.empty() && directory.back() == '/') directory.pop_back();
    return directory + "/data";
}

std::array<Configuration::MapType, 12> Configuration::MapsOrder() {
    // Holds each MapType except None once. A new map joins the campaign by a row here and a larger
    // array size.
    return {MapType::BigCity, MapType::Labyrinth,    MapType::Roblox,  MapType::DeDust2,
            MapType::Winter,  MapType::Lloydminster, MapType::Ship,    MapType::Deathmatch,
            MapType::Sandbox, MapType::Backrooms,    MapType::Parking, MapType::Italy};
}

int Configuration::RoundTime() const {
    return Saves::Level() == 0 ? 60 : _roundTime;
}

Configuration::MapInfoPreset Configuration::GetMapInfo(MapType type) const {
    // If two entries share a type, the first one wins.
    for (const auto& map : _maps)
        if (map.Type == type) return map;
    return {};
}

Configuration::PlayerInfoPreset Configuration::GetPlayerInfo(PlayerType type) const {
    for (const auto& player : _players)
        if (player.Type == type) return player;
    return {};
}

engine::Vec4 Configuration::GetMapSelectionColor(bool isOn) const {
    return isOn ? _mapSelectionColors.On : _mapSelectionColors.Off;
}

engine::Vec4 Configuration::GetPlayerSelectionColor(bool isOn) const {
    return isOn ? _playerSelectionColors.On : _playerSelectionColors.Off;
}

const std::vector<Configuration::RankPreset>& Configuration::GetRanksInfo(PlayerType type) const {
    // Any type other than Human, None included, gets the nextbot list.
    return type == PlayerType::Human ? _humansRanks : _nextbotsRanks;
}

const std::vector<Configuration::PlayerSkinPreset>& Configuration::GetPlayerSkins(
    PlayerType type) const {
    return type == PlayerType::Human ? _playerSkins.Human : _playerSkins.Nextbot;
}

const ImageRef& Configuration::GetPlayerSkin(PlayerType type, int skinId) const {
    return GetPlayerSkins(type).at(skinId).Preview;
}

const ImageRef& Configuration::GetDefaultPlayerSkin(PlayerType type) const {
    return type == PlayerType::Human ? _playerSkins.HumanDefaultSkin
                                     : _playerSkins.NextbotDefaultSkin;
}

Configuration::StoreWeaponPreset Configuration::GetStoreWeapon(LootType type) const {
    // Matches the loot type in Weapon, not the store category in Type.
    for (const auto& weapon : _storeWeapons)
        if (weapon.Weapon == type) return weapon;
    return {};
}

const Configuration::QuestInfoPreset& Configuration::GetQuestInfo(int id, bool fromEndless) const {
    return (fromEndless ? _endlessQuests : _quests).at(id);
}

const MaterialRef& Configuration::GetRandomHumanSkin() const {
    return _humanSkins.at(engine::Random::Range(0, static_cast<int>(_humanSkins.size())));
}

std::vector<std::shared_ptr<GamePlayerInfo>> Configuration::GetLeaderboardPlayers() const {
    // Copies are shuffled, so the asset's own lists keep their order.
    auto names = _lederboardNames;
    auto colors = _leaderboardColors;
    Tovrin::Tools::ArrayTools::Shuffle(names);
    Tovrin::Tools::ArrayTools::Shuffle(colors);
    std::vector<std::shared_ptr<GamePlayerInfo>> players;
    players.reserve(names.size());
    // Needs at least as many colours as names: with 3 names and 2 colours, at(2) throws. Spare
    // colours go unused.
    for (std::size_t i = 0; i < names.size(); ++i)
        players.push_back(
            std::make_shared<GamePlayerInfo>(GamePlayerInfo{names[i], 0, colors.at(i)}));
    return players;
}
