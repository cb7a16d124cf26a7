#pragma once
// One card of the sandbox editor: a nextbot kind's name and face, with a lock over the top
// skins not unlocked in this match. A click spawns the kind, locked or not.
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "game/data/Configuration.h"

namespace engine {
class Image;
class Text;
}  // namespace engine
class SandboxWindow;

class SandboxItem : public engine::Component {
public:
    // Shows `info` on the card built from "UI/SandboxItem" under this object; the lock shows
    // for a top skin that `window` has not unlocked.
    void Set(const Configuration::NextbotInfoPreset& info, SandboxWindow& window);
    // A light pulse, then the window spawns the card's kind.
    void Click();
    // The unlock that no control reaches yet: the kind unlocked for the match, spawned, and
    // its lock gone.
    void Unlock();

    const Configuration::NextbotInfoPreset& Info() const { return _info; }
    bool Locked() const;

private:
    void FindParts();

    engine::Ref<engine::Text> _titleLabel;
    engine::Ref<engine::Image> _iconHolder;
    engine::Ref<engine::GameObject> _adPanel;
    engine::Ref<SandboxWindow> _window;
    Configuration::NextbotInfoPreset _info;
};
