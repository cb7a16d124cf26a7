/*
 * Fills a store cell with one nextbot skin, sells it for gold and sways its picture. Set must run
 * first, as Click and Update work from the preset and the icon it keeps. Ownership is looked up in
 * the saves by store id.
 */
#include "game/ui/menu/Skins_StoreItem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/data/Saves.h"
#include "game/tools/Assets.h"
#include "game/tools/orvik/UITools.h"
#include "game/ui/menu/StoreWindow.h"

namespace {

bool Owned(int storeId) {
    const auto& skins = Saves::Data().Store.BoughtNextbotSkins.Skins;
    return std::find(skins.begin(), skins.end(), storeId) != skins.end();
}

}  // namespace

void Skins_StoreItem::Set(const Configuration::NextbotInfoPreset& skin) {
    Bind(ItemType::Skins);
    engine::GameObject& cell = GetGameObject();
    cell.SetName("StoreSkin_" + std::to_string(skin.StoreId));
    _skinPreset = skin;
    if (auto* icon = cell.Find("Icon")) _iconHolder = icon->GetComponent<engine::Image>();
    _pricePanel = cell.Find("PricePanel");
    _boughtPanel = cell.Find("BoughtPanel");
    if (_titleText) _titleText->SetText(skin.Name);
    if (_priceText) _priceText->SetText(Orvik::UI::Tools::UITools::ToMoneyFormat(skin.Price));
    if (_iconHolder) _iconHolder->SetPreserveAspect(true);
    if (_iconHolder) _iconHolder->SetSprite({Assets::Picture(skin.Preview)});
    // Decides which of the two panels shows, the price or the owned mark, never both.
    const bool bought = Owned(skin.StoreId);
    if (_boughtPanel) _boughtPanel->SetActive(bought);
    if (_pricePanel) _pricePanel->SetActive(!bought);
}

void Skins_StoreItem::Click() {
    if (Bought()) return;
    StoreWindow* window = Window();
    // Too little gold buys nothing and leads to the store window; a price exactly equal to the
    // gold is enough.
    if (Saves::Coins() < _skinPreset.Price) {
        if (window) window->Show();
        return;
    }
    // The purchase goes through without a window too; that is needed only for the redraw.
    Saves::Coins() -= _skinPreset.Price;
    StoreWindow::BuyPlayerSkin(Configuration::PlayerType::Nextbot, _skinPreset.StoreId);
    if (window) {
        window->RedrawMoney();
        window->Show(static_cast<int>(ItemType::Skins));
    }
}

// A flat face seen turning a little about its upright: its width follows the cosine of the
// angle, each cell a little behind the one before.
void Skins_StoreItem::Update() {
    if (!_iconHolder) return;
    const float phase = static_cast<float>(_skinPreset.StoreId) * 0.7f;
    // The angle stays within 0.6 radians, so the width moves between cos 0.6, about 0.83, and 1
    // and the picture never mirrors.
    const float angle = 0.6f * std::sin(engine::Time::RealtimeSinceStartup() * 1.3f + phase);
    auto& transform = _iconHolder->GetTransform();
    transform.SetLocalScale({std::cos(angle), 1.f, 1.f});
}
