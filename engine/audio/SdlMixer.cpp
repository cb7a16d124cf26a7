/*
 * Plays voices on SDL2_mixer channels while a silent mixer keeps the state that callers ask about.
 * Play converts the clip to the device's format, or takes the cached conversion, starts a channel
 * and records which voice owns it. The silent mixer's clock, not the device, decides when a voice
 * ends: Advance then halts its channel and frees the conversions of clips that no longer exist.
 * Nothing here works before Open has brought up the audio subsystem and the device.
 */
#include "engine/audio/SdlMixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"

namespace engine {

namespace {
constexpr int kInitialChannels = 32;
constexpr int kChunkBytes = 1024;

Uint8 PanByte(float side) {
    return static_cast<Uint8>(std::clamp(side, 0.f, 1.f) * 255.f);
}

// Pan runs from -1 (left) to 1 (right). The clamp in PanByte keeps the near side at full and fades
// only the far one: pan 0.5 gives left 0.5, byte 127, and right 1.5, clamped to 255. Centred sound
// has 255 on both sides.
void SetChannelMix(int channel, float gain, float pan) {
    Mix_Volume(channel, static_cast<int>(std::clamp(gain, 0.f, 1.f) * MIX_MAX_VOLUME));
    Mix_SetPanning(channel, PanByte(1.f - pan), PanByte(1.f + pan));
}
}  // namespace

std::unique_ptr<AudioMixer> SdlMixer::Open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) {
        Log::Warning("audio: no audio subsystem (", SDL_GetError(), "), sound is silent");
        return std::make_unique<SilentMixer>();
    }
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, kChunkBytes) < 0) {
        // The subsystem stays up: shutting it now waits out SDL's device watch, which sleeps
        // 100 ms at a time, on the way to the first frame.
        Log::Warning("audio: no audio device (", Mix_GetError(), "), sound is silent");
        return std::make_unique<SilentMixer>();
    }
    // The device may have opened with other settings than those asked for, so clips are converted
    // to what it reports.
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    return std::unique_ptr<AudioMixer>(new SdlMixer(frequency, format, channels));
}

SdlMixer::SdlMixer(int frequency, unsigned short format, int channels)
    : frequency_(frequency),
      format_(format),
      deviceChannels_(channels),
      allocatedChannels_(Mix_AllocateChannels(kInitialChannels)) {}

// Channels are halted before the chunks they read are freed, and the chunks go before the device
// closes. Mix_FreeChunk leaves the samples alone, as they belong to each entry's pcm.
SdlMixer::~SdlMixer() {
    Mix_HaltChannel(-1);
    for (auto& [key, entry] : converted_) Mix_FreeChunk(entry.chunk);
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

// The cache is keyed by address, which a new clip can reuse after an old one dies; only the weak
// pointer tells whether the entry is for this very clip. Returns null when SDL has no conversion.
Mix_Chunk* SdlMixer::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
    auto it = converted_.find(clip.get());
    if (it != converted_.end() && it->second.clip.lock() == clip) return it->second.chunk;
    if (it != converted_.end()) {  // an older clip at the same address; nothing plays it
        Mix_FreeChunk(it->second.chunk);
        converted_.erase(it);
    }
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, static_cast<Uint8>(clip->Channels()),
                          clip->SampleRate(), format_, static_cast<Uint8>(deviceChannels_),
                          frequency_) < 0) {
        Log::Error("audio: cannot convert clip ", clip->Name(), " (", SDL_GetError(), ")");
        return nullptr;
    }
    const std::size_t bytes = clip->Samples().size() * sizeof(std::int16_t);
    // SDL converts in place, so the buffer must hold the largest intermediate size: 1000 bytes
    // with a len_mult of 2 need 2000. The chunk is made only after the resize to the final length,
    // and moving the entry into the map keeps the vector's storage, so the chunk's pointer stays
    // good.
    Converted entry{clip, std::vector<unsigned char>(bytes * std::max(cvt.len_mult, 1)), nullptr};
    std::memcpy(entry.pcm.data(), clip->Samples().data(), bytes);
    cvt.buf = entry.pcm.data();
    cvt.len = static_cast<int>(bytes);
    SDL_ConvertAudio(&cvt);
    entry.pcm.resize(static_cast<std::size_t>(cvt.len_cvt));
    entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
    Mix_Chunk* chunk = entry.chunk;
    converted_.emplace(clip.get(), std::move(entry));
    return chunk;
}

int SdlMixer::StartChannel(Mix_Chunk* chunk, bool loop, float gain, float pan) {
    int channel = Mix_GroupAvailable(-1);
    if (channel < 0) {  // every channel busy: grow instead of cutting a sound off
        // The old count is the index of the first new channel: with 32 busy, channel 32 is taken
        // as the pool grows to 64.
        channel = allocatedChannels_;
        allocatedChannels_ = Mix_AllocateChannels(allocatedChannels_ * 2);
    }
    SetChannelMix(channel, gain, pan);  // before it starts, so no buffer plays at the old gain
    return Mix_PlayChannel(channel, chunk, loop ? -1 : 0);
}

VoiceId SdlMixer::Play(std::shared_ptr<const AudioClip> clip, bool loop, float gain, float pan) {
    if (!clip || clip->Frames() == 0) return 0;
    Mix_Chunk* chunk = ChunkFor(clip);
    const int channel = chunk ? StartChannel(chunk, loop, gain, pan) : -1;
    if (channel < 0) return 0;
    // A channel SDL finished a moment before our clock did is no longer that voice's.
    std::erase_if(channels_, [channel](const auto& entry) { return entry.second == channel; });
    // The voice is recorded only once the device has taken the sound, so a failed start returns 0
    // and leaves no state behind.
    const VoiceId voice = state_.Play(std::move(clip), loop, gain, pan);
    channels_[voice] = channel;
    return voice;
}

void SdlMixer::SetPaused(VoiceId voice, bool paused) {
    state_.SetPaused(voice, paused);
    if (auto it = channels_.find(voice); it != channels_.end()) {
        if (paused)
            Mix_Pause(it->second);
        else
            Mix_Resume(it->second);
    }
}

void SdlMixer::Stop(VoiceId voice) {
    state_.Stop(voice);
    if (auto it = channels_.find(voice); it != channels_.end()) {
        Mix_HaltChannel(it->second);
        channels_.erase(it);
    }
}

void SdlMixer::SetMix(VoiceId voice, float gain, float pan) {
    auto it = channels_.find(voice);
    // Each call takes the device lock; a still source needs none.
    const bool changed = state_.Gain(voice) != gain || state_.Pan(voice) != pan;
    // Must follow the comparison above, which reads the values this overwrites.
    state_.SetMix(voice, gain, pan);
    if (it != channels_.end() && changed) SetChannelMix(it->second, gain, pan);
}

void SdlMixer::Advance(float seconds) {
    state_.Advance(seconds);
    for (auto it = channels_.begin(); it != channels_.end();) {
        if (state_.IsActive(it->first)) {
            ++it;
            continue;
        }
        Mix_HaltChannel(it->second);
        it = channels_.erase(it);
    }
    // Comes after the loop, since a voice that just ended may have held the last reference to its
    // clip.
    ReleaseUnusedChunks();
}

void SdlMixer::ReleaseUnusedChunks() {
    // A voice holds its clip, so an expired clip has no channel reading its chunk.
    std::erase_if(converted_, [](auto& item) {
        if (!item.second.clip.expired()) return false;
        Mix_FreeChunk(item.second.chunk);
        return true;
    });
}

}  // namespace engine
