#include "game/ui/Interface.h"

#include "engine/platform/Screen.h"
#include "game/tools/Sounds.h"
#include "game/ui/WindowTemplates.h"

void Interface::Awake() {
    engine::Screen::SetTargetFrameRate(60);
    // Both landscape sides, turning automatically; never portrait.
    engine::Screen::SetOrientation(engine::Screen::Orientation::Landscape);
    WindowTemplates::Build(*this);
    Sounds::Create(GetGameObject());
}
