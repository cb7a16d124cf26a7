/*
 * Gives the quest kinds fixed numbers and a name each, so that text can be turned into a kind and
 * back.
 */
#pragma once
// The kinds of daily quest; part of the configuration's data format.
#include "game/data/EnumNames.h"

enum class QuestType : int {
    None = 0,
    WinRound = 1,
    StartMatch = 2,
    GetPlayerRank = 3,
    Kill = 4,
    GetNextbotRank = 5,
    SpinFortuneWheel = 6,
    PickUpWeapon = 7,
    BuyWeapon = 8,
    OpenMap = 9,
    SubcribeSocial = 10,
    WatchAds = 11,
};

template <>
struct EnumNames<QuestType> {
    using T = QuestType;
    // The array's size is written out: a new kind needs a row and a larger count, and without them
    // it has no name and is refused in a configuration.
    static constexpr std::array<std::pair<T, std::string_view>, 12> kValues{{
        {T::None, "None"},
        {T::WinRound, "WinRound"},
        {T::StartMatch, "StartMatch"},
        {T::GetPlayerRank, "GetPlayerRank"},
        {T::Kill, "Kill"},
        {T::GetNextbotRank, "GetNextbotRank"},
        {T::SpinFortuneWheel, "SpinFortuneWheel"},
        {T::PickUpWeapon, "PickUpWeapon"},
        {T::BuyWeapon, "BuyWeapon"},
        {T::OpenMap, "OpenMap"},
        {T::SubcribeSocial, "SubcribeSocial"},
        {T::WatchAds, "WatchAds"},
    }};
};
