#include "game/ui/menu/MoneyHolder.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "game/data/Saves.h"
#include "game/match/GameStatus.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/Interface.h"
#include "game/ui/menu/ProfileWindow.h"

namespace {

engine::GameObject* Below(const engine::GameObject& root, std::string_view name) {
    for (engine::GameObject* child : root.Children()) {
        if (child->Name() == name) return child;
        if (engine::GameObject* found = Below(*child, name)) return found;
    }
    return nullptr;
}

engine::Text* LabelBelow(const engine::GameObject& root) {
    engine::GameObject* label = Below(root, "MoneyLabel");
    return label ? label->GetComponent<engine::Text>() : nullptr;
}

std::string Format(std::int64_t value) {
    return Orvik::UI::Tools::UITools::ToMoneyFormat(value);
}

}  // namespace

void MoneyHolder::Awake() {
    _valueLabel = LabelBelow(GetGameObject());
    _pill = Below(GetGameObject(), "MoneyPill");
    if (!_valueLabel) engine::Log::Error("the gold display has no MoneyLabel");
    _shown = _target = Saves::Coins();
    Redraw();
}

void MoneyHolder::Redraw() {
    const std::int64_t coins = Saves::Coins();
    if (coins != _target) {
        _from = static_cast<float>(_shown);
        _elapsed = 0.f;
        _target = coins;
    }
    // Nothing to count while no one sees it, and spending shows at once.
    if (!PillShown() || _target < _shown) _shown = _target;
    Draw(_shown);
    if (const Interface* ui = Interface::Instance())
        for (auto* holder : ui->GetComponentsInChildren<OneTimeMoneyHolder>(true)) holder->Redraw();
}

bool MoneyHolder::PillShown() const {
    return _pill && _pill->ActiveInHierarchy();
}

void MoneyHolder::Draw(std::int64_t value) {
    if (_valueLabel) _valueLabel->SetText(Format(value));
}

void MoneyHolder::Update() {
    // Gold changed by pickups and rewards alike: the display follows the saved value.
    if (Saves::Coins() != _target) Redraw();
    if (_shown == _target) return;
    _elapsed += engine::Time::DeltaTime();
    const float t = std::min(_elapsed / kCountSeconds, 1.f);
    const float eased = 1.f - (1.f - t) * (1.f - t);
    _shown = t >= 1.f ? _target
                      : static_cast<std::int64_t>(
                            std::lround(_from + (static_cast<float>(_target) - _from) * eased));
    Draw(_shown);
}

void MoneyHolder::LateUpdate() {
    // Over every window, and out of the way while a round is played or loads, and while the
    // settings window is open (its close button sits in the pill's corner), the controls'
    // editor it opens (its size slider runs under the pill) or the profile (raised over the
    // on-screen keyboard, its close button meets the pill on a 4:3 screen).
    const Interface* ui = Interface::Instance();
    const auto opened = [ui](engine::Ref<WindowCore> Interface::WindowsPreset::*slot) {
        const WindowCore* window = ui ? (ui->Windows().*slot).Get() : nullptr;
        return window && window->Opened();
    };
    const bool shown = CurrentGameStatus() != StatusOfGame::Game &&
                       !opened(&Interface::WindowsPreset::Loading) &&
                       !opened(&Interface::WindowsPreset::Settings) &&
                       !opened(&Interface::WindowsPreset::HudLayout) &&
                       !(ProfileWindow::Find() && ProfileWindow::Find()->Opened());
    if (_pill && _pill->ActiveSelf() != shown) _pill->SetActive(shown);
    engine::GameObject& self = GetGameObject();
    if (self.Parent() && self.SiblingIndex() + 1 != self.Parent()->ChildCount())
        self.SetAsLastSibling();
}

void OneTimeMoneyHolder::Awake() {
    _valueLabel = LabelBelow(GetGameObject());
    if (!_valueLabel)
        engine::Log::Error("a gold display has no MoneyLabel: ", GetGameObject().Name());
}

void OneTimeMoneyHolder::Redraw() {
    if (_valueLabel) _valueLabel->SetText(Format(Saves::Coins()));
}
