/*
 * Each `Tick` reads the weapon's numbers, 0 without a weapon, and passes them with the counter's
 * own `_shown` to `ShowNumber`, which does the writing.
 */
#include "kit/ui/AmmunitionTexts.h"

#include <charconv>

#include "engine/ui/Text.h"
#include "kit/weapons/WeaponBehaviour.h"

namespace kit {

// `shown` is the caller's memory of the text and starts at -1, so a first 0 is still written.
void ShowNumber(engine::Text& text, int value, int& shown) {
    if (value == shown) return;
    shown = value;
    char digits[16];
    const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    text.SetText(std::string(digits, end));
}

void TextAmmunitionCurrent::Awake() {
    Element::Awake();
    _text = GetComponent<engine::Text>();
}

void TextAmmunitionCurrent::Tick(const WeaponBehaviour* weapon) {
    if (!_text) return;
    const int current = weapon ? weapon->GetAmmunitionCurrent() : 0;
    const int total = weapon ? weapon->GetAmmunitionTotal() : 0;
    ShowNumber(*_text, current, _shown);
    // With a total of 30 the limit is 7.5: 7 is low, 8 is not. A total of 0 is never low.
    const bool low =
        total > 0 && static_cast<float>(current) <= lowShare * static_cast<float>(total);
    _text->SetColor(low ? colourLow : colourFull);
}

void TextAmmunitionTotal::Awake() {
    Element::Awake();
    _text = GetComponent<engine::Text>();
}

int TextAmmunitionTotal::Reserve(const WeaponBehaviour& weapon) const {
    return weapon.GetAmmunitionTotal();
}

void TextAmmunitionTotal::Tick(const WeaponBehaviour* weapon) {
    if (_text) ShowNumber(*_text, weapon ? Reserve(*weapon) : 0, _shown);
}

}  // namespace kit
