/*
 * Synthesises the game's sounds as float samples at the WaveFile rate. Most functions mix sines or
 * filtered noise, shape them with decaying envelopes and scale the result to a chosen peak;
 * one-shots are then faded at both ends, while loops are not, since their end must run straight
 * into their start. Functions that use noise seed the shared random source first, so a call
 * repeats its samples exactly. Adding, removing or reordering random draws therefore changes the
 * sound.
 */
#include "content/generators/SoundSynth.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "content/generators/WaveFile.h"
#include "engine/core/Random.h"

namespace content {

using engine::Random;

namespace {
constexpr float kTau = 6.2831853f;
constexpr float kRate = static_cast<float>(WaveFile::kSampleRate);

// The fraction is cut off, so a length is never rounded up.
size_t Count(float seconds) {
    return static_cast<size_t>(seconds * kRate);
}
float Time(size_t i) {
    return static_cast<float>(i) / kRate;
}

// Brings the loudest sample to `peak`, so every clip sits at a known level.
SoundSynth::Samples Normalised(SoundSynth::Samples samples, float peak) {
    // The tiny floor keeps silent or empty input from causing a division by zero. A clip whose
    // loudest sample is 2 gets a gain of 0.35 for a peak of 0.7.
    float loudest = 1e-6f;
    for (float s : samples) loudest = std::max(loudest, std::fabs(s));
    for (float& s : samples) s *= peak / loudest;
    return samples;
}

// One-pole low-pass; enough to turn white noise into rumble or hiss.
class LowPass {
public:
    // The factor lies between 0 and 1 for a positive cutoff; the higher the cutoff, the closer the
    // output follows the input.
    explicit LowPass(float cutoff) : a_(1.f - std::exp(-kTau * cutoff / kRate)) {}
    float operator()(float x) { return y_ += a_ * (x - y_); }

private:
    float a_;
    // The state carries over from one sample to the next, so each stream of noise needs its own
    // filter.
    float y_ = 0.f;
};

float Noise() {
    return Random::Range(-1.f, 1.f);
}

// Short fades at both ends keep one-shots free of clicks.
SoundSynth::Samples Faded(SoundSynth::Samples samples) {
    // Half the length is the limit, so the two fades cannot overlap in a very short clip. Empty
    // input gives 0 and skips the loop.
    const size_t fade = std::min(samples.size() / 2, Count(0.004f));
    for (size_t i = 0; i < fade; ++i) {
        // The gain starts at 0, so the first and last samples become exactly zero.
        const float g = static_cast<float>(i) / static_cast<float>(fade);
        samples[i] *= g;
        samples[samples.size() - 1 - i] *= g;
    }
    return samples;
}
}  // namespace

namespace {
// The quarter-hertz steps depend on this length. A tone of 55.25 Hz makes 221 whole cycles in four
// seconds, but 165.75 in three, which would leave a jump at the seam.
constexpr float kLoopSeconds = 4.f;

// A nextbot's drone: three detuned tones that bend and pulse. Every rate is a whole number of
// quarter hertz, so each one completes whole cycles in the four-second loop.
struct Drone {
    std::array<float, 3> tones;
    float wobble;
    float pulse;
    float depth;
    float buzz;

