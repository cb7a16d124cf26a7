/*
 * Keeps voices in a vector sorted by id and moves their positions on by the time given to Advance,
 * with no sound made. New ids only grow and go at the end, and erasing keeps the order, so lookups
 * can use binary search. A voice that ended or was stopped is simply absent, and questions about
 * it get 0 or false.
 */
#include "engine/audio/SilentMixer.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"

namespace engine {

// Ids start at 1, which leaves 0 to mean that nothing was started. An empty clip is refused, so
// Advance does not divide by a zero length.
VoiceId SilentMixer::Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) {
    if (!clip || clip->Frames() == 0) return 0;
    const VoiceId id = next_++;
    voices_.emplace_back(id, Voice{std::move(clip), loop, false, 0.f, gain, pan});
    return id;
}

void SilentMixer::Stop(VoiceId voice) {
    const auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                                     [](const Entry& e, VoiceId id) { return e.first < id; });
    if (it != voices_.end() && it->first == voice) voices_.erase(it);
}

void SilentMixer::SetPaused(VoiceId voice, bool paused) {
    if (Voice* v = Find(voice)) v->paused = paused;
}

void SilentMixer::SetMix(VoiceId voice, float gain, float pan) {
    if (Voice* v = Find(voice)) {
        v->gain = gain;
        v->pan = pan;
    }
}

void SilentMixer::Advance(float seconds) {
    for (auto it = voices_.begin(); it != voices_.end();) {
        Voice& v = it->second;
        const float length = v.clip->Length();
        if (!v.paused) v.position += seconds;
        if (v.position < length) {
            ++it;
        } else if (v.loop) {
            // Keeps the overshoot so the loop stays in time: a 2 s clip at 1.9 s moved on by 0.2 s
            // continues at 0.1 s.
            v.position = std::fmod(v.position, length);
            ++it;
        } else {
            it = voices_.erase(it);
        }
    }
}

const SilentMixer::Voice* SilentMixer::Find(VoiceId voice) const {
    const auto it = std::lower_bound(voices_.begin(), voices_.end(), voice,
                                     [](const Entry& e, VoiceId id) { return e.first < id; });
    // The search gives the first id not below the one asked for, which may be a later voice.
    return it == voices_.end() || it->first != voice ? nullptr : &it->second;
}

SilentMixer::Voice* SilentMixer::Find(VoiceId voice) {
    return const_cast<Voice*>(std::as_const(*this).Find(voice));
}

bool SilentMixer::IsPaused(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->paused;
}

float SilentMixer::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position : 0.f;
}

float SilentMixer::Gain(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->gain : 0.f;
}

float SilentMixer::Pan(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->pan : 0.f;
}

}  // namespace engine
