/*
 * Presents one quest as a row: Awake finds the widgets by name, Bind ties the row to its window
 * and slot, and Set writes the texts, fill and panels. The row decides nothing about rewards; its
 * button passes the slot to the window's Collect. Every widget is optional, and a missing one just
 * leaves its part undrawn.
 */
#include "game/ui/menu/QuestItem.h"

#include <algorithm>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/menu/QuestsWindow.h"

namespace {

constexpr float kCollectedAlpha = 0.6f;

// Depth-first search: a child's whole subtree is tried before its next sibling, and the first
// match wins, so names should be unique within a row.
engine::GameObject* Below(const engine::GameObject& object, std::string_view name) {
    for (engine::GameObject* child : object.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = Below(*child, name)) return found;
    }
    return nullptr;
}

template <class T>
T* Widget(const engine::GameObject& row, std::string_view name) {
    engine::GameObject* object = Below(row, name);
    return object ? object->GetComponent<T>() : nullptr;
}

std::string WithTarget(std::string title, int target) {
    const std::string value = std::to_string(target);
    // The search resumes after the inserted number, so the loop moves forward through the title.
    // "Win <x> rounds" with target 3 becomes "Win 3 rounds".
    for (auto at = title.find("<x>"); at != std::string::npos; at = title.find("<x>", at))
        title.replace(at, 3, value), at += value.size();
    return title;
}

}  // namespace

void QuestItem::Awake() {
    const engine::GameObject& row = GetGameObject();
    _titleLabel = Widget<engine::Text>(row, "TitleLabel");
    _targetLabel = Widget<engine::Text>(row, "TargetLabel");
    _rewardLabel = Widget<engine::Text>(row, "RewardLabel");
    _progressFill = Widget<engine::Image>(row, "ProgressFill");
    _receivedPanel = Below(row, "ReceivedPanel");
    _buttonsPanel = Below(row, "ButtonsPanel");
    _getButton = Widget<engine::Button>(row, "GetButton");
    if (_getButton) _getButton->OnClick().AddListener([this] { Get(); });
}

void QuestItem::Bind(QuestsWindow& window, int slot) {
    window_ = &window;
    // Runs after Awake, which looks the button up by the plain name "GetButton" that is replaced
    // here.
    slot_ = slot;
    // Each row's button answers to its own name on the console.
    if (_getButton) _getButton->GetGameObject().SetName("GetButton" + std::to_string(slot));
}

void QuestItem::Set(const QuestInfoPreset& data, int currentValue, bool rewardReceived) {
    _data = data;
    const int target = data.TargetValue;
    // Progress beyond the target is shown as the target: 7 of 5 reads "5/5". The inner max keeps
    // the clamp's bounds in order when the target is negative.
    const int value = std::clamp(currentValue, 0, std::max(target, 0));
    const bool reached = value >= target;
    if (_titleLabel) _titleLabel->SetText(WithTarget(data.Title, target));
    if (_targetLabel) _targetLabel->SetText(std::to_string(value) + "/" + std::to_string(target));
    if (_rewardLabel)
        _rewardLabel->SetText(Orvik::UI::Tools::UITools::ToMoneyFormat(data.GoldReward));
    // A target of zero or less would make the division meaningless, so the bar is shown full; such
    // a quest also counts as reached.
    if (_progressFill)
        _progressFill->SetFillAmount(target > 0 ? static_cast<float>(value) / target : 1.f);
    if (_getButton) _getButton->SetInteractable(reached);
    if (_receivedPanel) _receivedPanel->SetActive(rewardReceived);
    if (_buttonsPanel) _buttonsPanel->SetActive(!rewardReceived);
    // A collected quest steps back; one waiting to be collected beckons.
    auto* group = GetGameObject().GetComponent<engine::CanvasGroup>();
    if (!group) group = GetGameObject().AddComponent<engine::CanvasGroup>();
    group->SetAlpha(rewardReceived ? kCollectedAlpha : 1.f);
    if (reached && !rewardReceived) Beckon();
}

void QuestItem::Beckon() {
    if (!_rewardLabel) return;
    // The tween holds its own reference and tests it on each step, as the row may be destroyed
    // while the endless loop is still running. A size of 20 swells to 23.
    engine::Ref<engine::Text> label = _rewardLabel;
    const float size = label->FontSize();
    GetScene()
        .GetTweens()
        .Float(&label->GetGameObject(), size, size * 1.15f, 0.6f,
               [label](float s) {
                   if (label) label->SetFontSize(s);
               })
        .SetEase(engine::Ease::InOutSine)
        .SetLoops(-1, true)
        .SetUnscaled();
}

void QuestItem::Get() {
    if (window_) window_->Collect(slot_);
}
