#pragma once
// The ammunition counters on the text of their own object: the rounds in the magazine
// (red when it runs low) and the reserve. A text is rewritten only when its number changes.
#include "engine/core/Math.h"
#include "kit/ui/Element.h"

namespace engine {
class Text;
}

namespace kit {

class TextAmmunitionCurrent : public Element {
public:
    engine::Vec4 colourFull{1.f};
    engine::Vec4 colourLow{1.f, 0.3f, 0.25f, 1.f};
    // At or below this share of the magazine the counter turns red.
    float lowShare = 0.25f;

protected:
    void Awake() override;
    void Tick(const WeaponBehaviour* weapon) override;

private:
    engine::Text* _text = nullptr;
    int _shown = -1;
};

// The reserve beside the magazine counter. The kit shows the magazine's capacity; a game with
// a count of spare rounds overrides Reserve.
class TextAmmunitionTotal : public Element {
protected:
    void Awake() override;
    void Tick(const WeaponBehaviour* weapon) override;
    virtual int Reserve(const WeaponBehaviour& weapon) const;

private:
    engine::Text* _text = nullptr;
    int _shown = -1;
};

// Writes `value` into the text unless it already shows it.
void ShowNumber(engine::Text& text, int value, int& shown);

}  // namespace kit
