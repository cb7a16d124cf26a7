#pragma once
// The sound device through SDL2_mixer: one mixer channel per playing voice, clips converted
// once to the device's format. Voice state is kept by a silent mixer beside the device, so
// both backends answer the same questions the same way.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/SilentMixer.h"

struct Mix_Chunk;

namespace engine {

class SdlMixer final : public AudioMixer {
public:
    // The device, or the silent mixer (with one log line) when no device can be opened.
    static std::unique_ptr<AudioMixer> Open();
    ~SdlMixer() override;
    SdlMixer(const SdlMixer&) = delete;
    SdlMixer& operator=(const SdlMixer&) = delete;

    VoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) override;
    void SetPaused(VoiceId voice, bool paused) override;
    void Stop(VoiceId voice) override;
    void SetMix(VoiceId voice, float gain, float pan) override;
    void Advance(float seconds) override;

    bool IsActive(VoiceId voice) const override { return state_.IsActive(voice); }
    bool IsPaused(VoiceId voice) const override { return state_.IsPaused(voice); }
    float Position(VoiceId voice) const override { return state_.Position(voice); }
    float Gain(VoiceId voice) const override { return state_.Gain(voice); }
    float Pan(VoiceId voice) const override { return state_.Pan(voice); }
    int ActiveCount() const override { return state_.ActiveCount(); }

private:
    // A clip in the device's format; the chunk points into `pcm`.
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<unsigned char> pcm;
        Mix_Chunk* chunk = nullptr;
    };
    SdlMixer(int frequency, unsigned short format, int channels);
    Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
    int StartChannel(Mix_Chunk* chunk, bool loop, float gain, float pan);
    void ReleaseUnusedChunks();

    SilentMixer state_;
    std::map<VoiceId, int> channels_;
    std::map<const AudioClip*, Converted> converted_;
    int frequency_;
    unsigned short format_;
    int deviceChannels_;
    int allocatedChannels_;
};

}  // namespace engine
