/*
 * Serialises a whole sound in one pass: a 44-byte RIFF header, field by field, then two bytes for
 * each sample. The helpers split integers by shifting, so the output is little-endian on any host.
 * Stream errors stick, so a failed open still shows at the single check after the last sample.
 */
#include "content/generators/WaveFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>

#include "engine/core/Log.h"

namespace content {

namespace {
void Put32(std::ofstream& out, std::uint32_t v) {
    const char bytes[4] = {static_cast<char>(v), static_cast<char>(v >> 8),
                           static_cast<char>(v >> 16), static_cast<char>(v >> 24)};
    out.write(bytes, 4);
}
void Put16(std::ofstream& out, std::uint16_t v) {
    const char bytes[2] = {static_cast<char>(v), static_cast<char>(v >> 8)};
    out.write(bytes, 2);
}
}  // namespace

bool WaveFile::Write(const std::string& path, const std::vector<float>& samples) {
    std::error_code error;
    std::filesystem::create_directories(std::filesystem::path(path).parent_path(), error);
    std::ofstream out(path, std::ios::binary);
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // RIFF counts the bytes after its first eight: 36 of header plus the data, so 100 samples give
    // 236.
    Put32(out, 36 + dataBytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, kSampleRate);
    Put32(out, kSampleRate * 2);
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, dataBytes);
    for (float s : samples) {
        // Scaling by 32767 keeps both ends in range: 1 gives 32767 and -1 gives -32767.
        Put16(out, static_cast<std::uint16_t>(
                       static_cast<std::int16_t>(std::lround(std::clamp(s, -1.f, 1.f) * 32767.f))));
    }
    if (!out) {
        engine::Log::Error(path, ": cannot write the sound");
        return false;
    }
    return true;
}

}  // namespace content
