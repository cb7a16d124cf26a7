/*
 * Binds one card to a nextbot preset and passes its clicks on to the window. Set has to come
 * first: it stores the window and the preset that Locked, Click and Unlock work from, and without
 * a window a click spawns nothing.
 */
#include "game/ui/sandbox/SandboxItem.h"

#include <algorithm>

#include "engine/platform/Haptics.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/tools/Assets.h"
#include "game/ui/sandbox/SandboxWindow.h"

void SandboxItem::FindParts() {
    engine::GameObject& card = GetGameObject();
    if (auto* title = card.Find("TitleLabel")) _titleLabel = title->GetComponent<engine::Text>();
    if (auto* icon = card.Find("IconHolder")) _iconHolder = icon->GetComponent<engine::Image>();
    _adPanel = card.Find("AdPanel");
    if (auto* button = card.GetComponent<engine::Button>())
        button->OnClick().AddListener([this] { Click(); });
}

void SandboxItem::Set(const Configuration::NextbotInfoPreset& info, SandboxWindow& window) {
    // A window still null marks the first Set, so setting the card again adds no second click
    // listener, which would spawn twice per click.
    if (!_window) FindParts();
    _window = &window;
    _info = info;
    if (_titleLabel) _titleLabel->SetText(info.Name);
    if (_iconHolder)
        if (auto picture = Assets::Picture(info.Preview)) {
            _iconHolder->SetSprite({picture});
            _iconHolder->SetColor(engine::Vec4(1.f));
        }
    if (_adPanel) _adPanel->SetActive(Locked());
}

bool SandboxItem::Locked() const {
    // A kind that is no top skin is never locked, and a top skin with no window to ask counts as
    // locked.
    if (!_info.TopSkin || !_window) return _info.TopSkin;
    const auto& unlocked = _window->UnlockedAdItems();
    return std::find(unlocked.begin(), unlocked.end(), _info.StoreId) == unlocked.end();
}

void SandboxItem::Click() {
    engine::Haptics::Play(engine::Haptics::Pulse::Light);
    if (_window) _window->SelectItem(_info);
}

void SandboxItem::Unlock() {
    if (!_window) return;
    _window->Unlock(_info.StoreId);
    _window->SelectItem(_info);
    if (_adPanel) _adPanel->SetActive(false);
}
