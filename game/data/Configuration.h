/*
 * Defines the data object that ConfigurationLoader fills through friendship and the game reads
 * through const getters, with CreateUsers() as the one public member function that changes an
 * instance. The nested presets are plain records whose default values form the empty result of a
 * failed lookup by type. Getters that return references point into the object itself, so they last
 * only until SetData() replaces it or the list behind them changes. The EnumNames specialisations
 * pair each enumerator with its text, and have to be kept in step with the enumerations by hand.
 */
#pragma once
// The game's one read-only data asset ("Configuration"): maps and sides, the nextbot roster
// and its difficulty curve, speeds, round length, ranks, store, skins, quests and the rating
// roster; with the shared enumerations, the reward formulas, the campaign order of the maps
// and the save file's path.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/data/EnumNames.h"
#include "game/data/GamePlayerInfo.h"
#include "game/data/LootType.h"
#include "game/data/QuestType.h"
#include "game/data/Saves.h"

// Pictures, sounds and materials are named by their resource path; empty means none.
using ImageRef = std::string;
using SoundRef = std::string;
using MaterialRef = std::string;

// Holds just the enumeration; a quest stores its choice as a plain int in QuestData::SocialType,
// using these numbers.
struct QuestInfo_SubscribeSocial {
    enum class Social : int { Diskord = 0, YouTube = 1, Instagram = 2 };
};

// The numbers stored in QuestData::AdType. Unlike Social, zero here means no choice.
struct QuestInfo_WatchAds {
    enum class AdType : int { None = 0, RewardedVideo = 1, Interstitial = 2 };
};

// The array size is written out, so a new enumerator needs both a row and a larger count. A count
// larger than the rows leaves value-initialised pairs with empty text at the end; too many rows do
// not compile.
template <>
struct EnumNames<QuestInfo_SubscribeSocial::Social> {
    using T = QuestInfo_SubscribeSocial::Social;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{{
        {T::Diskord, "Diskord"},
        {T::YouTube, "YouTube"},
        {T::Instagram, "Instagram"},
    }};
};

template <>
struct EnumNames<QuestInfo_WatchAds::AdType> {
    using T = QuestInfo_WatchAds::AdType;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{{
        {T::None, "None"},
        {T::RewardedVideo, "RewardedVideo"},
        {T::Interstitial, "Interstitial"},
    }};
};

// Parameters of one quest; which field counts depends on the quest's type.
struct QuestData {
    std::string Asset;   // "QuestInfo_Kill", ...
    int PlayerType = 0;  // WinRound, StartMatch
    int TargetType = 0;  // Kill
    int RankId = 0;      // GetPlayerRank, GetNextbotRank
    int WeaponId = 0;    // PickUpWeapon, BuyWeapon
    int MapId = 0;       // OpenMap
    // The default 0 is also Diskord, so an unset field can't be told from that choice by its
    // value; check the quest's type first.
    int SocialType = 0;  // SubcribeSocial: Diskord 0, YouTube 1, Instagram 2
    int AdType = 0;      // WatchAds: None 0, RewardedVideo 1, Interstitial 2
};

// Material lists of a weapon skin: Parts[i].Materials[j] is slot j of the weapon's i-th renderer.
class WeaponSkin {
public:
    // The materials of one renderer, in slot order. Position carries the meaning, so an entry
    // can't be removed without shifting the later slots.
    struct SkinMaterialsPreset {
        std::vector<MaterialRef> Materials;
    };
    struct SkinPreset {
        std::vector<SkinMaterialsPreset> Parts;
    };
    // Takes the lists by value and moves them in. With no argument the skin has no parts, so
    // readers must allow for an empty list.
    explicit WeaponSkin(SkinPreset renderer = {}) : _renderer(std::move(renderer)) {}
    const SkinPreset& GetRenderer() const { return _renderer; }

private:
    SkinPreset _renderer;
};

