#pragma once
// The save status object: one per process, on "[Orvik/Saves.Helper]", surviving scene
// changes; saves everything when the application is paused, loses focus, quits, or when
// its object is destroyed, and waits until the save is on the disk.
#include "engine/core/Component.h"

namespace Orvik::Saves {

class GameStatusHelper : public engine::Component {
public:
    // Creates the status object once per process.
    static void Create();
    static bool Created() { return created_; }

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;
    void OnApplicationQuit() override;

protected:
    void OnDestroy() override;

private:
    static inline bool created_ = false;
};

}  // namespace Orvik::Saves
