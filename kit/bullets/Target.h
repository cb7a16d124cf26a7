#pragma once
// A practice target: a plate that falls back when shot and stands up again a moment later.
#include "engine/core/Component.h"

namespace kit {

class Target : public engine::Component {
public:
    void Hit();
    bool IsDown() const { return _down > 0.f; }
    int Hits() const { return _hits; }

    float resetSeconds = 2.5f;

protected:
    void Update() override;

private:
    float _down = 0.f;
    float _tilt = 0.f;
    int _hits = 0;
};

}  // namespace kit
