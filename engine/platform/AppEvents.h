#pragma once
// Application life events and their delivery to every live component of a scene, in the
// order the system reported them (OnApplicationPause / OnApplicationFocus / OnApplicationQuit).
#include "engine/core/Scene.h"

namespace engine {

enum class AppEvent { Pause, Resume, FocusLost, FocusGained, Quit };

class AppEvents {
public:
    static void Deliver(Scene& scene, AppEvent event);
};

}  // namespace engine
