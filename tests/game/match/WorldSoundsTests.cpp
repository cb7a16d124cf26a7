/*
 * Runs match scenes and checks what can be heard in them, from footsteps and jetpacks to hits,
 * humming panels and menu music. A test steps the scene and then asks the AudioSource which clip
 * it plays, or the scene's mixer for the gain, pan or pause state of a voice. Where distance
 * matters the test places its own listener, and it runs a frame after each move before reading the
 * mixer.
 */
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioSource.h"
#include "engine/resources/Resources.h"
#include "game/match/FlickerLight.h"
#include "game/match/Footsteps.h"
#include "game/match/LobbyMusic.h"
#include "game/ui/MatchFlow.h"
#include "tests/game/match/HumanTestsFixture.h"

namespace {

using engine::Vec3;

const engine::AudioMixer& MixerOf(const engine::Scene& scene) {
    return scene.GetSystem<engine::AudioSystem>()->Mixer();
}

// A null source or a source without a clip counts as not playing. The clip is matched by
// substring, so its name may carry a path or an extension.
bool Plays(const engine::AudioSource* source, const std::string& clip) {
    return source && source->IsPlaying() && source->Clip() &&
           source->Clip()->Name().find(clip) != std::string::npos;
}

// Ears of the test's own, the most recent listener.
engine::GameObject& Ears(engine::Scene& scene, Vec3 at) {
    engine::GameObject* ears = scene.CreateObject("Ears");
    ears->AddComponent<engine::AudioListener>();
    ears->GetTransform().SetPosition(at);
    return *ears;
}

class WorldSounds : public HumanWorld {
protected:
    // The lobby hides as the game's own flow loads a map, and its music with it.
    void SetUp() override {
        HumanWorld::SetUp();
        Map::Instance()->ShowLobby(false);
    }
    // Switches off the humans from index 1 on, so that their steps and jetpacks do not mix into
    // what the test measures.
    Human& Lone() {
        for (std::size_t i = 1; i < level->Humans.size(); ++i)
            level->Humans[i]->GetGameObject().SetActive(false);
        return FirstHuman();
    }
};

TEST_F(WorldSounds, AWalkingHumanStepsOncePerStrideHeardOnlyNearby) {
    Human& human = Lone();
    auto* feet = human.GetComponentInChildren<Footsteps>();
    ASSERT_NE(feet, nullptr);
    Run(2.f);
    EXPECT_EQ(feet->Steps(), 0);  // standing before the game is on
    StartRound();
    const Vec3 start = human.GetTransform().Position();
    const int before = feet->Steps();
    Run(4.f);
    // This is the straight line from start to end, so a winding path takes more steps than it
    // predicts, which the tolerance of 2.5 steps allows for. The check for more than 3 units keeps
    // a human who hardly moved from passing.
    const float walked = glm::distance(human.GetTransform().Position(), start);
    ASSERT_GT(walked, 3.f);
    EXPECT_NEAR(feet->Steps() - before, walked / Footsteps::kStride, 2.5f);
    // The loudest voice as a step sounds, with the listener beside the human and far away.
    auto stepGain = [&](float away) {
        engine::GameObject& ears = Ears(scene, {});
        const int steps = feet->Steps();
        // Waits for one more step, for at most 3 seconds, and moves the ears along each frame so
        // that their distance to the human stays the same.
        for (float t = 0.f; t < 3.f && feet->Steps() == steps; t += kFrame) {
            ears.GetTransform().SetPosition(human.GetTransform().Position() + Vec3(away, 0, 0));
            Run(kFrame);
        }
        EXPECT_GT(feet->Steps(), steps);
        float loudest = 0.f;
        // No particular voice is picked out: ids 1 to 4999 are probed and the loudest active one
        // counts. Any other sound in the scene would count too, which is why the other humans are
        // switched off first.
        for (engine::VoiceId v = 1; v < 5000; ++v)
            if (MixerOf(scene).IsActive(v)) loudest = std::max(loudest, MixerOf(scene).Gain(v));
        engine::Destroy(&ears);
        return loudest;
    };
    EXPECT_GT(stepGain(1.f), 0.15f);
    EXPECT_FLOAT_EQ(stepGain(60.f), 0.f);
}

TEST_F(WorldSounds, AHumansJetpackRoarsWhileItFliesAndStopsWithTheFlames) {
    StartRound();
    Human& human = Lone();
    human.PickUpLoot(Loot::Type::Jump);
    engine::GameObject* roar = human.GetGameObject().Find("Hips/Spine/JetpackSound");
    ASSERT_NE(roar, nullptr);
    auto* sound = roar->GetComponent<engine::AudioSource>();
    EXPECT_FALSE(sound->IsPlaying());
    // The human flies when it chooses to, so the test waits up to 15 seconds for it to start. One
    // more frame then lets the sound follow the flag.
    ASSERT_TRUE(RunFramesUntil(
        scene, [&] { return human.JumpActive(); }, 15.f));
    Run(kFrame);
    EXPECT_TRUE(Plays(sound, "Jetpack"));
    ASSERT_TRUE(RunFramesUntil(
        scene, [&] { return !human.JumpActive(); }, 15.f));
    // Unlike at the start no extra frame is run, so the roar has to be silent as soon as the flag
    // is seen to drop.
    EXPECT_FALSE(sound->IsPlaying());
}

TEST_F(WorldSounds, TheUsersJetpackRoarsFromPressToRelease) {
    StartRound();
    Player& user = *Player::Instance();
    user.PickUpLoot(Loot::Type::Jump);
    auto* roar = user.GetComponent<engine::AudioSource>();
    ASSERT_NE(roar, nullptr);
    user.Jump(true);
    Run(0.5f);
    EXPECT_TRUE(Plays(roar, "Jetpack"));
    // Looping lets the roar last as long as the button is held, whatever the length of the clip.
    EXPECT_TRUE(roar->Loop());
    user.Jump(false);
    Run(kFrame);
    EXPECT_FALSE(roar->IsPlaying());
}

TEST_F(WorldSounds, HitsAndANextbotsDeathAreHeardWhereTheyHappen) {
    const Vec3 at = level->GetRandomPointInHumansZone();
    Ears(scene, at);
    engine::GameObject* blood = engine::Resources::Instantiate(
        "Prefabs/Effects/BloodImpact", nullptr, at + Vec3(30.f, 1.f, 0.f), {1.f, 0.f, 0.f, 0.f});
    ASSERT_NE(blood, nullptr);
    auto* hit = blood->GetComponent<engine::AudioSource>();
    Run(kFrame);
    EXPECT_TRUE(Plays(hit, "Hit"));
    // The gain at 30 units is the baseline. The same source is then moved to 4 units, so distance
    // is the only thing that changes between the two readings.
    const float farGain = MixerOf(scene).Gain(hit->MainVoice());
    blood->GetTransform().SetPosition(at + Vec3(4.f, 1.f, 0.f));
    Run(kFrame);
    EXPECT_GT(MixerOf(scene).Gain(hit->MainVoice()), farGain);
    EXPECT_GT(MixerOf(scene).Pan(hit->MainVoice()), 0.5f);  // on the right of ears facing +Z

    Nextbot& bot = *level->Nextbots.front();
    bot.GetGameObject().SetActive(true);
    bot.Death();
    bool heard = false;
    // Searches every source in the scene, so the test does not depend on which object plays the
    // clip. No frame runs after Death, so the sound must have started within that call.
    for (const engine::AudioSource* source : scene.FindObjectsOfType<engine::AudioSource>())
        heard = heard || Plays(source, "NextbotDeath");
    EXPECT_TRUE(heard);
}

// Leaves building the scene to each test. The lobby is therefore still showing when the menu music
// is checked, whereas WorldSounds hides it in SetUp.
class SceneSounds : public ::testing::Test {
protected:
    CleanInstall install;
    engine::Scene scene;
};

TEST_F(SceneSounds, ThePanelsHumNearbyAndTheHumDropsWhileAPanelIsDark) {
    ASSERT_NE(BuildMatchScene(scene, 3), nullptr);
    Map::Instance()->LoadMap(Configuration::MapType::Backrooms);
    RunFrames(scene, 1);
    const auto panels = scene.FindObjectsOfType<FlickerLight>();
    ASSERT_GT(panels.size(), 10u);
    engine::GameObject& panel = panels.front()->GetGameObject();
    auto* hum = panel.GetComponent<engine::AudioSource>();
    ASSERT_TRUE(Plays(hum, "LightHum"));
    // The ears sit 1.6 units below the panel, close enough for at least 0.8 of the full hum to
    // arrive.
    Ears(scene, panel.GetTransform().Position() - Vec3(0.f, 1.6f, 0.f));
    RunFrames(scene, 1);
    const float lit = MixerOf(scene).Gain(hum->MainVoice());
    EXPECT_GT(lit, FlickerLight::kHum * 0.8f);
    // The far panels are held, not mixed.
    int held = 0;
    for (const FlickerLight* other : panels)
        held += MixerOf(scene).IsPaused(other->GetComponent<engine::AudioSource>()->MainVoice());
    EXPECT_GT(held, static_cast<int>(panels.size()) / 2);
    // The wait ends on the frame in which the volume equals the dark value, so the gain below is
    // read while the panel is still dark.
    ASSERT_TRUE(RunFramesUntil(
        scene, [&] { return hum->Volume() == FlickerLight::kDarkHum; }, 20.f));
    EXPECT_LT(MixerOf(scene).Gain(hum->MainVoice()), lit * 0.5f);
}

TEST_F(SceneSounds, TheMenuMusicFadesInAtTheLobbyAndEndsWithIt) {
    ASSERT_NE(BuildMatchScene(scene, 3), nullptr);
    RunFrames(scene, 2);
    engine::GameObject* lobby = scene.Find("Map/Lobby");
    ASSERT_NE(lobby, nullptr);
    auto* music = lobby->GetComponent<LobbyMusic>()->Music();
    ASSERT_NE(music, nullptr);
    ASSERT_TRUE(Plays(music, "Menu"));
    // Taken two frames into the fade and compared further down, once the fade has had its full
    // time and half a second more.
    const float early = MixerOf(scene).Gain(music->MainVoice());
    RunSeconds(scene, LobbyMusic::kFadeSeconds + 0.5f);
    EXPECT_LT(early, LobbyMusic::kVolume * 0.5f);
    EXPECT_NEAR(MixerOf(scene).Gain(music->MainVoice()), LobbyMusic::kVolume, 1e-3f);
    std::string problem;
    ASSERT_TRUE(MatchFlow::LoadMap(Configuration::MapType::BigCity, problem)) << problem;
    RunFrames(scene, 2);
    EXPECT_FALSE(music->IsPlaying());
    EXPECT_EQ(MixerOf(scene).Gain(music->MainVoice()), 0.f);
}

}  // namespace
