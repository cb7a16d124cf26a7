#pragma once
// Where sounds are mixed: a device (SDL2_mixer) or the silent mixer of headless runs. Both keep
// the same state of every voice (what plays, paused, position, gain), advanced by Advance().
#include <memory>

namespace engine {

class AudioClip;

// A voice is one playing sound; 0 is no voice.
using VoiceId = int;

class AudioMixer {
public:
    virtual ~AudioMixer() = default;

    // Starts `clip` from its beginning; returns 0 when it cannot play.
    virtual VoiceId Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain,
                         float pan) = 0;
    virtual void SetPaused(VoiceId voice, bool paused) = 0;
    // The voice ends now; unknown or ended voices are ignored.
    virtual void Stop(VoiceId voice) = 0;
    // Gain 0..1; pan -1 (left) .. 1 (right).
    virtual void SetMix(VoiceId voice, float gain, float pan) = 0;
    // Moves every unpaused voice on; a non-looping voice ends at its clip's length.
    virtual void Advance(float seconds) = 0;

    // Playing or paused, not ended.
    virtual bool IsActive(VoiceId voice) const = 0;
    virtual bool IsPaused(VoiceId voice) const = 0;
    // Seconds into the clip; 0 for an ended voice.
    virtual float Position(VoiceId voice) const = 0;
    virtual float Gain(VoiceId voice) const = 0;
    virtual float Pan(VoiceId voice) const = 0;
    virtual int ActiveCount() const = 0;
};

}  // namespace engine
