#pragma once
// The mixer without a device: keeps every voice's state and moves play positions on by time.
#include <memory>
#include <utility>
#include <vector>

#include "engine/audio/AudioMixer.h"

namespace engine {

class SilentMixer final : public AudioMixer {
public:
    VoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void SetMix(VoiceId voice, float gain, float pan) override;
    void Advance(float seconds) override;

    bool IsActive(VoiceId voice) const override { return Find(voice) != nullptr; }
    bool IsPaused(VoiceId voice) const override;
    float Position(VoiceId voice) const override;
    float Gain(VoiceId voice) const override;
    float Pan(VoiceId voice) const override;
    int ActiveCount() const override { return static_cast<int>(voices_.size()); }

private:
    struct Voice {
        std::shared_ptr<const AudioClip> clip;
        bool loop = false;
        bool paused = false;
        float position = 0.f;
        float gain = 1.f;
        float pan = 0.f;
    };
    using Entry = std::pair<VoiceId, Voice>;
    const Voice* Find(VoiceId voice) const;
    Voice* Find(VoiceId voice);

    // In the order they started, which is the order of their ids: a vector, so that playing
    // sound after sound allocates nothing once it has grown.
    std::vector<Entry> voices_;
    VoiceId next_ = 1;
};

}  // namespace engine
