/*
 * Checks which clip Sounds plays for a type, on which audio source, and how it reads its presets
 * from JSON. The fixture gives the audio system a mixer that notes the clip of every new voice, so
 * tests can compare clip pointers without any sound output. The preset tests need no scene: one
 * reads the shipped file, the other writes broken files to the temporary directory and counts the
 * entries that survive.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/SilentMixer.h"
#include "engine/core/Random.h"
#include "engine/resources/Resources.h"
#include "game/tools/Sounds.h"

namespace {

// The silent mixer, noting which clip each new voice plays.
class RecordingMixer : public engine::AudioMixer {
public:
    // Keeps only a reference, so the vector must outlive the mixer.
    explicit RecordingMixer(std::vector<const engine::AudioClip*>& played) : played_(played) {}
    engine::VoiceId Play(std::shared_ptr<const engine::AudioClip> clip, bool loop, float gain,
                         float pan) override {
        // Noted before the call below moves the clip away, after which the pointer would be null.
        played_.push_back(clip.get());
        return inner_.Play(std::move(clip), loop, gain, pan);
    }
    void SetPaused(engine::VoiceId voice, bool paused) override { inner_.SetPaused(voice, paused); }
    void Stop(engine::VoiceId voice) override { inner_.Stop(voice); }
    void SetMix(engine::VoiceId voice, float gain, float pan) override {
        inner_.SetMix(voice, gain, pan);
    }
    void Advance(float seconds) override { inner_.Advance(seconds); }
    bool IsActive(engine::VoiceId voice) const override { return inner_.IsActive(voice); }
    bool IsPaused(engine::VoiceId voice) const override { return inner_.IsPaused(voice); }
    float Position(engine::VoiceId voice) const override { return inner_.Position(voice); }
    float Gain(engine::VoiceId voice) const override { return inner_.Gain(voice); }
    float Pan(engine::VoiceId voice) const override { return inner_.Pan(voice); }
    int ActiveCount() const override { return inner_.ActiveCount(); }

private:
    std::vector<const engine::AudioClip*>& played_;
    // Hands out the voice ids, so the other calls can be passed on with the ids unchanged.
    engine::SilentMixer inner_;
};

// Makes a short clip of constant level: 2205 samples at 22050 per second last a tenth of a second.
Sounds::Clip Tone(const std::string& name) {
    const std::vector<float> samples(2205, 0.25f);
    return engine::AudioClip::FromSamples(name, samples, 1, 22050);
}

class SoundsTest : public ::testing::Test {
protected:
    SoundsTest() {
        // A fixed seed makes the random choice between clips the same on every run.
        engine::Random::Seed(5);
        scene.AddSystem<engine::AudioSystem>(std::make_unique<RecordingMixer>(played));
        object = scene.CreateObject("Sounds");
        source = object->AddComponent<engine::AudioSource>();
        // PlayerDead is listed twice with different clips, which lets a test tell which of the two
        // entries is used.
        sounds = object->AddComponent<Sounds>(std::vector<Sounds::SoundPreseet>{
            {Sounds::SoundType::PlayerDead, {death}},
            {Sounds::SoundType::CoinPickUp, {coinA, coinB}},
            {Sounds::SoundType::PlayerDead, {coinA}},
        });
    }

    // The clips and the list of played ones are declared before the scene and so destroyed after
    // it; the mixer can write to the list, and the noted raw pointers stay valid, for as long as
    // the scene lives.
    Sounds::Clip death = Tone("death"), coinA = Tone("coinA"), coinB = Tone("coinB");
    std::vector<const engine::AudioClip*> played;
    engine::Scene scene;
    engine::GameObject* object = nullptr;
    engine::AudioSource* source = nullptr;
    Sounds* sounds = nullptr;
};

TEST_F(SoundsTest, ATypeWithOneClipAlwaysPlaysThatClip) {
    for (int i = 0; i < 20; ++i) sounds->PlaySound(Sounds::SoundType::PlayerDead, 1.f);
    ASSERT_EQ(played.size(), 20u);
    // coinA from the second PlayerDead entry is never heard, so the first entry for a type wins.
    for (const auto* clip : played) EXPECT_EQ(clip, death.get());
}

TEST_F(SoundsTest, ATypeWithSeveralClipsPlaysEachOfThemOnTopOfEachOther) {
    for (int i = 0; i < 40; ++i) sounds->PlaySound(Sounds::SoundType::CoinPickUp, 0.5f, *source);
    // The set folds 40 picks into the distinct clips: both must turn up, and no other.
    EXPECT_EQ(std::set<const engine::AudioClip*>(played.begin(), played.end()),
              (std::set<const engine::AudioClip*>{coinA.get(), coinB.get()}));
    // No frame has run in between, so all 40 still count as playing; a new one doesn't cut off the
    // one before.
    EXPECT_EQ(source->OneShotCount(), 40);
}

TEST_F(SoundsTest, ATypeWithoutPresetPlaysNothing) {
    sounds->PlaySound(Sounds::SoundType::GoldBarPickUp, 1.f);
    EXPECT_TRUE(played.empty());
}

TEST_F(SoundsTest, PlaysOnANewSourceOfItsObjectWhenTheOldOneIsGone) {
    // Removes just the source component, while the object and its Sounds live on. The frame that
    // follows lets the removal take effect.
    scene.Destroy(source);
    scene.Frame(1.f / 60.f);
    // Without a source the call plays nothing and does no harm.
    sounds->PlaySound(Sounds::SoundType::PlayerDead, 1.f);
    EXPECT_TRUE(played.empty());
    auto* replacement = object->AddComponent<engine::AudioSource>();
    sounds->PlaySound(Sounds::SoundType::PlayerDead, 1.f);
    EXPECT_EQ(played.size(), 1u);
    // The new source is found although it was added after Sounds, so the component doesn't depend
    // on the source it began with.
    EXPECT_EQ(replacement->OneShotCount(), 1);
}

TEST(SoundPresets, TheShippedFileGivesEveryTypeItsClips) {
    // Set before reading, so that the clips named in the file can be found.
    engine::Resources::SetContentRoot(NEXTBOTS_CONTENT_DIR);
    const auto presets =
        Sounds::ReadPresets(std::string(NEXTBOTS_CONTENT_DIR) + "/SoundEffects.json");
    ASSERT_EQ(presets.size(), 8u);
    std::set<Sounds::SoundType> types;
    for (const auto& preset : presets) {
        types.insert(preset.Type);
        EXPECT_FALSE(preset.Clips.empty()) << NameOf(preset.Type);
    }
    // Eight entries with eight different types means that no type is listed twice.
    EXPECT_EQ(types.size(), 8u);
    EXPECT_EQ(presets[1].Clips.size(), 3u);
}

TEST(SoundPresets, ABrokenFileOrEntryIsSkipped) {
    // The process id keeps test processes that run at the same time from overwriting each other's
    // file.
    const auto path =
        std::filesystem::temp_directory_path() / ("sounds-" + std::to_string(::getpid()) + ".json");
    // The first two files give nothing at all. In the third, the unknown type and the entry
    // without "Clips" are dropped, while PlayerDead with an empty list is kept, hence 1.
    const std::pair<const char*, std::size_t> cases[] = {
        {"{not json", 0},
        {R"({"Effects": {}})", 0},
        {R"({"_sounds": [{"Type": "Quack", "Clips": []}, {"Type": "HumanDead"}, {"Type": "PlayerDead", "Clips": []}]})",
         1},
    };
    for (const auto& [text, count] : cases) {
        // The temporary stream closes at the end of the statement, so the text is on disk before
        // it is read, and opening it again replaces the previous case.
        std::ofstream(path) << text;
        EXPECT_EQ(Sounds::ReadPresets(path.string()).size(), count) << text;
    }
    std::filesystem::remove(path);
    // A missing file gives an empty list, just as an unreadable one does.
    EXPECT_TRUE(Sounds::ReadPresets(path.string()).empty());
}

}  // namespace