// A new instance has empty lists and mostly zero numbers, so it is of little use until the loader
// has filled it.
class Configuration {
public:
    // The numbers are identifiers, not campaign positions: BigCity is 2 here but comes first in
    // MapsOrder().
    enum class MapType : int {
        None = 0,
        Labyrinth = 1,
        BigCity = 2,
        DeDust2 = 3,
        Lloydminster = 4,
        Backrooms = 5,
        Deathmatch = 6,
        Sandbox = 7,
        Roblox = 8,
        Winter = 9,
        Ship = 10,
        Parking = 11,
        Italy = 12,
    };
    // The getters that choose between two sides test for Human alone, so None falls on the Nextbot
    // side.
    enum class PlayerType : int { None = 0, Human = 1, Nextbot = 2 };
    // None is last, at 6, and zero is Pistol. A zeroed value therefore means a real category, not
    // a missing one.
    enum class StoreWeaponType : int {
        Pistol = 0,
        Rifle = 1,
        Sniper = 2,
        Launcher = 3,
        SMG = 4,
        Shotgun = 5,
        None = 6,
    };
    // Values count up from None, so each is one more than the digit in its name: Skin_0 is 1 and
    // Skin_9 is 10.
    enum class StoreWeaponSkinType : int {
        None = 0,
        Skin_0,
        Skin_1,
        Skin_2,
        Skin_3,
        Skin_4,
        Skin_5,
        Skin_6,
        Skin_7,
        Skin_8,
        Skin_9,
    };
    enum class RankRewardType : int { None = 0, Gold = 1, Map = 2, Skin = 3, Weapon = 4 };

    struct SelectionColorPreset {
        engine::Vec4 On{1.f};
        engine::Vec4 Off{1.f};
    };
    // A Type of None marks the empty record GetMapInfo() returns for a type that has no entry.
    struct MapInfoPreset {
        std::string Name;
        MapType Type = MapType::None;
        ImageRef Preview;
        ImageRef Thumbnail;
    };
    // GetPlayerInfo() returns this with Type None when the side has no entry.
    struct PlayerInfoPreset {
        std::string Name;
        PlayerType Type = PlayerType::None;
        ImageRef Icon;
    };
    struct NextbotInfoPreset {
        std::string Name;
        ImageRef Preview;
        SoundRef Sound;
        int Price = 0;
        int StoreId = 0;
        bool TopSkin = false;
    };
    // Both ends default to 0, and the struct itself does not check that From is below To.
    struct RangePreset {
        float From = 0.f;
        float To = 0.f;
    };
    struct NextbotPowerPreset {
        RangePreset Speed;
        RangePreset Scale;
    };
    struct RankPreset {
        std::string RewardTitle;
        std::string RewardDescription;  // a Gold reward's amount, as decimal text
        std::string RankName;
        ImageRef RankIcon;
        int TargetScore = 0;
        ImageRef RewardIcon;
        RankRewardType RewardType = RankRewardType::None;
        int RewardId = 0;
    };
    struct RectPreset {
        engine::Vec2 Position{0.f};
        engine::Vec2 Scale{1.f};
    };
    // The defaults name a real category and a real loot type, so a failed lookup can't be
    // recognised by Type or Weapon; a null Skins is the sign to test.
    struct StoreWeaponPreset {
        std::string Title;
        StoreWeaponType Type = StoreWeaponType::Pistol;
        LootType Weapon = LootType::Jump;
        int Price = 0;
        ImageRef Icon;
        RectPreset IconRect;
        // Copies of the record share this one list, so returning a preset by value doesn't
        // duplicate the skins, and a change made through one copy shows in the others.
        std::shared_ptr<std::vector<WeaponSkin>> Skins;  // null in the empty record
    };
    struct PlayerSkinPreset {
        ImageRef Preview;
    };
    // The default skins sit outside the two lists, so no skinId reaches them;
    // GetDefaultPlayerSkin() does.
    struct PlayerSkins {
        ImageRef HumanDefaultSkin;
        ImageRef NextbotDefaultSkin;
        std::vector<PlayerSkinPreset> Human;
        std::vector<PlayerSkinPreset> Nextbot;
    };
    struct QuestInfoPreset {
        std::string Title;  // may hold "<x>" for the target value
        QuestType Type = QuestType::None;
        QuestData Data;
        int TargetValue = 0;
        int GoldReward = 0;
        // Text, separate from the integer id that GetQuestInfo() takes, which is a position in a
        // list.
        std::string Id;
    };

    // Fixed reward numbers.
    struct Formulas {
        // The formulas are static and read no asset data, so they work even when Data() returns
        // null.
        static int GetWinReward() { return 100; }
        static int GetLoseReward() { return 20; }
        static int GetKillExperience() { return 1; }
    };

    // The shared instance, loaded from the resource "Configuration" on first use; null when
    // it cannot be loaded or breaks a rule the game relies on (logged).
    static Configuration* Data();
    // Replaces the shared instance (tests and content tools); null forgets it.
    static void SetData(std::unique_ptr<Configuration> configuration);
    // The save file: the persistent data directory followed by "/data".
    static std::string FILE_PATCH();
    // The campaign: a new array on every call.
    static std::array<MapType, 12> MapsOrder();

