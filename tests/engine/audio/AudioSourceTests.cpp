/*
 * Checks how AudioSource starts, pauses, stops and ends sounds, and the gain and pan that reach
 * the mixer. Each test gets a new scene with a silent mixer and a listener at the origin, plays
 * generated clips of known length, and advances time in frames. Results are read from the source,
 * as the game sees it, and from the mixer's voices, and the two can differ: a source may count as
 * playing while its voice is held. Voices are numbered from 1 in the order they start, which
 * several tests rely on.
 */
#include <gtest/gtest.h>

#include "tests/engine/audio/AudioFixture.h"

using namespace engine;

namespace {

class AudioSourceTest : public ::testing::Test, protected AudioFixture {
protected:
    // Gain of the one voice playing.
    float OnlyVoiceGain() {
        // A wrong count is reported but doesn't end the call, so the search below still runs. If
        // it finds no voice among the first 99 ids, the test fails and gets -1, which no real gain
        // equals.
        EXPECT_EQ(audio.Mixer().ActiveCount(), 1);
        for (VoiceId id = 1; id < 100; ++id)
            if (audio.Mixer().IsActive(id)) return audio.Mixer().Gain(id);
        ADD_FAILURE() << "nothing plays";
        return -1.f;
    }
};

TEST_F(AudioSourceTest, ANonLoopingClipPlaysForItsLengthThenEnds) {
    AudioSource* source = Source();
    source->SetClip(Clip(1.f));
    source->Play();
    Seconds(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.5f);
    // The second half brings the clip exactly to its end, and it has to be over in that same
    // frame, with its voice gone from the mixer.
    Seconds(0.5f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(audio.Mixer().ActiveCount(), 0);
}

TEST_F(AudioSourceTest, ALoopingClipWrapsAroundAndKeepsPlaying) {
    AudioSource* source = Source();
    source->SetClip(Clip(1.f));
    source->SetLoop(true);
    source->Play();
    Seconds(2.25f);
    EXPECT_TRUE(source->IsPlaying());
    // After 2.25 s the 1 s clip has wrapped twice. The tolerance allows for rounding in the wrap.
    EXPECT_NEAR(source->Time(), 0.25f, 1e-4f);
}

TEST_F(AudioSourceTest, PauseHoldsThePositionAndUnPauseGoesOnFromIt) {
    AudioSource* source = Source();
    source->SetClip(Clip(1.f));
    source->Play();
    Seconds(0.25f);
    source->Pause();
    Seconds(2.f);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(source->IsPaused());
    // The paused 2 s, longer than the clip itself, must not count; playing on for 0.5 s then gives
    // 0.75.
    EXPECT_FLOAT_EQ(source->Time(), 0.25f);
    source->UnPause();
    Seconds(0.5f);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 0.75f);
}

TEST_F(AudioSourceTest, PlayAgainRestartsTheMainClipFromItsStart) {
    AudioSource* source = Source();
    source->SetClip(Clip(1.f));
    source->Play();
    Seconds(0.5f);
    source->Play();
    EXPECT_FLOAT_EQ(source->Time(), 0.f);
    // The restart takes the place of the first playback, so the mixer must not be left with two
    // voices.
    EXPECT_EQ(audio.Mixer().ActiveCount(), 1);
}

TEST_F(AudioSourceTest, OneShotsPlayOnTopOfTheMainClipAndEndOnTheirOwn) {
    AudioSource* source = Source();
    source->SetClip(Clip(2.f));
    source->SetLoop(true);
    source->Play();
    source->PlayOneShot(Clip(0.5f));
    source->PlayOneShot(Clip(1.f), 0.5f);
    Seconds(0.25f);
    EXPECT_EQ(source->OneShotCount(), 2);
    // The loop and both one-shots make three voices. After 1.25 s the 0.5 s and 1 s one-shots have
    // run out, while the 2 s loop has not yet wrapped.
    EXPECT_EQ(audio.Mixer().ActiveCount(), 3);
    Seconds(1.f);
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_FLOAT_EQ(source->Time(), 1.25f);
}

TEST_F(AudioSourceTest, AOneShotWithoutAMainClipLeavesTheSourceNotPlaying) {
    AudioSource* source = Source();
    source->PlayOneShot(Clip(1.f));
    Seconds(0.25f);
    // IsPlaying speaks for the main clip alone; one-shots are counted separately.
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 1);
}

TEST_F(AudioSourceTest, StopEndsTheMainClipAndItsOneShots) {
    AudioSource* source = Source();
    source->SetClip(Clip(1.f));
    source->Play();
    source->PlayOneShot(Clip(1.f));
    // No frame runs before the checks, so Stop has to take effect at once in both the source and
    // the mixer.
    source->Stop();
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(source->OneShotCount(), 0);
    EXPECT_EQ(audio.Mixer().ActiveCount(), 0);
}

