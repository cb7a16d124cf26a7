#pragma once
// The scene's sound: owns the mixer, knows the listener and every enabled source, and at
// Present (after tweens, each frame) moves the mixer on by the frame's unscaled time and
// sets every voice's gain from its source, the listener's position and the global volume.
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioMixer.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"

namespace engine {

class AudioSource;

class AudioSystem : public SceneSystem {
public:
    // The silent mixer: headless runs and tests.
    AudioSystem();
    // A given mixer, e.g. SdlMixer::Open() in windowed runs.
    explicit AudioSystem(std::unique_ptr<AudioMixer> mixer);

    // Global volume 0..1 over every sound (the game's sound switch sets 0 or 1).
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Each group of sources has its own volume 0..1 under the global one (1 until set), so a
    // player can turn one kind of sound down apart from the rest.
    void SetGroupVolume(int group, float volume);
    float GroupVolume(int group) const;

    AudioListener* Listener() const { return listener_.Get(); }
    void SetListener(AudioListener* listener) { listener_ = listener; }

    AudioMixer& Mixer() { return *mixer_; }
    const AudioMixer& Mixer() const { return *mixer_; }

    void Present() override;

private:
    friend class AudioSource;
    // The listener's place and right-hand axis, asked once a frame for all the sources.
    struct Ears {
        bool present = false;
        Vec3 position{0.f};
        Vec3 right{kRight};
    };
    Ears Hearing() const;
    void Add(AudioSource* source) { sources_.push_back(source); }
    void Remove(AudioSource* source);

    std::unique_ptr<AudioMixer> mixer_;
    Ref<AudioListener> listener_;
    std::vector<AudioSource*> sources_;
    float volume_ = 1.f;
    std::map<int, float> groupVolumes_;
};

}  // namespace engine
