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

float AudioSystem::GroupVolume(int group) const {
    const auto it = groupVolumes_.find(group);
    return it != groupVolumes_.end() ? it->second : 1.f;
}

void AudioSystem::Remove(AudioSource* source) {
    std::erase(sources_, source);
}

void AudioSystem::Present() {
    mixer_->Advance(Time::UnscaledDeltaTime());
    for (AudioSource* source : sources_) source->Present(*this);
}

}  // namespace engine
