#pragma once
// A sound as decoded 16-bit PCM in memory: loaded from a WAV or OGG file, or generated.
// Clips are shared and immutable, so a sound can keep playing after its owner lets go of it.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

class AudioClip {
public:
    // Null, with one error line naming the path, when the file is missing or broken.
    static std::shared_ptr<const AudioClip> FromWav(const std::string& path);
    static std::shared_ptr<const AudioClip> FromOgg(const std::string& path);
    // Interleaved samples in -1..1 (clamped); null when the layout is impossible.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name,
                                                        std::span<const float> samples,
                                                        int channels, int sampleRate);

    const std::string& Name() const { return name_; }
    int Channels() const { return channels_; }
    int SampleRate() const { return sampleRate_; }
    // Sample frames (one sample per channel each).
    int Frames() const { return static_cast<int>(samples_.size()) / channels_; }
    // Seconds.
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    // Interleaved, native byte order.
    const std::vector<std::int16_t>& Samples() const { return samples_; }

private:
    AudioClip(std::string name, std::vector<std::int16_t> samples, int channels, int sampleRate);

    std::string name_;
    std::vector<std::int16_t> samples_;
    int channels_;
    int sampleRate_;
};

}  // namespace engine
