/*
 * Each frame Present moves the mixer's clock first, then lets each listed source set its gain and
 * pan, so voices that ended in this step are already gone when the sources look. The sources are
 * plain pointers and not owned, so one must be removed before it dies.
 */
#include "engine/audio/AudioSystem.h"

#include <algorithm>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Time.h"

namespace engine {

AudioSystem::AudioSystem() : AudioSystem(std::make_unique<SilentMixer>()) {}

AudioSystem::AudioSystem(std::unique_ptr<AudioMixer> mixer) : mixer_(std::move(mixer)) {}

void AudioSystem::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
}

void AudioSystem::SetGroupVolume(int group, float volume) {
    groupVolumes_[group] = std::clamp(volume, 0.f, 1.f);
}

// Looks up without inserting: a group nobody has set reads as 1 and adds no entry.
float AudioSystem::GroupVolume(int group) const {
    const auto it = groupVolumes_.find(group);
    return it != groupVolumes_.end() ? it->second : 1.f;
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

AudioSystem::Ears AudioSystem::Hearing() const {
    const AudioListener* listener = Listener();
    if (!listener) return {};
    const Transform& ears = listener->GetTransform();
    return {true, ears.Position(), ears.Right()};
}

void AudioSystem::Present() {
    mixer_->Advance(Time::UnscaledDeltaTime());
    const Ears ears = Hearing();
    for (AudioSource* source : sources_) source->Present(*this, ears);
}

}  // namespace engine
