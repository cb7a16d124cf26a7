/*
 * Runs the mixer from SdlMixer::Open through play, advance, pause and stop, with a driver that
 * opens and with one that does not, and expects the same voice state from both. SDL reads the
 * driver's name from the environment, so it has to be set before Open, and it is unset afterwards
 * to leave later tests alone.
 */
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/audio/SdlMixer.h"
#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

// SDL's dummy driver is a real device that discards its output; a driver that does not
// exist is what a machine without sound looks like.
struct Driver {
    const char* name;
    bool opens;
};

class SdlMixerTest : public ::testing::TestWithParam<Driver> {
protected:
    void SetUp() override { setenv("SDL_AUDIODRIVER", GetParam().name, 1); }
    void TearDown() override { unsetenv("SDL_AUDIODRIVER"); }
};

TEST_P(SdlMixerTest, OpenedOrFallenBackTheMixerKeepsTheSameVoiceState) {
    std::unique_ptr<AudioMixer> mixer = SdlMixer::Open();
    ASSERT_TRUE(mixer);
    // A failed open still gives a mixer, only not an SdlMixer, and the cast tells which one came
    // back.
    EXPECT_EQ(dynamic_cast<SdlMixer*>(mixer.get()) != nullptr, GetParam().opens);
    const VoiceId loop = mixer->Play(AudioFixture::Clip(1.f), true, 0.5f, -1.f);
    const VoiceId once = mixer->Play(AudioFixture::Clip(0.5f), false, 1.f, 0.f);
    mixer->Advance(0.25f);
    mixer->SetPaused(loop, true);
    // The paused loop stays at 0.25, while the other voice reaches 0.25 + 0.5 = 0.75, past its
    // clip's 0.5, and ends.
    mixer->Advance(0.5f);
    EXPECT_TRUE(mixer->IsPaused(loop));
    EXPECT_FLOAT_EQ(mixer->Position(loop), 0.25f);
    EXPECT_FLOAT_EQ(mixer->Gain(loop), 0.5f);
    EXPECT_FALSE(mixer->IsActive(once));
    mixer->Stop(loop);
    EXPECT_EQ(mixer->ActiveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Drivers, SdlMixerTest,
                         ::testing::Values(Driver{"dummy", true}, Driver{"no-such-driver", false}));

TEST(SdlMixer, ManyVoicesAtOnceAllGetAChannel) {
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    std::unique_ptr<AudioMixer> mixer = SdlMixer::Open();
    auto clip = AudioFixture::Clip(1.f);
    for (int i = 0; i < 80; ++i) EXPECT_NE(mixer->Play(clip, false, 1.f, 0.f), 0);
    EXPECT_EQ(mixer->ActiveCount(), 80);
    unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
