/*
 * Fixes the number and the name of each loot kind, so that NameOf, EnumFromName and IsNamedValue
 * work for them.
 */
#pragma once
// The kinds of pickup lying on a map. They also name the weapons everywhere: `None` (20) means
// no weapon, 0 is `Jump`. Saved data and the configuration store them by value.
#include "game/data/EnumNames.h"

enum class LootType : int {
    Jump = 0,
    Weapon_1,
    Weapon_2,
    Weapon_3,
    Weapon_4,
    Weapon_5,
    Weapon_6,
    Weapon_7,
    Weapon_8,
    Weapon_9,
    Weapon_10,
    Weapon_11,
    Weapon_12,
    Weapon_13,
    Weapon_14,
    Weapon_15,
    Weapon_16,
    Weapon_17,
    Weapon_18,
    Weapon_19,
    // Sits inside the weapon run, so from here on numbers and names part: Weapon_19 is 19 but
    // Weapon_20 is 21.
    None = 20,
    Weapon_20 = 21,
    InfinitySpeed = 22,
    Wings = 23,
    Coin = 24,
    GoldBar = 25,
    Car_0 = 26,
    Car_1 = 27,
    // The upper bound of the saved PlayerSelectedWeapon; a kind added after it needs that range in
    // the key table moved as well.
    Car_2 = 28,
};

template <>
struct EnumNames<LootType> {
    using T = LootType;
    // One row per enumerator. A kind without a row has an empty name, and the configuration loader
    // refuses its number.
    static constexpr std::array<std::pair<T, std::string_view>, 29> kValues{{
        {T::Jump, "Jump"},
        {T::Weapon_1, "Weapon_1"},
        {T::Weapon_2, "Weapon_2"},
        {T::Weapon_3, "Weapon_3"},
        {T::Weapon_4, "Weapon_4"},
        {T::Weapon_5, "Weapon_5"},
        {T::Weapon_6, "Weapon_6"},
        {T::Weapon_7, "Weapon_7"},
        {T::Weapon_8, "Weapon_8"},
        {T::Weapon_9, "Weapon_9"},
        {T::Weapon_10, "Weapon_10"},
        {T::Weapon_11, "Weapon_11"},
        {T::Weapon_12, "Weapon_12"},
        {T::Weapon_13, "Weapon_13"},
        {T::Weapon_14, "Weapon_14"},
        {T::Weapon_15, "Weapon_15"},
        {T::Weapon_16, "Weapon_16"},
        {T::Weapon_17, "Weapon_17"},
        {T::Weapon_18, "Weapon_18"},
        {T::Weapon_19, "Weapon_19"},
        {T::None, "None"},
        {T::Weapon_20, "Weapon_20"},
        {T::InfinitySpeed, "InfinitySpeed"},
        {T::Wings, "Wings"},
        {T::Coin, "Coin"},
        {T::GoldBar, "GoldBar"},
        {T::Car_0, "Car_0"},
        {T::Car_1, "Car_1"},
        {T::Car_2, "Car_2"},
    }};
};
