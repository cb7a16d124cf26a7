#pragma once
// A cell of the store's grid: its title and price texts, and what a click on it does. The
// cell's layout names the texts "TitleText" and "PricePanel/PriceText"; the cell's object is its
// button.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Text.h"

class StoreWindow;

class StoreItemCore : public engine::Component {
public:
    // What a tab lists; a tab's id is the value of what it lists.
    enum class ItemType : int { Gold = 0, Weapon = 1, Offers = 2, Skins = 3 };

    ItemType MyType() const { return _myType; }
    virtual void Click() {}

protected:
    // The cell's texts and its button bound to Click.
    void Bind(ItemType type);
    // The window the cell sits in.
    StoreWindow* Window() const;

    ItemType _myType = ItemType::Gold;
    engine::Ref<engine::Text> _titleText;
    engine::Ref<engine::Text> _priceText;
};
