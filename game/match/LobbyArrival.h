#pragma once
// The lobby's turntable arrives after the menu's first frame. The frame the lobby shows on
// draws the interface over the map's sky alone; from the next frame the table and the map on
// it grow in. The driver builds the shaders of the turntable's materials on that later frame,
// not on the one a player waits for at start-up (tens of milliseconds on a software driver).
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tweens.h"

class LobbyArrival : public engine::Component {
public:
    static constexpr float kGrowSeconds = 0.45f;

    // Hides `parts` for the rest of this frame, then grows each from nearly nothing to its
    // scale. An arrival still under way ends at once first.
    void Begin(const std::vector<engine::GameObject*>& parts);
    // No part is hidden or growing.
    bool Arrived() const;

protected:
    void Update() override;

private:
    struct Part {
        engine::Ref<engine::GameObject> object;
        engine::Vec3 scale;
    };
    void Finish();

    std::vector<Part> waiting_;
    long hiddenOnFrame_ = 0;
    std::vector<engine::Tween> growing_;
};
