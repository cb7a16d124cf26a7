#pragma once
// Everything the game remembers between launches: typed values mirrored one-to-one to
// preference keys, and the save file's tree. Loaded on first touch; written by Save(), which
// the status object calls, waiting for the disk, on pause, focus loss, quit and its own
// destruction.
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "game/data/LootType.h"

namespace Orvik::Saves {

class Saves {
public:
    // A rival of the rating list, or the player's own entry.
    struct UserDataPreset {
        std::string Nickname;
        int Level = 0;
        int Coins = 0;
        int SurvivalTime = 0;
        int GetScore() const { return Coins + SurvivalTime; }
    };
    // One bought weapon and the skins bought for it.
    struct StoreWeaponDataPreset {
        LootType Type = LootType::Weapon_5;
        std::vector<int> Skins;  // Configuration::StoreWeaponSkinType values
    };
    struct PlayerSkinDataPreset {
        std::vector<int> Skins;  // store ids
    };
    struct StoreDataPreset {
        std::vector<StoreWeaponDataPreset> BoughtWeapons;
        PlayerSkinDataPreset BoughtHumanSkins;
        PlayerSkinDataPreset BoughtNextbotSkins;
    };
    struct DataPreset {
        std::string Version = "v04292023_b";
        StoreDataPreset Store;
        std::vector<UserDataPreset> Users;
        UserDataPreset PlayerInfo{"Player", 1, 0, 0};
    };

    // Longest nickname kept, in characters; the rating's rivals kept from a save file.
    static constexpr std::size_t kMostNicknameLength = 32;
    static constexpr std::size_t kMostUsers = 1000;

    struct State;  // the loaded values; defined where they are loaded

    // One saved value: its preference key, its default (the alternative it holds is the
    // value's type) and where the loaded value lives.
    struct SavedKey {
        using Value = std::variant<int, float, bool, std::string>;
        // The values a number may hold; a stored one outside them is clamped on load (logged
        // with its key and stored text) and Set refuses it.
        struct Range {
            double Low, High;
        };
        std::string_view Name;
        Value Default;
        std::variant<int State::*, float State::*, bool State::*, std::string State::*> Field;
        std::optional<Range> Domain;
    };
    // Every saved value, in the order the console lists them.
    static std::span<const SavedKey> Keys();
    static const SavedKey* FindKey(std::string_view name);
    static SavedKey::Value Get(const SavedKey& key);
    // False, changing nothing, when `value` is not of the key's type or outside its domain
    // (a nickname longer than kMostNicknameLength).
    static bool Set(const SavedKey& key, const SavedKey::Value& value);

    // The saved values, loaded on first touch. Changes stay in memory until Save().
    static int& Level();
    static int& Location();
    static int& Coins();
    static float& CameraSensitivity();
    static bool& Sounds();
    static bool& Vibro();
    // The nextbots' loops apart from the other sounds, 0..1; arrows at the screen's edge to
    // nextbots chasing the user out of view.
    static float& NextbotsVolume();
    static bool& ChaserIndicator();
    static std::string& PlayerName();
    static int& PlayerScore();
    static int& PlayerHumanRank();
    static int& PlayerNextbotRank();
    static int& PlayerHumanKills();
    static int& PlayerNextbotKills();
    static int& PlayerHumanLastReward();
    static int& PlayerNextbotLastReward();
    static int& PlayerSelectedWeapon();
    static int& HumanSelectedSkin();
    static int& NextbotSelectedSkin();
    static bool& FirstLaunch();
    static bool& RateUsShown();
    static DataPreset& Data();

    // Whether a map is unlocked ("Map_{0}_Opened"); four maps are open before any key exists.
    static bool IsMapOpened(int mapType);
    static void OpenMap(int mapType, bool opened = true);

    // Writes every value to its preference key and the whole tree to the save file, on the
    // preferences' writer thread: the frame pays for neither transaction nor disk flush.
    static void Save();
    // The same, returning once both are on the disk: before the process may end (a quit, a
    // pause after which the system may kill it). False when a write failed (logged).
    static bool SaveAndWait();
    // Forgets what was loaded, so the next touch loads again (a new data directory, tests).
    static void Unload();
    static bool Loaded();

private:
    static State& Loaded_();
};

// `name` as valid UTF-8 of at most kMostNicknameLength characters (logged when cut).
std::string BoundedNickname(std::string_view name);

// The save file's text: compact JSON, members in declaration order, enumerations as integers.
std::string ToJson(const Saves::DataPreset& data);
// Parses a save file; members it does not know are ignored, missing ones keep their defaults.
// Returns nothing, with the reason in `error`, when the text is no such tree.
std::optional<Saves::DataPreset> FromJson(const std::string& text, std::string& error);

}  // namespace Orvik::Saves

using Orvik::Saves::Saves;
