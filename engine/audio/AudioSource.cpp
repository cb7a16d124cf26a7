/*
 * Plays one main voice and overlapping one-shots on the mixer of the scene's AudioSystem, which
 * Awake looks up. Play and PlayOneShot start voices with a gain and pan from Mix, and Present
 * recomputes both for the voices already running. Two flags decide whether the main voice is
 * paused: paused_ is set by the caller through Pause, held_ by Present for a loop that cannot be
 * heard. Disabling the source ends its voices.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace engine {

// Copies settings only. Voice ids and pause flags stay behind, so the copy cannot stop or alter
// the other source's sounds.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      loop_(other.loop_),
      volume_(other.volume_),
      spatialBlend_(other.spatialBlend_),
      minDistance_(other.minDistance_),
      maxDistance_(other.maxDistance_),
      group_(other.group_),
      playOnEnable_(other.playOnEnable_) {}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.f, 1.f);
}
void AudioSource::SetSpatialBlend(float blend) {
    spatialBlend_ = std::clamp(blend, 0.f, 1.f);
}
void AudioSource::SetMinDistance(float distance) {
    minDistance_ = std::max(distance, 0.f);
}
void AudioSource::SetMaxDistance(float distance) {
    maxDistance_ = std::max(distance, 0.f);
}

void AudioSource::Awake() {
    system_ = GetScene().GetSystem<AudioSystem>();
    if (!system_)
        Log::Error("audio source on ", GetGameObject().Path(), ": the scene has no AudioSystem");
}

void AudioSource::OnEnable() {
    if (!system_) return;
    system_->Add(this);
    if (playOnEnable_) Play();
}

void AudioSource::OnDisable() {
    // StopAll needs only system_, whereas Stop does nothing unless the source is active and
    // enabled.
    StopAll();
    if (system_) system_->Remove(this);
}

// Null without an audio system or while disabled, which turns the playback controls into no-ops.
AudioMixer* AudioSource::Mixer() const {
    return system_ && IsActiveAndEnabled() ? &system_->Mixer() : nullptr;
}

void AudioSource::Play() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    mixer->Stop(main_);
    float gain = 0.f, pan = 0.f;
    // Mixed before starting, so the voice has the right gain and pan from its first moment.
    Mix(*system_, system_->Hearing(), gain, pan);
    main_ = mixer->Play(clip_, loop_, gain, pan);
    paused_ = false;
    held_ = false;
}

void AudioSource::Pause() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    paused_ = true;
    mixer->SetPaused(main_, true);
    for (const OneShot& shot : oneShots_) mixer->SetPaused(shot.voice, true);
}

void AudioSource::UnPause() {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    paused_ = false;
    // A loop that Present holds for silence stays paused here until it can be heard again.
    mixer->SetPaused(main_, held_);
    for (const OneShot& shot : oneShots_) mixer->SetPaused(shot.voice, false);
}

void AudioSource::Stop() {
    if (Mixer()) StopAll();
}

void AudioSource::StopAll() {
    if (!system_) return;
    system_->Mixer().Stop(main_);
    for (const OneShot& shot : oneShots_) system_->Mixer().Stop(shot.voice);
    main_ = 0;
    paused_ = false;
    held_ = false;
    oneShots_.clear();
}

// Looks at the main voice only. A held loop still counts as playing, since held_ is not tested.
bool AudioSource::IsPlaying() const {
    return system_ && system_->Mixer().IsActive(main_) && !paused_;
}

bool AudioSource::IsPaused() const {
    return system_ && system_->Mixer().IsActive(main_) && paused_;
}

float AudioSource::Time() const {
    return system_ ? system_->Mixer().Position(main_) : 0.f;
}

void AudioSource::PlayOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    AudioMixer* mixer = Mixer();
    if (!mixer) return;
    float gain = 0.f, pan = 0.f;
    Mix(*system_, system_->Hearing(), gain, pan);
    const VoiceId voice = mixer->Play(std::move(clip), false, gain * volumeScale, pan);
    // The scale is stored so that Present can apply it again whenever the gain changes; a voice
    // that did not start is not recorded.
    if (voice) oneShots_.push_back({voice, volumeScale});
}

int AudioSource::OneShotCount() const {
    if (!system_) return 0;
    // Asks the mixer about each voice, because ended ones stay in the list until Present removes
    // them.
    return static_cast<int>(
        std::count_if(oneShots_.begin(), oneShots_.end(),
                      [this](const OneShot& s) { return system_->Mixer().IsActive(s.voice); }));
}

float AudioSource::Attenuation(float distance) const {
    // Testing the maximum first also covers a minimum at or above it: each distance then returns
    // here or on the next line, and the division below never sees equal limits.
    if (distance >= maxDistance_) return 0.f;
    if (distance <= minDistance_) return 1.f;
    // Inverse-distance rolloff, brought down to silence at the maximum distance.
    const float fade = (maxDistance_ - distance) / (maxDistance_ - minDistance_);
    // With limits 2 and 10, distance 4 gives 2 / 4 * 0.75 = 0.375.
    return minDistance_ / distance * fade;
}

void AudioSource::Mix(const AudioSystem& audio, const AudioSystem::Ears& ears, float& gain,
                      float& pan) const {
    float distanceFactor = 0.f;  // no listener: nothing in the world is heard
    pan = 0.f;
    if (ears.present) {
        const Vec3 offset = GetTransform().Position() - ears.position;
        const float distance = glm::length(offset);
        distanceFactor = Attenuation(distance);
        // Pan is the sideways part of the direction to the source; almost on top of the listener
        // there is no usable direction, so it stays centred.
        if (distance > 1e-4f) pan = glm::dot(offset / distance, ears.right) * spatialBlend_;
    }
    // The blend sets how much distance matters: at 0 it has no effect, even without a listener; at
    // 0.5 a factor of 0.2 becomes 0.6.
    gain = volume_ * Lerp(1.f, distanceFactor, spatialBlend_) * audio.Volume() *
           audio.GroupVolume(group_);
}

void AudioSource::Present(const AudioSystem& audio, const AudioSystem::Ears& ears) {
    // Past this point system_ is set, since voices are started only through it.
    if (main_ == 0 && oneShots_.empty()) return;  // nothing of it sounds
    AudioMixer& mixer = system_->Mixer();
    float gain = 0.f, pan = 0.f;
    Mix(audio, ears, gain, pan);
    mixer.SetMix(main_, gain, pan);
    // Only loops are held: a paused voice does not advance, so a one-time sound would never reach
    // its end.
    const bool held = loop_ && spatialBlend_ >= 1.f && gain <= 0.f && mixer.IsActive(main_);
    // While the caller has the source paused, the new state is only recorded, and UnPause applies
    // it later.
    if (held != held_ && !paused_) mixer.SetPaused(main_, held);
    held_ = held;
    std::erase_if(oneShots_, [&mixer](const OneShot& s) { return !mixer.IsActive(s.voice); });
    for (const OneShot& shot : oneShots_) mixer.SetMix(shot.voice, gain * shot.scale, pan);
}

}  // namespace engine
