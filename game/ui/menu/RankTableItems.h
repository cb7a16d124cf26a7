#pragma once
// The item of each reward type: what it shows beside the rank and what it pays.
#include "game/ui/menu/RankTableItemCore.h"

class RankTableItem_None : public RankTableItemCore {
public:
    RankTableItem_None() { _type = RewardType::None; }
};

// Gold: the amount written in the entry's description.
class RankTableItem_Gold : public RankTableItemCore {
public:
    RankTableItem_Gold() { _type = RewardType::Gold; }
    // The decimal amount of `description`, blanks around it allowed; nothing for other text.
    static std::optional<int> Amount(const std::string& description);

protected:
    void SetReward() override;
    void GiveReward() override;
};

// A map unlocked, and the skin of the same number for the side selected in the menu.
class RankTableItem_Map : public RankTableItemCore {
public:
    RankTableItem_Map() { _type = RewardType::Map; }
    static Configuration::MapType MapOf(int rewardId);

protected:
    void SetReward() override;
    void GiveReward() override;
};

// A skin for the side selected in the menu.
class RankTableItem_NewSkin : public RankTableItemCore {
public:
    RankTableItem_NewSkin() { _type = RewardType::Skin; }

protected:
    void SetReward() override;
    void GiveReward() override;
};

// The ladder's rifle (reward id 0); other ids grant nothing.
class RankTableItem_Weapon : public RankTableItemCore {
public:
    RankTableItem_Weapon() { _type = RewardType::Weapon; }

protected:
    void SetReward() override;
    void GiveReward() override;
};
