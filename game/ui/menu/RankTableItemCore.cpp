/*
 * Builds the rank ladder's item templates from one shared layout and draws a rank entry on an
 * item. Register ties each template name to an Attach instance, which adds the item class of one
 * reward type. Set copies the entry, draws it and hands over to the subclass through SetReward;
 * DoReward later pays through GiveReward from the same copy, so Set has to come first. A part the
 * layout lacks stays null and is passed over.
 */
#include "game/ui/menu/RankTableItemCore.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/tools/Assets.h"
#include "game/ui/LayoutLoader.h"
#include "game/ui/menu/RankTableItems.h"

namespace {

// Searches depth first, `root` itself excluded, so a match deep inside the first child wins over a
// direct second child of the same name. Part names should therefore be unique within an item.
engine::GameObject* Below(const engine::GameObject& root, const std::string& name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = Below(*child, name)) return found;
    }
    return nullptr;
}

// The reward panels of the row, one per reward type; an item keeps its own and drops the rest.
constexpr std::pair<Configuration::RankRewardType, const char*> kRewardPanels[] = {
    {Configuration::RankRewardType::Gold, "GoldReward"},
    {Configuration::RankRewardType::Map, "MapReward"},
    {Configuration::RankRewardType::Skin, "SkinReward"},
    {Configuration::RankRewardType::Weapon, "WeaponReward"},
};

template <class Item>
void Attach(engine::GameObject& root) {
    auto* item = root.AddComponent<Item>();
    // The item's constructor has already set its type, so Type() can be compared here. For Gold,
    // GoldReward stays on and the other three go off; None matches no panel and switches all four
    // off.
    for (const auto& [type, panel] : kRewardPanels)
        if (engine::GameObject* object = Below(root, panel))
            object->SetActive(type == item->Type());
    // The reached mark is a toggle nobody presses: the ladder sets it.
    if (engine::GameObject* node = Below(root, "ReachedNode")) {
        auto* toggle = node->AddComponent<engine::Toggle>();
        toggle->SetInteractable(false);
        if (engine::GameObject* check = Below(root, "ReachedCheck"))
            toggle->SetCheckGraphic(check->GetComponent<engine::Image>());
    }
}

}  // namespace

void RankTableItemCore::Register() {
    using Type = Configuration::RankRewardType;
    // A new reward type needs a line here, and one in kRewardPanels if it has a panel of its own.
    const std::pair<Type, void (*)(engine::GameObject&)> items[] = {
        {Type::None, Attach<RankTableItem_None>},     {Type::Gold, Attach<RankTableItem_Gold>},
        {Type::Map, Attach<RankTableItem_Map>},       {Type::Skin, Attach<RankTableItem_NewSkin>},
        {Type::Weapon, Attach<RankTableItem_Weapon>},
    };
    for (const auto& [type, attach] : items)
        LayoutLoader::RegisterPart("Prefabs/Interface/RankMilestone_" + std::string(NameOf(type)),
                                   "UI/RankMilestone", attach);
}

template <class T>
T* RankTableItemCore::Part(const std::string& name) const {
    engine::GameObject* object = Below(GetGameObject(), name);
    return object ? object->GetComponent<T>() : nullptr;
}

// The template's body is in this source file, so a subclass compiled elsewhere links only for the
// types instantiated here; Part with another component type from there needs its own line.
template engine::Text* RankTableItemCore::Part<engine::Text>(const std::string&) const;
template engine::Image* RankTableItemCore::Part<engine::Image>(const std::string&) const;

void RankTableItemCore::Resolve() {
    if (_resolved) return;
    // Set before the lookups, so a missing part is looked for once and stays null for good.
    _resolved = true;
    _rewardedToggle = Part<engine::Toggle>("ReachedNode");
    _reachedTick = Below(GetGameObject(), "ReachedTick");
    _progressBarValue = Part<engine::Image>("ProgressValue");
    _rankTitleLabel = Part<engine::Text>("RankTitleLabel");
    _rankIcon = Part<engine::Image>("RankIcon");
    _scoreValueLabel = Part<engine::Text>("ScoreValueLabel");
}

void RankTableItemCore::Set(const Configuration::RankPreset& info) {
    Resolve();
    _info = info;
    ShowReached(false);
    if (_progressBarValue) _progressBarValue->SetFillAmount(0.f);
    if (_rankTitleLabel) _rankTitleLabel->SetText(info.RankName);
    if (_rankIcon) {
        auto icon = Assets::Picture(info.RankIcon);
        _rankIcon->SetEnabled(icon != nullptr);
        if (icon) _rankIcon->SetSprite({icon});
    }
    if (_scoreValueLabel) _scoreValueLabel->SetText(std::to_string(info.TargetScore));
    SetReward();
}

void RankTableItemCore::SetProgress(float progress) {
    Resolve();
    // Calling this at all marks the rank reached: a progress of 0 gives the mark with an empty
    // bar.
    ShowReached(true);
    if (_progressBarValue) _progressBarValue->SetFillAmount(progress);
}

void RankTableItemCore::HideProgressBar() {
    Resolve();
    if (!_progressBarValue) return;
    if (engine::GameObject* bar = _progressBarValue->GetGameObject().Parent())
        bar->SetActive(false);
}

// Nothing here remembers a payment: each call pays again, so the caller keeps it to one.
void RankTableItemCore::DoReward() {
    engine::Log::Info("Reward: ", NameOf(_info.RewardType), " | ", _info.RewardTitle);
    GiveReward();
}

void RankTableItemCore::ShowReached(bool reached) {
    if (_rewardedToggle) _rewardedToggle->SetIsOnWithoutNotify(reached);
    if (_reachedTick) _reachedTick->SetActive(reached);
}

bool RankTableItemCore::Reached() const {
    return _rewardedToggle && _rewardedToggle->IsOn();
}

float RankTableItemCore::Progress() const {
    return _progressBarValue ? _progressBarValue->FillAmount() : 0.f;
}
