#pragma once
// The first cell of the weapon and skin tabs (and a card of the offers tab): every weapon, or
// every nextbot skin, for 20000 gold. The whole price is taken even for goods already owned.
#include "engine/core/Component.h"
#include "game/ui/menu/StoreItemCore.h"

class BuyAllOffer_StoreItem : public engine::Component {
public:
    using ItemType = StoreItemCore::ItemType;

    // `Weapon` buys every weapon, any other type every nextbot skin; binds the cell's button.
    void Set(ItemType type);
    ItemType MyType() const { return _myType; }
    void Click();

private:
    ItemType _myType = ItemType::Weapon;
};