TEST_F(AudioSourceTest, DisablingOrDestroyingASourceSilencesIt) {
    AudioSource* disabled = Source();
    AudioSource* destroyed = Source();
    for (AudioSource* s : {disabled, destroyed}) {
        // The clips far outlast the 0.25 s below, so the silence can't come from their having
        // ended.
        s->SetClip(Clip(5.f));
        s->Play();
    }
    disabled->SetEnabled(false);
    Destroy(&destroyed->GetGameObject());
    Seconds(0.25f);
    EXPECT_EQ(audio.Mixer().ActiveCount(), 0);
}

// The distance is along Z from the listener at the origin, and the expected gain includes the
// volume of 0.8.
struct AttenuationCase {
    float blend;
    float distance;
    float expected;
};

class AttenuationTest : public AudioSourceTest,
                        public ::testing::WithParamInterface<AttenuationCase> {};

TEST_P(AttenuationTest, GainFadesWithDistanceAsMuchAsTheSpatialBlendSays) {
    const AttenuationCase c = GetParam();
    AudioSource* source = Source({0, 0, c.distance});
    source->SetClip(Clip(1.f));
    source->SetSpatialBlend(c.blend);
    source->SetMinDistance(1.f);
    source->SetMaxDistance(10.f);
    source->SetVolume(0.8f);
    source->Play();
    Seconds(0.25f);
    EXPECT_NEAR(OnlyVoiceGain(), c.expected, 1e-4f);
}

// Beyond the minimum the gain is minimum / distance times a fade that reaches 0 at the maximum. At
// 2 that is 1/2 * (10 - 2) / (10 - 1) = 0.444, or about 0.356 with the volume. A blend of 0.5 at
// 40 averages the full 2D gain with a spatial gain of 0, giving 0.4.
INSTANTIATE_TEST_SUITE_P(Distances, AttenuationTest,
                         ::testing::Values(AttenuationCase{1.f, 0.5f, 0.8f},  // inside: full
                                           AttenuationCase{1.f, 1.f, 0.8f},
                                           AttenuationCase{1.f, 2.f, 0.8f * 0.5f * 8.f / 9.f},
                                           AttenuationCase{1.f, 10.f, 0.f},   // at the maximum
                                           AttenuationCase{1.f, 40.f, 0.f},   // beyond it
                                           AttenuationCase{0.f, 40.f, 0.8f},  // 2D ignores it
                                           AttenuationCase{0.5f, 40.f, 0.4f}));

TEST_F(AudioSourceTest, AttenuationFollowsTheSourceAsItMoves) {
    AudioSource* source = Source({0, 0, 20});
    source->SetClip(Clip(5.f));
    source->SetSpatialBlend(1.f);
    source->SetMaxDistance(10.f);
    source->Play();
    Seconds(0.25f);
    // A gain of 0 doesn't end the sound, so moving the source close makes it heard again without
    // another Play.
    EXPECT_FLOAT_EQ(OnlyVoiceGain(), 0.f);
    EXPECT_TRUE(source->IsPlaying());  // silent, yet still playing
    source->GetTransform().SetPosition({0, 0, 0.5f});
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(OnlyVoiceGain(), 1.f);
}

TEST_F(AudioSourceTest, ALoopOutOfEarshotIsHeldInTheMixerAndGoesOnWhenHeardAgain) {
    AudioSource* source = Source({0, 0, 20});
    source->SetClip(Clip(4.f));
    source->SetLoop(true);
    source->SetSpatialBlend(1.f);
    source->SetMaxDistance(10.f);
    source->Play();
    Seconds(1.f);
    // The id is kept to show that the same voice is held and later resumed, not replaced by a new
    // one.
    const VoiceId voice = source->MainVoice();
    EXPECT_TRUE(audio.Mixer().IsPaused(voice));  // no mixing work for what nobody hears
    EXPECT_TRUE(source->IsPlaying());            // yet to the game it plays on
    EXPECT_FALSE(source->IsPaused());
    // Only 1.5 s pass in all, less than the 4 s clip, so the loop can't wrap and a later time has
    // to be a larger one.
    const float heldAt = source->Time();
    source->GetTransform().SetPosition({0, 0, 2});
    Seconds(0.5f);
    EXPECT_FALSE(audio.Mixer().IsPaused(voice));
    EXPECT_GT(source->Time(), heldAt);
    // A source paused by the game stays paused whether heard or not.
    source->Pause();
    // Going out of earshot and back would release a voice held for distance. The game's pause has
    // to outlast that, so the two reasons for pausing must be kept apart.
    source->GetTransform().SetPosition({0, 0, 20});
    Seconds(0.5f);
    source->GetTransform().SetPosition({0, 0, 2});
    Seconds(0.5f);
    EXPECT_TRUE(source->IsPaused());
    EXPECT_TRUE(audio.Mixer().IsPaused(voice));
}

