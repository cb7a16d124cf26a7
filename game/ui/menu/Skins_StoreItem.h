#pragma once
// A nextbot skin's cell: its name, its face turning slowly like the flat nextbot it is, and
// its price or a mark that it is owned. A click buys it. Named "StoreSkin_<StoreId>".
#include "engine/ui/Image.h"
#include "game/data/Configuration.h"
#include "game/ui/menu/StoreItemCore.h"

class Skins_StoreItem : public StoreItemCore {
public:
    void Set(const Configuration::NextbotInfoPreset& skin);
    // Nothing when owned; the gold tab when the gold falls short; else bought, and the skin
    // tab drawn again.
    void Click() override;
    const Configuration::NextbotInfoPreset& Preset() const { return _skinPreset; }
    bool Bought() const { return _boughtPanel && _boughtPanel->ActiveSelf(); }

protected:
    void Update() override;

private:
    engine::Ref<engine::Image> _iconHolder;
    engine::Ref<engine::GameObject> _pricePanel;
    engine::Ref<engine::GameObject> _boughtPanel;
    Configuration::NextbotInfoPreset _skinPreset;
};