    float At(float t) const {
        float s = 0.f;
        for (size_t v = 0; v < tones.size(); ++v) {
            // The bend shifts the phase by up to 0.6 radians, and the offset v keeps the three
            // tones from swaying together.
            const float bend = 0.6f * std::sin(kTau * wobble * t + static_cast<float>(v));
            const float phase = kTau * tones[v] * t + bend;
            // A second sine 0.25, 0.5 or 0.75 Hz above the tone makes it beat slowly, and still
            // closes its cycle in the loop.
            const float beat = kTau * (tones[v] + 0.25f * static_cast<float>(v + 1)) * t;
            s += std::sin(phase) + 0.6f * std::sin(beat) + buzz * std::sin(3.f * phase) / 3.f;
        }
        // The pulse moves the gain between 1 - depth and 1, so a depth of 0.8 dips to 0.2.
        return s * (1.f - depth * (0.5f + 0.5f * std::sin(kTau * pulse * t)));
    }
};

// Derives the root and chord from the index and the rest from random draws, so the caller has to
// seed first. Steps of 7 semitones within 24 give 24 different roots over two octaves. Index 1
// lands 7 semitones above 55 Hz, at about 82.41 Hz, which rounds to 82.5.
Drone DroneFor(int index) {
    static const std::array<std::array<int, 3>, 6> chords{
        {{0, 3, 6}, {0, 1, 6}, {0, 4, 8}, {0, 6, 11}, {0, 3, 10}, {0, 5, 6}}};
    auto quarter = [](float f) { return std::round(f * 4.f) / 4.f; };
    const float root = 55.f * std::pow(2.f, static_cast<float>((index * 7) % 24) / 12.f);
    const auto& chord = chords[static_cast<size_t>(index) % chords.size()];
    Drone drone{};
    for (size_t v = 0; v < chord.size(); ++v) {
        drone.tones[v] = quarter(root * std::pow(2.f, static_cast<float>(chord[v]) / 12.f));
    }
    drone.wobble = 0.25f * static_cast<float>(Random::Range(1, 7));
    drone.pulse = 0.25f * static_cast<float>(Random::Range(2, 25));
    drone.depth = Random::Range(0.2f, 0.8f);
    drone.buzz = Random::Range(0.f, 0.5f);
    return drone;
}

// Filtering the noise twice round the loop leaves the filter where it started, so the hiss wraps.
SoundSynth::Samples LoopedHiss(size_t count) {
    SoundSynth::Samples hiss(count);
    for (float& n : hiss) n = Noise();
    LowPass filter(900.f);
    // This pass only warms the filter up, and its output is dropped. Both passes must run over the
    // same stored noise, or the filter would not end in the state it began with.
    for (float n : hiss) filter(n);
    for (float& n : hiss) n = filter(n);
    return hiss;
}
}  // namespace

SoundSynth::Samples SoundSynth::NextbotLoop(int index) {
    // Seeding comes before DroneFor, because the drone's rates and the hiss are drawn from the
    // same sequence.
    Random::Seed(0xB07u + static_cast<unsigned>(index));
    const Drone drone = DroneFor(index);
    Samples out = LoopedHiss(Count(kLoopSeconds));
    // On the right-hand side out[i] still holds the hiss, which is mixed under the drone.
    for (size_t i = 0; i < out.size(); ++i) out[i] = drone.At(Time(i)) + 0.4f * out[i];
    return Normalised(std::move(out), 0.7f);
}

SoundSynth::Samples SoundSynth::Shot(const std::string& kind, int variant) {
    // Length in seconds, the noise's decay rate per second, the filter cutoff in hertz and the
    // starting pitch of the thump in hertz.
    struct Voice {
        float seconds, decay, cutoff, thump;
    };
    // A kind that matches none of the names below keeps these values.
    Voice voice{0.3f, 18.f, 3500.f, 90.f};
    if (kind == "Pistol")
        voice = {0.25f, 22.f, 4000.f, 120.f};
    else if (kind == "SMG")
        voice = {0.14f, 34.f, 5000.f, 140.f};
    else if (kind == "Sniper")
        voice = {0.9f, 7.f, 2500.f, 70.f};
    else if (kind == "Shotgun")
        voice = {0.55f, 10.f, 1800.f, 60.f};
    else if (kind == "Launcher")
        voice = {0.7f, 5.f, 900.f, 45.f};
    Random::Seed(0x5407u + static_cast<unsigned>(variant));
    // Variants step the pitch through seven values from 1 to 1.18. Variant 8 gives 1.03, which
    // moves a pistol's thump from 120 to 123.6 Hz.
    const float pitch = 1.f + 0.03f * static_cast<float>(variant % 7);
    LowPass tone(voice.cutoff * pitch);
    Samples out(Count(voice.seconds));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float envelope = std::exp(-voice.decay * t);
        // The t * (1 - 0.5t) term makes the pitch fall in proportion to 1 - t. The thump has its
        // own fast decay and is down to about 5% after a tenth of a second, whatever the weapon.
        const float thump =
            std::sin(kTau * voice.thump * pitch * t * (1.f - 0.5f * t)) * std::exp(-30.f * t);
        out[i] = tone(Noise()) * envelope * 2.f + thump;
    }
    return Faded(Normalised(std::move(out), 0.9f));
}