    // A reference to the live list: its contents change when CreateUsers() is called.
    const std::vector<Saves::UserDataPreset>& Users() const { return _users; }
    const std::vector<ImageRef>& MedalsIcons() const { return _medalsIcons; }
    float JumpTime() const { return _jumpTime; }
    int WeaponBulletsCount() const { return _weaponBulletsCount; }
    const std::vector<NextbotInfoPreset>& Nextbots() const { return _nextbots; }
    const std::vector<NextbotPowerPreset>& NextbotPowers() const { return _nextbotPowers; }
    float NextbotDefaultSpeed() const { return _nextbotDefaultSpeed; }
    float NextbotFollowSpeed() const { return _nextbotFollowSpeed; }
    float BulletDamageSize() const { return _bulletDamageSize; }
    float NextbotRespawnTime() const { return _nextbotRespawnTime; }
    float HumanDefaultSpeed() const { return _humanDefaultSpeed; }
    float HumanRunSpeed() const { return _humanRunSpeed; }
    engine::Vec4 LeaderboardPlayerColor() const { return _leaderboardPlayerColor; }
    float PlayerNonDamageTime() const { return _playerNonDamageTime; }
    // Counts the ordinary quests and leaves out the endless ones. With a count of 5, ids 0 to 4
    // are valid for GetQuestInfo(id, false).
    int QuestsCount() const { return static_cast<int>(_quests.size()); }
    const std::vector<std::string>& LoadingHints() const { return _loadingHints; }
    const ImageRef& EmptyWeaponIcon() const { return _emptyWeaponIcon; }
    const RectPreset& EmptyWeaponRect() const { return _emptyWeaponRect; }
    // 60 s on the very first level, the configured round time after it.
    int RoundTime() const;

    // Returned by value, so the result stays usable after the shared instance is replaced.
    MapInfoPreset GetMapInfo(MapType type) const;
    PlayerInfoPreset GetPlayerInfo(PlayerType type) const;
    engine::Vec4 GetMapSelectionColor(bool isOn) const;
    engine::Vec4 GetPlayerSelectionColor(bool isOn) const;
    const std::vector<RankPreset>& GetRanksInfo(PlayerType type) const;
    const std::vector<PlayerSkinPreset>& GetPlayerSkins(PlayerType type) const;
    // The skinId is a zero-based position in that side's list; a negative or too large one throws.
    const ImageRef& GetPlayerSkin(PlayerType type, int skinId) const;
    const ImageRef& GetDefaultPlayerSkin(PlayerType type) const;
    const std::vector<StoreWeaponPreset>& GetStoreWeapons() const { return _storeWeapons; }
    // Here the number is a position in the store list, while the overload below searches by loot
    // type. Casting a LootType to int would pick this one and fetch an unrelated weapon or throw.
    const StoreWeaponPreset& GetStoreWeapon(int id) const { return _storeWeapons.at(id); }
    StoreWeaponPreset GetStoreWeapon(LootType type) const;
    // The flag chooses the list before the id is applied, so the same id names a different entry
    // in each list.
    const QuestInfoPreset& GetQuestInfo(int id, bool fromEndless) const;
    // Draws again on each call, so keep the result if one character must keep its skin. An empty
    // skin list makes it throw.
    const MaterialRef& GetRandomHumanSkin() const;
    // The bot participants' names and colours for one match, names and colours shuffled apart.
    std::vector<std::shared_ptr<GamePlayerInfo>> GetLeaderboardPlayers() const;
    // Replaces the whole list with a copy rather than adding to it.
    void CreateUsers(const std::vector<Saves::UserDataPreset>& users) { _users = users; }

private:
    // The loader writes the private fields directly, so a renamed or retyped field has to be
    // changed there too.
    friend class ConfigurationLoader;

