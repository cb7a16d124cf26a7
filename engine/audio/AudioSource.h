#pragma once
// A sound emitter on a scene object: one main clip (play, pause, stop, loop) and any number
// of one-shots on top. Its loudness at the listener is Volume, faded by distance between
// MinDistance and MaxDistance (silent beyond) as much as SpatialBlend says (0 = 2D, 1 = 3D).
// Sound stops when the source is disabled or destroyed. Needs an AudioSystem in the scene.
// A 3D loop out of earshot is held in the mixer, costing no mixing, and goes on when heard.
#include <memory>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy keeps the settings and plays nothing.
    AudioSource(const AudioSource& other);

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // A new clip takes effect at the next Play.
    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    float Volume() const { return volume_; }
    void SetVolume(float volume);
    float SpatialBlend() const { return spatialBlend_; }
    void SetSpatialBlend(float blend);
    float MinDistance() const { return minDistance_; }
    void SetMinDistance(float distance);
    float MaxDistance() const { return maxDistance_; }
    void SetMaxDistance(float distance);
    // The volume group the source is mixed in (0 by default); see AudioSystem::SetGroupVolume.
    int Group() const { return group_; }
    void SetGroup(int group) { group_ = group; }
    // Plays the main clip each time the source comes on: an effect's sound as it appears.
    bool PlayOnEnable() const { return playOnEnable_; }
    void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
    // The mixer's voice of the main clip, 0 when none: where its gain and pan can be read.
    VoiceId MainVoice() const { return main_; }

    // Plays the clip from its start, replacing what the main voice played.
    void Play();
    // Pauses and resumes the main clip and the one-shots.
    void Pause();
    void UnPause();
    // Ends the main clip and the one-shots.
    void Stop();
    // The main clip is sounding (not paused, not ended); a loop held out of earshot counts.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds into the main clip; 0 when it is not playing.
    float Time() const;
    // Plays `clip` once at Volume x `volumeScale`, leaving the main clip alone.
    void PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1.f);
    // One-shots still sounding.
    int OneShotCount() const;

    // Distance factor 0..1 for a listener that far away (before the spatial blend).
    float Attenuation(float distance) const;

protected:
    // Finds the scene's AudioSystem (logged when there is none).
    void Awake() override;
    // Joins the system's mix each time the source comes on (and plays, if told to).
    void OnEnable() override;
    // Stops every voice of the source and leaves the mix.
    void OnDisable() override;

private:
    friend class AudioSystem;
    struct OneShot {
        VoiceId voice;
        float scale;
    };
    AudioMixer* Mixer() const;
    // Gain and pan of this source's sound at the listener, under the global volume.
    void Mix(const AudioSystem& audio, const AudioSystem::Ears& ears, float& gain,
             float& pan) const;
    // Pushes gains to the mixer and forgets ended one-shots; run by the system each frame.
    void Present(const AudioSystem& audio, const AudioSystem::Ears& ears);
    void StopAll();

    std::shared_ptr<const AudioClip> clip_;
    bool loop_ = false;
    float volume_ = 1.f;
    float spatialBlend_ = 0.f;
    float minDistance_ = 1.f;
    float maxDistance_ = 500.f;
    int group_ = 0;
    bool playOnEnable_ = false;
    AudioSystem* system_ = nullptr;
    VoiceId main_ = 0;
    bool paused_ = false;
    bool held_ = false;  // the main loop is out of earshot, paused in the mixer
    std::vector<OneShot> oneShots_;
};

}  // namespace engine
