#pragma once
// A ceiling panel that hums and now and then flickers: its renderer dims for a moment.
#include "engine/core/Component.h"

class FlickerLight : public engine::Component {
protected:
    void OnEnable() override;

private:
    engine::Task Flicker();
};