    float _jumpTime = 0.f;
    int _weaponBulletsCount = 0;
    // Searched by Type, so the order of entries doesn't affect which map is found unless a type
    // occurs twice.
    std::vector<MapInfoPreset> _maps;
    SelectionColorPreset _mapSelectionColors;
    std::vector<PlayerInfoPreset> _players;
    SelectionColorPreset _playerSelectionColors;
    float _playerNonDamageTime = 0.f;
    // Must not outnumber _leaderboardColors, since GetLeaderboardPlayers() gives each name a
    // colour of its own index after shuffling.
    std::vector<std::string> _lederboardNames;
    std::vector<engine::Vec4> _leaderboardColors;
    engine::Vec4 _leaderboardPlayerColor{1.f};
    std::vector<NextbotInfoPreset> _nextbots;
    std::vector<NextbotPowerPreset> _nextbotPowers;
    float _nextbotDefaultSpeed = 0.f;
    float _nextbotFollowSpeed = 0.f;
    float _humanDefaultSpeed = 0.f;
    float _humanRunSpeed = 0.f;
    std::vector<MaterialRef> _humanSkins;
    float _bulletDamageSize = 0.f;
    // The one plain number here whose default isn't zero.
    float _nextbotRespawnTime = 5.f;
    // RoundTime() ignores this while the saved level is 0, so read the length through that method.
    int _roundTime = 0;
    std::vector<RankPreset> _humansRanks;
    std::vector<RankPreset> _nextbotsRanks;
    ImageRef _emptyWeaponIcon;
    RectPreset _emptyWeaponRect;
    std::vector<StoreWeaponPreset> _storeWeapons;
    PlayerSkins _playerSkins;
    // This list and the endless one are indexed separately, each from 0.
    std::vector<QuestInfoPreset> _quests;
    std::vector<QuestInfoPreset> _endlessQuests;
    std::vector<Saves::UserDataPreset> _users;
    std::vector<ImageRef> _medalsIcons;
    std::vector<std::string> _loadingHints;
};

// Thirteen rows: None and the twelve maps. MapsOrder() has twelve because it leaves None out.
template <>
struct EnumNames<Configuration::MapType> {
    using T = Configuration::MapType;
    static constexpr std::array<std::pair<T, std::string_view>, 13> kValues{{
        {T::None, "None"},
        {T::Labyrinth, "Labyrinth"},
        {T::BigCity, "BigCity"},
        {T::DeDust2, "DeDust2"},
        {T::Lloydminster, "Lloydminster"},
        {T::Backrooms, "Backrooms"},
        {T::Deathmatch, "Deathmatch"},
        {T::Sandbox, "Sandbox"},
        {T::Roblox, "Roblox"},
        {T::Winter, "Winter"},
        {T::Ship, "Ship"},
        {T::Parking, "Parking"},
        {T::Italy, "Italy"},
    }};
};

template <>
struct EnumNames<Configuration::PlayerType> {
    using T = Configuration::PlayerType;
    static constexpr std::array<std::pair<T, std::string_view>, 3> kValues{{
        {T::None, "None"},
        {T::Human, "Human"},
        {T::Nextbot, "Nextbot"},
    }};
};

// Rows follow the numeric order, which is why None closes the table instead of opening it.
template <>
struct EnumNames<Configuration::StoreWeaponType> {
    using T = Configuration::StoreWeaponType;
    static constexpr std::array<std::pair<T, std::string_view>, 7> kValues{{
        {T::Pistol, "Pistol"},
        {T::Rifle, "Rifle"},
        {T::Sniper, "Sniper"},
        {T::Launcher, "Launcher"},
        {T::SMG, "SMG"},
        {T::Shotgun, "Shotgun"},
        {T::None, "None"},
    }};
};

// Eleven rows: None and ten skins. Each row names its enumerator, so the text doesn't depend on
// the offset between digit and value.
template <>
struct EnumNames<Configuration::StoreWeaponSkinType> {
    using T = Configuration::StoreWeaponSkinType;
    static constexpr std::array<std::pair<T, std::string_view>, 11> kValues{{
        {T::None, "None"},
        {T::Skin_0, "Skin_0"},
        {T::Skin_1, "Skin_1"},
        {T::Skin_2, "Skin_2"},
        {T::Skin_3, "Skin_3"},
        {T::Skin_4, "Skin_4"},
        {T::Skin_5, "Skin_5"},
        {T::Skin_6, "Skin_6"},
        {T::Skin_7, "Skin_7"},
        {T::Skin_8, "Skin_8"},
        {T::Skin_9, "Skin_9"},
    }};
};

// A new reward kind needs its row here as well as its enumerator; the compiler does not report a
// missing one.
template <>
struct EnumNames<Configuration::RankRewardType> {
    using T = Configuration::RankRewardType;
    static constexpr std::array<std::pair<T, std::string_view>, 5> kValues{{
        {T::None, "None"},
        {T::Gold, "Gold"},
        {T::Map, "Map"},
        {T::Skin, "Skin"},
        {T::Weapon, "Weapon"},
    }};
};
