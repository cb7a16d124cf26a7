#pragma once
// The gold on screen. `MoneyHolder` is the main display, one per scene: a pill at the top
// corner, shown whenever no round is being played, that counts up to a new amount rather than
// jumping and follows every change of the saved gold, wherever it was made. Each
// `OneTimeMoneyHolder` inside a window redraws when its window opens and whenever the main
// display does. Built from the layout "UI/MoneyHolder".
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/core/Singleton.h"
#include "engine/ui/Text.h"

class MoneyHolder : public engine::Singleton<MoneyHolder> {
public:
    // A gain counts up to the saved gold within this many seconds; a loss is shown at once.
    static constexpr float kCountSeconds = 0.5f;

    // The saved gold into this display and every secondary one.
    void Redraw();
    const std::string& Text() const { return _valueLabel->GetText(); }
    // The amount the label shows now, mid-count included.
    std::int64_t Shown() const { return _shown; }
    bool PillShown() const;

protected:
    void Awake() override;
    void Update() override;
    void LateUpdate() override;

private:
    void Draw(std::int64_t value);

    engine::Ref<engine::Text> _valueLabel;
    engine::Ref<engine::GameObject> _pill;
    std::int64_t _shown = 0;
    std::int64_t _target = 0;
    float _from = 0.f;
    float _elapsed = 0.f;
};

// A gold display inside a window: redrawn when it is enabled and when the main one redraws.
class OneTimeMoneyHolder : public engine::Component {
public:
    void Redraw();

protected:
    void Awake() override;
    void OnEnable() override { Redraw(); }

private:
    engine::Ref<engine::Text> _valueLabel;
};
