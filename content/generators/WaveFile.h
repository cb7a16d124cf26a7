#pragma once
// Writes samples in -1..1 as a 16-bit mono 22050 Hz WAV file.
#include <string>
#include <vector>

namespace content {

class WaveFile {
public:
    static constexpr int kSampleRate = 22050;

    // Clips out-of-range samples, creates missing folders; false (and a logged error) on failure.
    static bool Write(const std::string& path, const std::vector<float>& samples);
};

}  // namespace content
