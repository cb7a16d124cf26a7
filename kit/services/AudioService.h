#pragma once
// The kit's sounds: one-shots, now or after a delay, played on the service's own sources so
// that a weapon switched away mid-reload still finishes its sound. Clips are content
// references ("Sounds/Weapons/Reload"), read once and shared.
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "kit/services/ServiceLocator.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

namespace kit {

using Clip = std::shared_ptr<const engine::AudioClip>;

class IAudioManagerService : public IGameService {
public:
    virtual void PlayOneShot(const Clip& clip, float volume = 1.f) = 0;
    virtual void PlayOneShotDelayed(const Clip& clip, float delay, float volume = 1.f) = 0;
};

class AudioManagerService : public engine::Component, public IAudioManagerService {
public:
    static constexpr int kSources = 8;
    static constexpr int kPending = 16;

    void PlayOneShot(const Clip& clip, float volume = 1.f) override;
    // With every pending slot taken the sound plays at once instead.
    void PlayOneShotDelayed(const Clip& clip, float delay, float volume = 1.f) override;
    // Null (logged once by the clip loader) when the file is missing.
    static Clip Load(const std::string& reference);
    int PendingCount() const;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    struct Pending {
        Clip clip;
        float volume = 1.f;
        float timeLeft = 0.f;
    };
    std::array<engine::AudioSource*, kSources> _sources{};
    std::array<Pending, kPending> _pending;
    int _next = 0;
};

}  // namespace kit
