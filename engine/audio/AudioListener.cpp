/*
 * Claims the AudioSystem's single listener slot on enable; on disable, clears it only if this
 * listener still holds it.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioSystem.h"
#include "engine/core/Scene.h"

namespace engine {

void AudioListener::OnEnable() {
    if (auto* audio = GetScene().GetSystem<AudioSystem>()) audio->SetListener(this);
}

void AudioListener::OnDisable() {
    auto* audio = GetScene().GetSystem<AudioSystem>();
    if (audio && audio->Listener() == this) audio->SetListener(nullptr);
}

}  // namespace engine