// The distant version has lower cutoffs, a slower attack, a longer tail and a lower peak.
SoundSynth::Samples SoundSynth::Explosion(bool far) {
    Random::Seed(far ? 0xFA4u : 0x4EA4u);
    LowPass rumble(far ? 250.f : 600.f);
    LowPass body(far ? 60.f : 120.f);
    Samples out(Count(far ? 2.2f : 1.6f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float attack = std::min(1.f, t / (far ? 0.05f : 0.005f));
        const float envelope = attack * std::exp(-(far ? 2.2f : 3.f) * t);
        // The body filter's lower cutoff lets less of the noise through, which its larger factor
        // makes up for.
        out[i] = (rumble(Noise()) * 3.f + body(Noise()) * 6.f) * envelope;
    }
    return Faded(Normalised(std::move(out), far ? 0.6f : 0.95f));
}

SoundSynth::Samples SoundSynth::Jetpack() {
    Random::Seed(0x7E7u);
    LowPass roar(700.f);
    Samples raw(Count(2.25f));
    for (size_t i = 0; i < raw.size(); ++i) {
        const float t = Time(i);
        // The 8 Hz and 60 Hz parts make whole cycles in two seconds, so they are in phase where
        // the cross-fade below overlaps them.
        raw[i] = roar(Noise()) * (1.f + 0.2f * std::sin(kTau * 8.f * t)) +
                 0.15f * std::sin(kTau * 60.f * t);
    }
    // Cross-fade the extra quarter second into the start so the end meets the beginning.
    const size_t loop = Count(2.f);
    const size_t overlap = raw.size() - loop;
    Samples out(raw.begin(), raw.begin() + static_cast<long>(loop));
    for (size_t i = 0; i < overlap; ++i) {
        const float g = static_cast<float>(i) / static_cast<float>(overlap);
        // At i = 0 this is exactly raw[loop], the sample that followed the clip's last one, so the
        // jump back is seamless. By the end of the overlap the original start has taken over.
        out[i] = out[i] * g + raw[loop + i] * (1.f - g);
    }
    return Normalised(std::move(out), 0.7f);
}

SoundSynth::Samples SoundSynth::Click(float pitch) {
    Samples out(Count(0.06f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // Pitch scales the 1800 Hz tone: 0.7 gives 1260 Hz.
        out[i] = std::sin(kTau * 1800.f * pitch * t) * std::exp(-90.f * t);
    }
    return Faded(Normalised(std::move(out), 0.6f));
}

SoundSynth::Samples SoundSynth::Coin(int variant) {
    // Variant 0 starts at 988 Hz; every other variant starts about two semitones higher, near 1109
    // Hz.
    const float first = 988.f * (variant == 0 ? 1.f : 1.122f);
    Samples out(Count(0.35f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // After 70 ms the note jumps up by about five semitones, from 988 to roughly 1319 Hz.
        const float f = t < 0.07f ? first : first * 1.335f;
        // Taking only the sign of the sine makes a square wave.
        out[i] = (std::sin(kTau * f * t) > 0.f ? 0.5f : -0.5f) * std::exp(-8.f * t);
    }
    return Faded(Normalised(std::move(out), 0.5f));
}

SoundSynth::Samples SoundSynth::GoldBar() {
    Samples out(Count(0.9f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        float s = 0.f;
        // The partials are not whole multiples of 660 Hz, which gives a metallic ring, and the
        // higher ones die away faster.
        for (float partial : {1.f, 2.76f, 5.4f})
            s += std::sin(kTau * 660.f * partial * t) * std::exp(-4.f * partial * t);
        out[i] = s;
    }
    return Faded(Normalised(std::move(out), 0.7f));
}

SoundSynth::Samples SoundSynth::Jingle(const std::vector<int>& notes, float noteSeconds) {
    const size_t step = Count(noteSeconds);
    // The two extra steps give the last note its full three-step ring: five notes of 0.12 s make
    // 0.84 s.
    Samples out(step * (notes.size() + 2), 0.f);
    for (size_t n = 0; n < notes.size(); ++n) {
        // Notes are semitones from the 440 Hz A, so 12 is 880 Hz and -12 is 220 Hz.
        const float f = 440.f * std::pow(2.f, static_cast<float>(notes[n]) / 12.f);
        // Each note rings on under the next one.
        for (size_t i = 0; i < step * 3 && n * step + i < out.size(); ++i) {
            const float t = Time(i);
            out[n * step + i] +=
                (std::sin(kTau * f * t) + 0.3f * std::sin(kTau * 2.f * f * t)) * std::exp(-5.f * t);
        }
    }
    return Faded(Normalised(std::move(out), 0.7f));
}

SoundSynth::Samples SoundSynth::Tick() {
    Random::Seed(0x71Cu);
    LowPass body(3000.f);
    Samples out(Count(0.03f));
    for (size_t i = 0; i < out.size(); ++i) out[i] = body(Noise()) * std::exp(-200.f * Time(i));
    return Faded(Normalised(std::move(out), 0.6f));
}

SoundSynth::Samples SoundSynth::Groan(int variant) {
    // Each variant is 30 Hz lower: 220, 190, 160 and so on.
    const float start = 220.f - 30.f * static_cast<float>(variant);
    Samples out(Count(0.7f));
    float phase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // The phase is summed step by step because the pitch changes; multiplying the current
        // pitch by t would make it fall faster than intended. Variant 0 slides from 220 to about
        // 151 Hz.
        phase += kTau * start * (1.f - 0.45f * t) / kRate;
        // A buzzy source with a few loud harmonics reads as a voice.
        const float s = std::sin(phase) + 0.7f * std::sin(2.f * phase) +
                        0.5f * std::sin(3.f * phase) + 0.3f * std::sin(5.f * phase);
        out[i] = s * std::min(1.f, t / 0.03f) * std::exp(-2.5f * t);
    }
    return Faded(Normalised(std::move(out), 0.7f));
}

// Two clicks, the second higher and 0.3 s later. Both arrive already levelled and faded, so the
// result needs neither.
SoundSynth::Samples SoundSynth::Reload() {
    Samples first = Click(0.5f);
    Samples out(Count(0.5f), 0.f);
    std::copy(first.begin(), first.end(), out.begin());
    Samples second = Click(0.7f);
    // The copy does not check bounds: the 0.06 s click ends at 0.36 s, within the 0.5 s buffer. A
    // longer click or a later start needs a longer buffer.
    std::copy(second.begin(), second.end(), out.begin() + static_cast<long>(Count(0.3f)));
    return out;
}

SoundSynth::Samples SoundSynth::Footstep(int variant) {
    Random::Seed(0xF007u + static_cast<unsigned>(variant));
    // The variant raises the thud by 14 Hz a step, while the brightness of the grit cycles through
    // three cutoffs: 1100, 1450 and 1800 Hz.
    const float thud = 75.f + 14.f * static_cast<float>(variant);
    LowPass grit(1100.f + 350.f * static_cast<float>(variant % 3));
    Samples out(Count(0.16f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // The thud's pitch falls as 1 - 3t, to about half by the end of the clip.
        out[i] = std::sin(kTau * thud * t * (1.f - 1.5f * t)) * std::exp(-38.f * t) +
                 1.6f * grit(Noise()) * std::exp(-70.f * t);
    }
    return Faded(Normalised(std::move(out), 0.6f));
}

SoundSynth::Samples SoundSynth::Hit() {
    Random::Seed(0x417u);
    LowPass slap(2600.f);
    Samples out(Count(0.25f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // The pitch drops as 1 - 3.2t, from 190 to 38 Hz over the quarter second.
        const float thump = std::sin(kTau * 190.f * t * (1.f - 1.6f * t)) * std::exp(-22.f * t);
        out[i] = 2.f * slap(Noise()) * std::exp(-50.f * t) + thump;
    }
    return Faded(Normalised(std::move(out), 0.8f));
}

SoundSynth::Samples SoundSynth::NextbotDeath() {
    Random::Seed(0xDEAu);
    LowPass crackle(1800.f);
    Samples out(Count(1.1f));
    float phase = 0.f;
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        // Summed like the groan's phase, since the pitch slides from 360 down to about 95 Hz.
        phase += kTau * (320.f * std::exp(-1.6f * t) + 40.f) / kRate;
        const float buzz = std::sin(phase) > 0.f ? 0.6f : -0.6f;
        // A 22 Hz gate chops the buzz, so it breaks up as it falls.
        const float gate = std::sin(kTau * 22.f * t) > -0.3f ? 1.f : 0.2f;
        out[i] = (buzz * gate + 0.8f * crackle(Noise())) * std::min(1.f, t / 0.01f) *
                 std::exp(-2.8f * t);
    }
    return Faded(Normalised(std::move(out), 0.8f));
}

SoundSynth::Samples SoundSynth::LightHum() {
    Random::Seed(0x4B3u);
    // Whole hertz complete whole cycles in two seconds; the hiss wraps as the drones' does.
    Samples out = LoopedHiss(Count(2.f));
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        const float mains = std::sin(kTau * 120.f * t);
        const float buzz = std::sin(kTau * 240.f * t) * 0.45f + std::sin(kTau * 360.f * t) * 0.3f +
                           std::sin(kTau * 600.f * t) * 0.12f;
        // out[i] on the right is the hiss. The 3 Hz swell makes six whole cycles; any rate added
        // here must be a multiple of half a hertz, or the loop will click.
        out[i] = mains + buzz * (0.8f + 0.2f * std::sin(kTau * 3.f * t)) + 0.12f * out[i];
    }
    return Normalised(std::move(out), 0.5f);
}

SoundSynth::Samples SoundSynth::LightFlicker() {
    Random::Seed(0xF11Cu);
    LowPass crack(3500.f);
    Samples out(Count(0.3f), 0.f);
    for (int pop = 0; pop < 5; ++pop) {
        // Pops land at random moments and add up where they overlap. Even one starting at 0.22 s
        // has 0.08 s left, enough to decay to almost nothing.
        const size_t start = Count(Random::Range(0.f, 0.22f));
        for (size_t i = 0; start + i < out.size(); ++i)
            out[start + i] += crack(Noise()) * std::exp(-160.f * Time(i));
    }
    for (size_t i = 0; i < out.size(); ++i) {
        const float t = Time(i);
        out[i] = 2.f * out[i] + 0.3f * std::sin(kTau * 120.f * t) * std::exp(-9.f * t);
    }
    return Faded(Normalised(std::move(out), 0.6f));
}

SoundSynth::Samples SoundSynth::MenuMusic() {
    constexpr float kChordSeconds = 4.f;
    // Am, F, C, G in semitones above A3: four chords, a bar each.
    static const std::array<std::array<int, 3>, 4> chords{
        {{0, 3, 7}, {-4, 0, 3}, {3, 7, 10}, {-2, 2, 5}}};
    // Four bars of four seconds make a 16-second loop.
    const size_t length = Count(kChordSeconds * static_cast<float>(chords.size()));
    Samples out(length, 0.f);
    auto note = [](int semitones) { return 220.f * std::pow(2.f, semitones / 12.f); };
    // Everything is written round the loop, so what rings past the end lands on its start.
    auto add = [&out, length](size_t at, float value) { out[at % length] += value; };
    for (size_t c = 0; c < chords.size(); ++c) {
        const size_t bar = Count(kChordSeconds * static_cast<float>(c));
        // The pad swells in, holds and fades under the next chord.
        for (size_t i = 0; i < Count(kChordSeconds + 1.5f); ++i) {
            const float t = Time(i);
            // The pad rises for 1.2 s, holds until 3.7 s and is gone at 5.5 s, so it overlaps the
            // next chord's entry at 4 s. At 4.6 s it stands at half.
            const float swell =
                std::min(1.f, t / 1.2f) * std::clamp((kChordSeconds + 1.5f - t) / 1.8f, 0.f, 1.f);
            // The bass is the chord's first note an octave down: 110 Hz for the first chord.
            float pad = 0.5f * std::sin(kTau * note(chords[c][0] - 12) * t);
            // Each tone sounds as a pair 0.3% below and above its pitch, which beats gently, about
            // 1.3 times a second at 220 Hz.
            for (int tone : chords[c])
                for (float detune : {0.997f, 1.003f})
                    pad += 0.22f * std::sin(kTau * note(tone) * detune * t) +
                           0.05f * std::sin(kTau * 2.f * note(tone) * detune * t);
            // The last chord starts at 12 s and rings until 17.5 s, so its final 1.5 s lie under
            // the opening of the loop.
            add(bar + i, pad * swell);
        }
        // A plucked arpeggio an octave up, one note every half second.
        static const std::array<size_t, 4> pattern{0, 1, 2, 1};
        for (size_t step = 0; step < 8; ++step) {
            // The pattern runs up and back through the chord: 440, 523, 659 and 523 Hz for the
            // first one, played twice a bar.
            const float f = 2.f * note(chords[c][pattern[step % pattern.size()]]);
            const size_t start = bar + Count(0.5f * static_cast<float>(step));
            for (size_t i = 0; i < Count(1.5f); ++i) {
                const float t = Time(i);
                // The 5 ms attack avoids a click at the start of each pluck.
                add(start + i, 0.3f * std::sin(kTau * f * t) * std::min(1.f, t / 0.005f) *
                                   std::exp(-3.5f * t));
            }
        }
    }
    // The level is set only once all the layers are summed, since overlapping notes decide the
    // true peak.
    return Normalised(std::move(out), 0.5f);
}

}  // namespace content