// The first source loops but is 2D, so distance doesn't silence it. The second is out of range but
// doesn't loop, and it has to keep running to reach its end.
TEST_F(AudioSourceTest, AOneShotOrA2DLoopIsNeverHeld) {
    AudioSource* flat = Source({0, 0, 20});
    flat->SetClip(Clip(4.f));
    flat->SetLoop(true);
    flat->SetMaxDistance(10.f);
    flat->Play();
    AudioSource* once = Source({0, 0, 20});
    once->SetClip(Clip(4.f));
    once->SetSpatialBlend(1.f);
    once->SetMaxDistance(10.f);
    once->Play();
    Seconds(1.f);
    EXPECT_FALSE(audio.Mixer().IsPaused(flat->MainVoice()));
    EXPECT_FALSE(audio.Mixer().IsPaused(once->MainVoice()));
}

TEST_F(AudioSourceTest, PlayOnEnablePlaysEachTimeTheSourceComesOn) {
    GameObject* effect = scene.CreateObject("Effect");
    // The object is off while the source is set up, so clip and flag are in place before it first
    // comes on.
    effect->SetActive(false);
    auto* source = effect->AddComponent<AudioSource>();
    source->SetClip(Clip(1.f));
    source->SetPlayOnEnable(true);
    EXPECT_FALSE(source->IsPlaying());
    effect->SetActive(true);
    // Playback starts within SetActive itself, with no frame in between.
    EXPECT_TRUE(source->IsPlaying());
    // Longer than the 1 s clip, so the first playback is over and the next start is a new one.
    Seconds(1.5f);
    EXPECT_FALSE(source->IsPlaying());
    effect->SetActive(false);
    effect->SetActive(true);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(AudioSource(*source).PlayOnEnable(), true);  // copies keep it
}

TEST_F(AudioSourceTest, ASoundOnTheListenersRightPansRight) {
    listener->GetTransform().SetRotation(EulerDegrees({0, 90, 0}));  // facing +X: right is -Z
    AudioSource* source = Source({0, 0, -5});
    source->SetClip(Clip(1.f));
    source->SetSpatialBlend(1.f);
    source->Play();
    Seconds(0.25f);
    // Voice 1 is the first in this scene's mixer, and 1 is fully to the right. Turning the
    // listener shows that the pan follows its facing and not the world axes.
    EXPECT_NEAR(audio.Mixer().Pan(1), 1.f, 1e-4f);
}

TEST_F(AudioSourceTest, WithoutAListenerOnly2DSoundIsHeard) {
    Destroy(&listener->GetGameObject());
    AudioSource* flat = Source();
    AudioSource* spatial = Source();
    spatial->SetSpatialBlend(1.f);
    for (AudioSource* s : {flat, spatial}) {
        s->SetClip(Clip(1.f));
        s->Play();
    }
    Seconds(0.25f);
    // Ids follow the order of the loop above: 1 is the 2D source and 2 the spatial one. Both sit
    // at the origin, so distance plays no part in the difference.
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(1), 1.f);
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(2), 0.f);
}

TEST_F(AudioSourceTest, TheGlobalVolumeScalesEverySoundAndIsKeptWithinZeroAndOne) {
    AudioSource* source = Source();
    source->SetClip(Clip(5.f));
    source->SetVolume(0.5f);
    source->Play();
    // The one-shot gets voice 2 and is scaled by the source's volume as well, so both voices end
    // at 0.5 once the global volume is back at 1.
    source->PlayOneShot(Clip(5.f));
    audio.SetVolume(0.f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(1), 0.f);
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(2), 0.f);
    // Muting changes the gain alone; the sounds run on and are heard again when the volume
    // returns.
    EXPECT_TRUE(source->IsPlaying());
    audio.SetVolume(3.f);
    Seconds(0.25f);
    EXPECT_FLOAT_EQ(audio.Volume(), 1.f);
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(1), 0.5f);
    EXPECT_FLOAT_EQ(audio.Mixer().Gain(2), 0.5f);
}

// Builds its own scene because the fixture would add an audio system. Play without one must leave
// the source not playing, and the frame must still run.
TEST(AudioSourceWithoutSystem, PlaysNothingAndDoesNotFail) {
    Scene scene;
    AudioSource* source = scene.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->SetClip(AudioFixture::Clip(1.f));
    source->Play();
    scene.Frame(0.1f);
    EXPECT_FALSE(source->IsPlaying());
}

TEST_F(AudioSourceTest, AnInstantiatedCopyKeepsTheSettingsButPlaysNothing) {
    AudioSource* original = Source();
    original->SetClip(Clip(1.f));
    original->SetMaxDistance(42.f);
    original->Play();
    GameObject* copy = scene.Instantiate(original->GetGameObject());
    auto* clone = copy->GetComponent<AudioSource>();
    EXPECT_FLOAT_EQ(clone->MaxDistance(), 42.f);
    EXPECT_EQ(clone->Clip(), original->Clip());
    // The original is playing when it is copied. The copy takes over its clip and settings but not
    // its voice, so it needs its own Play.
    EXPECT_FALSE(clone->IsPlaying());
}

}  // namespace
