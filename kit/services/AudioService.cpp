/*
 * Plays sounds through a ring of sources and a fixed table of delayed ones. `Update` counts the
 * delays down and hands each sound that is due to `PlayOneShot`; a slot with a null clip is free.
 */
#include "kit/services/AudioService.h"

#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/resources/Resources.h"

namespace kit {

Clip AudioManagerService::Load(const std::string& reference) {
    static std::map<std::string, Clip> clips;
    if (reference.empty()) return nullptr;
    // A failed load is kept as null too, so a missing file is tried only once.
    auto [it, fresh] = clips.try_emplace(reference);
    if (fresh)
        it->second =
            engine::AudioClip::FromWav(engine::Resources::ContentRoot() + "/" + reference + ".wav");
    return it->second;
}

void AudioManagerService::Awake() {
    for (auto*& source : _sources) source = GetGameObject().AddComponent<engine::AudioSource>();
    ServiceLocator::Register<IAudioManagerService>(this);
}

void AudioManagerService::OnDestroy() {
    ServiceLocator::Unregister<IAudioManagerService>(this);
}

void AudioManagerService::PlayOneShot(const Clip& clip, float volume) {
    if (!clip) return;
    _sources[_next]->PlayOneShot(clip, volume);
    // The ninth sound comes back to the first source.
    _next = (_next + 1) % kSources;
}

void AudioManagerService::PlayOneShotDelayed(const Clip& clip, float delay, float volume) {
    if (!clip) return;
    if (delay <= 0.f) return PlayOneShot(clip, volume);
    for (Pending& p : _pending)
        if (!p.clip) {
            p = {clip, volume, delay};
            return;
        }
    PlayOneShot(clip, volume);
}

int AudioManagerService::PendingCount() const {
    int count = 0;
    for (const Pending& p : _pending) count += p.clip ? 1 : 0;
    return count;
}

void AudioManagerService::Update() {
    for (Pending& p : _pending) {
        if (!p.clip) continue;
        p.timeLeft -= engine::Time::DeltaTime();
        // A sound is due at 0 or below, so it starts on the first frame that uses up its delay;
        // the reset then frees the slot.
        if (p.timeLeft > 0.f) continue;
        PlayOneShot(p.clip, p.volume);
        p.clip.reset();
    }
}

}  // namespace kit
