#pragma once
// Synthesises the game's sounds as mono samples in -1..1 at WaveFile::kSampleRate.
#include <string>
#include <vector>

namespace content {

class SoundSynth {
public:
    using Samples = std::vector<float>;

    // A four-second chord that loops without a click; each index gets its own chord, wobble and
    // pulse.
    static Samples NextbotLoop(int index);
    // kind is a store category name; variant shifts pitch and length a little.
    static Samples Shot(const std::string& kind, int variant);
    static Samples Explosion(bool far);
    // A two-second roar whose ends are blended so it loops.
    static Samples Jetpack();
    static Samples Click(float pitch);
    static Samples Coin(int variant);
    static Samples GoldBar();
    // Notes in semitones above A4, played one after another; rising for good news.
    static Samples Jingle(const std::vector<int>& notes, float noteSeconds);
    static Samples Tick();
    static Samples Groan(int variant);
    static Samples Reload();
    // A step on hard ground: a low thud with some grit; each variant its own pitch and grit.
    static Samples Footstep(int variant);
    // A bullet striking a nextbot: a slap over a quick falling thump.
    static Samples Hit();
    // A nextbot coming apart: a stuttering buzz that falls away.
    static Samples NextbotDeath();
    // A ceiling panel's mains hum with its buzzing harmonics: two seconds that loop.
    static Samples LightHum();
    // A tube stuttering: a few crackles over a burst of buzz.
    static Samples LightFlicker();
    // The menu's bed: sixteen seconds of slow pad chords over a quiet arpeggio, looping.
    static Samples MenuMusic();
};

}  // namespace content
