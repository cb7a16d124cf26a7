#pragma once
// A ceiling panel that hums and now and then flickers: its renderer dims for a moment, its hum
// (the source on its object, if any) drops and the tube crackles.
#include "engine/core/Component.h"

class FlickerLight : public engine::Component {
public:
    // The hum's volume while the tube is lit and while it is dark.
    static constexpr float kHum = 0.15f;
    static constexpr float kDarkHum = 0.03f;

    // The hum on `panel`: a quiet loop heard within a few metres.
    static void AddHum(engine::GameObject& panel);

protected:
    void OnEnable() override;

private:
    engine::Task Flicker();
};
