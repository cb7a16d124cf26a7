/*
 * Checks that AudioClip turns WAV files, Ogg Vorbis files and generated floats into interleaved
 * 16-bit samples, and gives no clip for input it can't use. The file tests write their own input
 * to the temporary folder, load it, compare name, layout and samples, and then remove it. WAV data
 * has to come back exactly, while Ogg is lossy and is judged by its overall error.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "tests/engine/audio/OggWriter.h"

using namespace engine;

namespace {

// Writes a PCM WAV file byte by byte, little-endian as the format wants.
class WavWriter {
public:
    // The bit depth must be a multiple of 8, because samples are written as whole bytes.
    WavWriter(int channels, int sampleRate, int bits)
        : channels_(channels), sampleRate_(sampleRate), bits_(bits) {}

    // Takes interleaved samples, already in the form the file stores. Eight 16-bit samples make 16
    // data bytes.
    void Write(const std::string& path, const std::vector<int>& samples) const {
        const int bytesPerSample = bits_ / 8;
        const auto dataBytes = static_cast<std::uint32_t>(samples.size() * bytesPerSample);
        std::string out = "RIFF";
        // This size leaves out the first 8 bytes of the file, so it is the rest of the 44-byte
        // header plus the data: 36 + 16 = 52 for that example.
        Put(out, 36 + dataBytes, 4);
        out += "WAVEfmt ";
        // The length of the format block, that is the six fields that follow: 2 + 2 + 4 + 4 + 2 +
        // 2 bytes.
        Put(out, 16, 4);
        Put(out, 1, 2);  // PCM
        Put(out, channels_, 2);
        Put(out, sampleRate_, 4);
        // Bytes per second, then bytes per frame. For 16-bit stereo at 8000 Hz these are 32000 and
        // 4.
        Put(out, sampleRate_ * channels_ * bytesPerSample, 4);
        Put(out, channels_ * bytesPerSample, 2);
        Put(out, bits_, 2);
        out += "data";
        Put(out, dataBytes, 4);
        for (int s : samples) Put(out, static_cast<std::uint32_t>(s), bytesPerSample);
        // The temporary stream closes at the end of this statement, so the file is complete before
        // a test opens it.
        std::ofstream(path, std::ios::binary) << out;
    }

private:
    // Writes the lowest byte first and drops what doesn't fit in the byte count: 8000, or 0x1F40,
    // in four bytes becomes 40 1F 00 00.
    static void Put(std::string& out, std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xff);
    }
    int channels_, sampleRate_, bits_;
};

class AudioClipTest : public ::testing::Test {
protected:
    // The running test's name is part of the path, so tests don't overwrite each other's files. It
    // also determines the clip name that some tests expect.
    std::string Path(const std::string& file) const {
        return (std::filesystem::temp_directory_path() /
                (::testing::UnitTest::GetInstance()->current_test_info()->name() + file))
            .string();
    }
};

TEST_F(AudioClipTest, A16BitStereoWavReadsBackSampleForSample) {
    const std::string path = Path("_hit.wav");
    const std::vector<int> written{0, 100, -100, 32767, -32768, 7, 1, -1};
    std::vector<int> asWords;
    // Gives the two's complement pattern of each sample, so -100 becomes 65436. The extremes 32767
    // and -32768 would show a wrong sign or range on reading.
    for (int s : written) asWords.push_back(s & 0xffff);
    WavWriter(2, 8000, 16).Write(path, asWords);

    auto clip = AudioClip::FromWav(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "A16BitStereoWavReadsBackSampleForSample_hit");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), 8000);
    EXPECT_EQ(clip->Frames(), 4);
    EXPECT_FLOAT_EQ(clip->Length(), 4.f / 8000.f);
    EXPECT_EQ(std::vector<int>(clip->Samples().begin(), clip->Samples().end()), written);
    std::filesystem::remove(path);
}

TEST_F(AudioClipTest, An8BitWavIsWidenedTo16Bits) {
    const std::string path = Path(".wav");
    // 8-bit WAV data is unsigned around 128. Shifted and scaled by 256, the top value becomes 127
    // * 256 = 32512, and the limits below leave some room for another scaling.
    WavWriter(1, 11025, 8).Write(path, {128, 255, 0});  // unsigned: silence, top, bottom
    auto clip = AudioClip::FromWav(path);
    ASSERT_TRUE(clip);
    ASSERT_EQ(clip->Frames(), 3);
    EXPECT_EQ(clip->Samples()[0], 0);
    EXPECT_GT(clip->Samples()[1], 32000);
    EXPECT_LT(clip->Samples()[2], -32000);
    std::filesystem::remove(path);
}

TEST_F(AudioClipTest, AnOggVorbisFileDecodesToItsLayoutAndWaveform) {
    const std::string path = Path("_engine.ogg");
    // Integer division makes this 5512 frames, a quarter of a second.
    const int rate = 22050, frames = rate / 4;
    std::vector<float> written;
    for (int f = 0; f < frames; ++f) {
        const float s = 0.5f * std::sin(2.f * std::numbers::pi_v<float> * 440.f * f / rate);
        // The right channel is the left one inverted, so swapped channels would double the signal
        // and mixed ones would cancel it; either would fail the error limit.
        written.insert(written.end(), {s, -s});
    }
    ASSERT_TRUE(OggWriter(2, rate).Write(path, written));

    auto clip = AudioClip::FromOgg(path);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Name(), "AnOggVorbisFileDecodesToItsLayoutAndWaveform_engine");
    EXPECT_EQ(clip->Channels(), 2);
    EXPECT_EQ(clip->SampleRate(), rate);
    // This has to stop the test on a mismatch, because the loop below indexes the clip by the
    // number of samples written.
    ASSERT_EQ(clip->Frames(), frames);
    double error = 0.0;  // lossy: compare loudness of the difference, not samples
    for (std::size_t i = 0; i < written.size(); ++i) {
        const double d = clip->Samples()[i] / 32767.0 - written[i];
        error += d * d;
    }
    // The root mean square of a sine at 0.5 is about 0.35, so this allows an error of roughly 6
    // percent of the signal.
    EXPECT_LT(std::sqrt(error / written.size()), 0.02);
    std::filesystem::remove(path);
}

TEST_F(AudioClipTest, ABrokenFileIsLoggedOnceWithItsPath) {
    const std::string broken = Path(".wav");
    // The opening marks are those of a WAV file but no format block follows, so the failure comes
    // after the signature.
    std::ofstream(broken) << "RIFF....WAVEjunk";
    ::testing::internal::CaptureStderr();
    EXPECT_FALSE(AudioClip::FromWav(broken));
    const std::string log = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(std::count(log.begin(), log.end(), '\n'), 1);
    EXPECT_NE(log.find("error: audio clip " + broken), std::string::npos) << log;
    std::filesystem::remove(broken);
}

TEST_F(AudioClipTest, MissingOrBrokenFilesGiveNoClip) {
    const std::string broken = Path(".bin");
    std::ofstream(broken) << "RIFF this is not a sound";
    EXPECT_FALSE(AudioClip::FromWav(Path("_missing.wav")));
    EXPECT_FALSE(AudioClip::FromWav(broken));
    EXPECT_FALSE(AudioClip::FromOgg(Path("_missing.ogg")));
    EXPECT_FALSE(AudioClip::FromOgg(broken));
    std::filesystem::remove(broken);
}

TEST_F(AudioClipTest, GeneratedSamplesAreClampedAndKeepTheirLayout) {
    const std::vector<float> samples{0.f, 1.f, -1.f, 2.f, -0.5f, 0.25f};
    auto clip = AudioClip::FromSamples("beep", samples, 2, 44100);
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->Frames(), 3);
    // Full scale is 32767 in both directions, so -1 gives -32767 and not -32768. The 2 in the
    // input is clamped to the same maximum instead of wrapping round.
    EXPECT_EQ(clip->Samples()[1], 32767);
    EXPECT_EQ(clip->Samples()[2], -32767);
    EXPECT_EQ(clip->Samples()[3], 32767);
}

TEST_F(AudioClipTest, GeneratedSamplesThatCannotFormFramesGiveNoClip) {
    const std::vector<float> three{0.f, 0.f, 0.f};
    // Three samples leave half a frame in stereo. A zero rate or channel count is refused too, as
    // neither a length nor a frame count could be worked out from it.
    EXPECT_FALSE(AudioClip::FromSamples("odd", three, 2, 44100));
    EXPECT_FALSE(AudioClip::FromSamples("rate", three, 1, 0));
    EXPECT_FALSE(AudioClip::FromSamples("none", three, 0, 44100));
}

}  // namespace
