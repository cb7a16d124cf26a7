/*
 * Turns an application event into the matching call on the scene. Pause and Resume share one call
 * with opposite flags, as do the two focus events, where losing focus is sent as false.
 */
#include "engine/platform/AppEvents.h"

namespace engine {

void AppEvents::Deliver(Scene& scene, AppEvent event) {
    switch (event) {
        case AppEvent::Pause:
            scene.SendApplicationPause(true);
            break;
        case AppEvent::Resume:
            scene.SendApplicationPause(false);
            break;
        case AppEvent::FocusLost:
            scene.SendApplicationFocus(false);
            break;
        case AppEvent::FocusGained:
            scene.SendApplicationFocus(true);
            break;
        case AppEvent::Quit:
            scene.SendApplicationQuit();
            break;
    }
}

}  // namespace engine
