/*
 * Builds clips from WAV files, OGG files or generated floats, bringing each to interleaved 16-bit
 * samples. The three factories follow one path: get the samples, check the layout with
 * ValidLayout, log and return null on failure, otherwise hand the samples to the private
 * constructor. Buffers allocated by the decoding libraries are copied and freed before a factory
 * returns.
 */
#include "engine/audio/AudioClip.h"

#include <SDL.h>
// The decoder itself comes from the stb library, not from this file.
#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>

#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr int kMaxChannels = 8;

// File name without folder or extension: "sounds/shot.wav" gives "shot".
std::string NameOf(const std::string& path) {
    return std::filesystem::path(path).stem().string();
}

// Frames() and Length() divide by these two values, so no clip may be built with either at zero.
bool ValidLayout(int channels, int sampleRate) {
    return channels >= 1 && channels <= kMaxChannels && sampleRate > 0;
}

// Converts whatever sample format the file holds to 16-bit native order, same rate and layout.
bool ToS16(const SDL_AudioSpec& spec, const Uint8* data, Uint32 bytes,
           std::vector<std::int16_t>& out) {
    SDL_AudioCVT cvt;
    // A result of 0 means that no conversion is needed, so only negative values are failures.
    if (SDL_BuildAudioCVT(&cvt, spec.format, spec.channels, spec.freq, AUDIO_S16SYS, spec.channels,
                          spec.freq) < 0)
        return false;
    // SDL converts in place, so the buffer needs room for the largest intermediate size: 8-bit
    // input, for example, doubles in size.
    std::vector<Uint8> buffer(static_cast<std::size_t>(bytes) * std::max(cvt.len_mult, 1));
    std::copy(data, data + bytes, buffer.begin());
    cvt.buf = buffer.data();
    cvt.len = static_cast<int>(bytes);
    if (SDL_ConvertAudio(&cvt) < 0) return false;
    // len_cvt is the size in bytes after conversion, which can be smaller than the buffer.
    out.resize(static_cast<std::size_t>(cvt.len_cvt) / sizeof(std::int16_t));
    std::memcpy(out.data(), buffer.data(), out.size() * sizeof(std::int16_t));
    return true;
}

}  // namespace

AudioClip::AudioClip(std::string name, std::vector<std::int16_t> samples, int channels,
                     int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      channels_(channels),
      sampleRate_(sampleRate) {}

std::shared_ptr<const AudioClip> AudioClip::FromWav(const std::string& path) {
    SDL_AudioSpec spec;
    Uint8* data = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.c_str(), &spec, &data, &bytes)) {
        Log::Error("audio clip ", path, ": cannot read WAV (", SDL_GetError(), ")");
        return nullptr;
    }
    std::vector<std::int16_t> samples;
    // The layout is checked first, so ToS16 does not run on an impossible one.
    const bool converted =
        ValidLayout(spec.channels, spec.freq) && ToS16(spec, data, bytes, samples);
    // Freed before the result is tested, so that both outcomes release it; samples holds its own
    // copy.
    SDL_FreeWAV(data);
    if (!converted) {
        Log::Error("audio clip ", path, ": unsupported WAV sample format");
        return nullptr;
    }
    // The constructor is private, which rules out std::make_shared.
    return std::shared_ptr<const AudioClip>(
        new AudioClip(NameOf(path), std::move(samples), spec.channels, spec.freq));
}

std::shared_ptr<const AudioClip> AudioClip::FromOgg(const std::string& path) {
    int channels = 0, sampleRate = 0;
    short* decoded = nullptr;
    const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &sampleRate, &decoded);
    if (frames < 0 || !ValidLayout(channels, sampleRate)) {
        // decoded is still null if the decoder failed, and freeing null does nothing; it holds
        // memory if only the layout was refused.
        std::free(decoded);
        Log::Error("audio clip ", path, ": cannot read OGG Vorbis (missing or broken file)");
        return nullptr;
    }
    // The decoder counts samples per channel, so 1000 stereo frames are 2000 values.
    std::vector<std::int16_t> samples(decoded,
                                      decoded + static_cast<std::size_t>(frames) * channels);
    std::free(decoded);
    return std::shared_ptr<const AudioClip>(
        new AudioClip(NameOf(path), std::move(samples), channels, sampleRate));
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name,
                                                        std::span<const float> samples,
                                                        int channels, int sampleRate) {
    // ValidLayout comes first to keep the remainder from dividing by zero. Five samples in stereo
    // are refused; an empty span passes and makes a clip of zero frames.
    if (!ValidLayout(channels, sampleRate) || samples.size() % channels != 0) {
        Log::Error("audio clip ", name, ": ", samples.size(), " samples cannot make ", channels,
                   " channels at ", sampleRate, " Hz");
        return nullptr;
    }
    std::vector<std::int16_t> pcm(samples.size());
    std::transform(samples.begin(), samples.end(), pcm.begin(), [](float s) {
        // Scaling by 32767 keeps both ends in range: 1 becomes 32767, -1 becomes -32767 and 0.5
        // rounds to 16384.
        return static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f));
    });
    return std::shared_ptr<const AudioClip>(
        new AudioClip(std::move(name), std::move(pcm), channels, sampleRate));
}

}  // namespace engine
