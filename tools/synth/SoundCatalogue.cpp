/*
 * Synthesises the game's sound effects and two music tracks. A render function creates a
 * LoopBuffer, mixes thumps, noise hits and notes into it, filters or fades the mix where needed
 * and normalises last, since the earlier steps change the peak. kCatalogue ties the functions to
 * file names, and renderWav() runs one and converts the result to 16-bit mono. Functions that use
 * noise seed their own source, so sounds can be rendered in any order; within one function,
 * though, an extra draw changes every random value after it.
 */
#include "tools/synth/SoundCatalogue.h"

#include "tools/synth/Biquad.h"
#include "tools/synth/LoopBuffer.h"
#include "tools/synth/NoiseSource.h"
#include "tools/synth/Tone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

namespace synth {
namespace {

constexpr double kTwoPi = 6.28318530717958647692;
constexpr float kRate = LoopBuffer::kSampleRate;

double secondsAt(std::size_t i) { return static_cast<double>(i) / kRate; }

// A drum-like hit: a sine whose pitch falls from `from` to `to` Hz within a
// few tens of milliseconds while it decays.
void addThump(LoopBuffer& out, double start, float from, float to, float decaySeconds, float gain) {
    const std::size_t first = LoopBuffer::at(start);
    // After six decay times the level is down to e^-6, about 0.25 percent, so the hit can stop
    // there without a fade.
    const std::size_t count = LoopBuffer::at(decaySeconds * 6.0);
    double phase = 0.0;
    for (std::size_t i = 0; i < count; ++i) {
        const double t = secondsAt(i);
        // The distance to the final pitch shrinks to 37 percent every 50 ms. A thump from 90 to 38
        // Hz is at about 57 Hz after the first 50 ms.
        const double frequency = to + (from - to) * std::exp(-t / 0.05);
        // The phase is accumulated because the frequency changes; multiplying the current
        // frequency by the time would give a wrong pitch during the fall.
        phase += kTwoPi * frequency / kRate;
        // A 2 ms ramp from zero, so that the onset does not jump.
        const double attack = std::min(1.0, t / 0.002);
        out.add(first + i, static_cast<float>(gain * attack * std::exp(-t / decaySeconds) * std::sin(phase)));
    }
}

// Filtered noise that decays from its onset.
void addNoiseHit(LoopBuffer& out, double start, float decaySeconds, Biquad filter, float gain, NoiseSource& noise) {
    // The filter arrives by value, so each hit works on its own copy, while the noise source is
    // shared and successive hits continue its sequence.
    const std::size_t first = LoopBuffer::at(start);
    const std::size_t count = LoopBuffer::at(decaySeconds * 6.0);
    for (std::size_t i = 0; i < count; ++i) {
        const double t = secondsAt(i);
        const double attack = std::min(1.0, t / 0.001);
        // Noise is drawn even for samples that a one-shot buffer drops past its end, so the number
        // of draws depends only on the decay time.
        out.add(first + i, static_cast<float>(gain * attack * std::exp(-t / decaySeconds)) * filter.process(noise.next()));
    }
}

// A linear fade over the last `seconds`, so a one-shot ends on silence.
void fadeOut(LoopBuffer& out, double seconds) {
    // Limited to the buffer's length, so a fade longer than the sound cannot index before its
    // start. The loop runs backwards from the last sample, which is multiplied by zero.
    const std::size_t count = std::min(out.size(), LoopBuffer::at(seconds));
    std::vector<float>& s = out.samples();
    for (std::size_t i = 0; i < count; ++i)
        s[s.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(count);
}

// Adds a sine (with overtones) whose frequency is given per sample; the
// overtones follow the same phase, so a loop stays seamless whenever the
// fundamental completes whole cycles.
template <class Frequency>
void addGliding(LoopBuffer& out, Frequency frequencyAt, std::span<const Partial> overtones, float gain) {
    double phase = 0.0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        // The ratio multiplies the accumulated phase. With whole-number ratios, whole turns of the
        // fundamental are whole turns of every overtone too; a ratio such as 2.4 could leave a
        // jump at the loop point.
        for (const Partial& p : overtones) sum += p.amplitude * std::sin(p.ratio * phase);
        out.add(i, static_cast<float>(gain * sum));
        phase += kTwoPi * frequencyAt(secondsAt(i)) / kRate;
    }
}

// ---- Car -----------------------------------------------------------------

LoopBuffer engineLoop() {
    // 0.8 s: 36 crank turns at 45 Hz, 72 firings 245 samples apart.
    constexpr std::size_t kFiringSamples = 245;
    constexpr int kHarmonics = 18;
    // 17640 is 72 times 245, so the firings divide the loop evenly. One crank turn takes 490
    // samples, and every harmonic of 45 Hz completes whole cycles in the 0.8 s.
    LoopBuffer out(17640, true);
    NoiseSource noise(0xE46u);
    std::array<double, kHarmonics + 1> phase{};
    // Random start phases between 0 and a full turn keep the harmonics from all peaking at the
    // same instant.
    for (double& p : phase) p = kTwoPi * 0.5 * (noise.next() + 1.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double sum = 0.0;
        // Order 2, at 90 Hz, has amplitude 1.0 and order 4 has 0.5, while orders 1 and 3 get only
        // 0.18 and 0.06.
        for (int h = 1; h <= kHarmonics; ++h) {
            // Even orders are the firing frequency and its overtones; the odd
            // ones give the uneven rumble of four cylinders that differ a little.
            const double amplitude = h % 2 == 0 ? 2.0 / h : 0.18 / h;
            sum += amplitude * std::sin(kTwoPi * 45.0 * h * secondsAt(i) + phase[h]);
        }
        out.add(i, static_cast<float>(sum));
    }
    // The bursts have a buffer of their own so that the muffler filter shapes them alone, before
    // they join the harmonics.
    LoopBuffer combustion(out.size(), true);
    for (std::size_t firing = 0; firing * kFiringSamples < out.size(); ++firing) {
        const float strength = noise.range(0.7f, 1.2f);
        // A burst has decayed to about 1 percent after 90 samples, well before the next firing at
        // 245.
        for (std::size_t i = 0; i < 90; ++i)
            combustion.add(firing * kFiringSamples + i,
                           strength * static_cast<float>(std::exp(-static_cast<double>(i) / 20.0)) * noise.next());
    }
    Biquad muffler = Biquad::lowPass(kRate, 1600.0f, 0.7f);
    combustion.filter(muffler);
    for (std::size_t i = 0; i < out.size(); ++i) out.add(i, 1.4f * combustion[i]);
    Biquad tone = Biquad::lowPass(kRate, 2800.0f, 0.7f);
    out.filter(tone);
    out.normalise(0.8f);
    return out;
}

LoopBuffer tyreSqueal() {
    LoopBuffer out(22050, true);  // 1 s
    NoiseSource noise(0x5C3Au);
    LoopBuffer hiss(out.size(), true);
    for (std::size_t i = 0; i < hiss.size(); ++i) hiss.add(i, noise.next());
    // Must be copied before the first filter runs, because filter() works in place and both bands
    // start from the same raw noise.
    LoopBuffer bright = hiss;
    Biquad body = Biquad::bandPass(kRate, 1900.0f, 6.0f);
    hiss.filter(body);
    Biquad edge = Biquad::bandPass(kRate, 2900.0f, 9.0f);
    bright.filter(edge);
    // The rubber's whine wavers at 4 Hz; whole cycles keep the loop seamless.
    const Partial whine[] = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.3f, 0.0f}};
    LoopBuffer tone(out.size(), true);
    // The pitch moves between 1115 and 1185 Hz. The wavering averages out over its four cycles,
    // leaving 1150 whole turns in the one second loop.
    addGliding(tone, [](double t) { return 1150.0 + 35.0 * std::sin(kTwoPi * 4.0 * t); }, whine, 0.5f);
    for (std::size_t i = 0; i < out.size(); ++i) {
        // Seven whole cycles fit the loop as well. The factor swings between 0.7 and 1.3 and
        // applies to the whine only, not to the noise.
        const float flutter = 1.0f + 0.3f * static_cast<float>(std::sin(kTwoPi * 7.0 * secondsAt(i)));
        out.add(i, hiss[i] + 0.5f * bright[i] + flutter * tone[i]);
    }
    out.normalise(0.7f);
    return out;
}

LoopBuffer siren() {
    // One 3 s wail from 600 to 1300 Hz and back; 2850 whole cycles.
    LoopBuffer out(66150, true);
    const Partial horn[] = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.15f, 0.0f}, {3.0f, 0.22f, 0.0f}, {5.0f, 0.08f, 0.0f}};
    // The cosine averages to zero over its single 3 s period, so the mean of 950 Hz gives the 2850
    // cycles. A change of length or mean has to keep that product whole.
    addGliding(out, [](double t) { return 950.0 - 350.0 * std::cos(kTwoPi * t / 3.0); }, horn, 1.0f);
    Biquad speaker = Biquad::lowPass(kRate, 4000.0f, 0.7f);
    out.filter(speaker);
    out.normalise(0.75f);
    return out;
}

// ---- Crashes -------------------------------------------------------------

struct CrashShape {
    // Also sets the length of the metal note and spreads the debris, which is placed at fractions
    // of it.
    double seconds;
    float thumpFrom, thumpTo, thumpDecay;
    float burstDecay, burstCutoff;
    std::array<Partial, 5> metal;  // ratio in Hz (the note's frequency is 1)
    int debris;
    std::uint32_t seed;
};

LoopBuffer crash(const CrashShape& shape) {
    LoopBuffer out = LoopBuffer::ofSeconds(shape.seconds, false);
    NoiseSource noise(shape.seed);
    addThump(out, 0.0, shape.thumpFrom, shape.thumpTo, shape.thumpDecay, 1.0f);
    addNoiseHit(out, 0.0, shape.burstDecay, Biquad::lowPass(kRate, shape.burstCutoff, 0.7f), 1.6f, noise);
    addNote(out, {0.004, shape.seconds, 1.0f, 0.9f, 0.001f, 0.01f}, shape.metal);
    for (int i = 0; i < shape.debris; ++i) {
        // Debris lands between 6 and 75 percent of the way through, for a 1.2 s crash from 0.07 to
        // 0.9 s.
        const double when = noise.range(0.06f, 0.75f) * static_cast<float>(shape.seconds);
        // The gain falls with the order of drawing, not with time. With seven pieces it goes from
        // 0.9 for the first down to 0.225 for the last, and the divisor of debris + 1 keeps the
        // last above zero.
        const float gain = 0.9f * (1.0f - static_cast<float>(i) / static_cast<float>(shape.debris + 1));
        addNoiseHit(out, when, 0.004f, Biquad::highPass(kRate, 1500.0f, 0.7f), gain, noise);
    }
    fadeOut(out, 0.05);
    out.normalise(0.89f);
    return out;
}

// Compared with the light crash, everything here is lower, longer and duller: a deeper thump, a
// lower noise cutoff, lower metal partials and more debris.
LoopBuffer crashHeavy() {
    return crash({1.2, 90.0f, 38.0f, 0.18f, 0.12f, 2500.0f,
                  {{{420.0f, 0.3f, 0.35f}, {1130.0f, 0.22f, 0.25f}, {1870.0f, 0.15f, 0.2f}, {2650.0f, 0.1f, 0.15f},
                    {3410.0f, 0.07f, 0.1f}}},
                  7, 0xC4A5u});
}

LoopBuffer crashLight() {
    return crash({0.6, 150.0f, 80.0f, 0.08f, 0.05f, 4000.0f,
                  {{{760.0f, 0.25f, 0.15f}, {1640.0f, 0.18f, 0.12f}, {2890.0f, 0.12f, 0.08f}, {3730.0f, 0.06f, 0.05f},
                    {4410.0f, 0.04f, 0.04f}}},
                  3, 0x11C4u});
}

// ---- Interface -----------------------------------------------------------

LoopBuffer labelSlide() {
    LoopBuffer out = LoopBuffer::ofSeconds(0.35, false);
    NoiseSource noise(0x51DEu);
    Biquad band = Biquad::bandPass(kRate, 500.0f, 1.5f);
    const double length = secondsAt(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = secondsAt(i) / length;
        // The centre rises by equal ratios from 500 towards 3200 Hz. It is updated every 32
        // samples, about 1.5 ms, and retune() keeps the filter's state so that the steps do not
        // restart it.
        if (i % 32 == 0) band.retune(Biquad::bandPass(kRate, static_cast<float>(500.0 * std::pow(6.4, t)), 1.5f));
        // Half a sine period over the whole sound. Squared, it starts at zero, peaks in the middle
        // and returns almost to zero, which is why no fadeOut() follows.
        const double swell = std::sin(kTwoPi * 0.5 * t);
        out.add(i, static_cast<float>(swell * swell) * band.process(noise.next()));
    }
    out.normalise(0.7f);
    return out;
}

// A short, dry tick for interface buttons: a filtered noise click over a
// quick falling thump, over in 80 ms so that rapid presses do not smear.
LoopBuffer uiClick() {
    LoopBuffer out = LoopBuffer::ofSeconds(0.08, false);
    NoiseSource noise(0xC11Cu);
    addThump(out, 0.0, 900.0f, 300.0f, 0.02f, 0.5f);
    addNoiseHit(out, 0.0, 0.004f, Biquad::bandPass(kRate, 4200.0f, 1.2f), 0.9f, noise);
    // The thump would ring for 0.12 s but the buffer holds only 0.08 s, so its tail is cut off and
    // the fade hides the cut.
    fadeOut(out, 0.02);
    out.normalise(0.6f);
    return out;
}

// The ratios are not whole numbers, which gives a metallic ring. That suits one-shots, where no
// loop point has to match.
constexpr Partial kBell[] = {{1.0f, 1.0f, 0.25f}, {2.76f, 0.5f, 0.12f}, {5.4f, 0.25f, 0.07f}, {8.93f, 0.12f, 0.04f}};
constexpr Partial kCoin[] = {{1.0f, 1.0f, 0.09f}, {2.4f, 0.35f, 0.05f}, {4.1f, 0.15f, 0.03f}};

LoopBuffer purchase() {
    LoopBuffer out = LoopBuffer::ofSeconds(0.7, false);
    NoiseSource noise(0xCA54u);
    addThump(out, 0.0, 220.0f, 120.0f, 0.04f, 0.4f);
    addNoiseHit(out, 0.0, 0.003f, Biquad::highPass(kRate, 3000.0f, 0.7f), 0.8f, noise);
    addNote(out, {0.04, 0.6, 1568.0f, 0.8f, 0.001f, 0.05f}, kBell);
    // Starts 80 ms after the first bell and a fourth higher, while the first is still sounding.
    addNote(out, {0.12, 0.52, 2093.0f, 0.7f, 0.001f, 0.05f}, kBell);
    fadeOut(out, 0.03);
    out.normalise(0.8f);
    return out;
}

LoopBuffer money() {
    LoopBuffer out = LoopBuffer::ofSeconds(0.5, false);
    const float pings[] = {2637.0f, 3136.0f, 2960.0f};
    // The pings start 75 ms apart and each lasts longer than that, so they overlap.
    for (int i = 0; i < 3; ++i) addNote(out, {0.075 * i, 0.3, pings[i], 1.0f, 0.001f, 0.05f}, kCoin);
    fadeOut(out, 0.03);
    out.normalise(0.8f);
    return out;
}

LoopBuffer missionComplete() {
    LoopBuffer out = LoopBuffer::ofSeconds(1.8, false);
    const Partial brass[] = {{1.0f, 1.0f, 0.0f},   {2.0f, 0.5f, 0.0f},   {3.0f, 0.33f, 0.0f}, {4.0f, 0.25f, 1.0f},
                             {5.0f, 0.2f, 0.8f}, {6.0f, 0.16f, 0.6f}, {7.0f, 0.14f, 0.5f}, {8.0f, 0.12f, 0.4f}};
    const int rising[] = {72, 76, 79};
    // Three short notes climb at intervals of 0.14 s, and the long top note enters at 0.42 s,
    // exactly where a fourth step would fall.
    for (int i = 0; i < 3; ++i) addNote(out, {0.14 * i, 0.12, noteFrequency(rising[i]), 0.6f, 0.01f, 0.04f}, brass);
    addNote(out, {0.42, 1.0, noteFrequency(84), 0.7f, 0.01f, 0.35f}, brass);
    // The same three notes return together under the top note as a quieter chord with a softer
    // onset.
    for (int note : rising) addNote(out, {0.42, 1.0, noteFrequency(note), 0.25f, 0.05f, 0.35f}, brass);
    Biquad soften = Biquad::lowPass(kRate, 5000.0f, 0.7f);
    out.filter(soften);
    out.normalise(0.8f);
    return out;
}

// ---- Music -----------------------------------------------------------------

struct Chord {
    // Notes are numbered in semitones, so adding 12 moves one up an octave.
    int bass;
    std::array<int, 3> notes;
};

// Pairs of partials 0.3 percent apart beat slowly against each other and keep the pad moving. For
// a 440 Hz note the first pair beats about 1.3 times a second.
constexpr Partial kPad[] = {{1.0f, 0.6f, 0.0f},   {1.003f, 0.6f, 0.0f}, {2.0f, 0.25f, 0.0f},
                            {2.006f, 0.2f, 0.0f}, {3.0f, 0.12f, 0.0f},  {4.0f, 0.06f, 0.0f}};
constexpr Partial kPluck[] = {{1.0f, 1.0f, 0.25f}, {2.0f, 0.5f, 0.15f}, {3.0f, 0.25f, 0.1f}, {4.0f, 0.12f, 0.07f}};
constexpr Partial kBass[] = {{1.0f, 1.0f, 0.5f}, {2.0f, 0.35f, 0.3f}, {3.0f, 0.12f, 0.2f}};

constexpr Partial kGlockenspiel[] = {{1.0f, 1.0f, 1.2f}, {2.0f, 0.35f, 0.6f}, {3.01f, 0.2f, 0.35f}, {4.2f, 0.1f, 0.2f}};

// A melody over a chord: each step picks a chord tone or its neighbour an
// octave up, walking from the previous pick so the line moves by small steps.
// The noise source makes every phrase different but the same on every run.
int nextMelodyNote(const Chord& chord, int previous, NoiseSource& chance) {
    int best = chord.notes[0] + 12;
    float bestScore = 1e9f;
    for (int octave : {12, 24})
        for (int note : chord.notes) {
            const int candidate = note + octave;
            // The lowest score wins, and each of the six candidates gets its own random target
            // step. From 72, candidate 76 is a step of 4; with a draw of 3.5 it scores 0.5 and
            // beats a repeated 72 whose draw was 2. Large leaps lose because draws stay within 5
            // semitones.
            const float score = std::abs(static_cast<float>(candidate - previous) - chance.range(-5.0f, 5.0f));
            if (score < bestScore) {
                bestScore = score;
                best = candidate;
            }
        }
    return best;
}

LoopBuffer menuMusic() {
    // 90 beats a minute (14700 samples a beat), 24 bars, 64 s. An intro of
    // pads alone, a verse with bass and arpeggio, a chorus on other chords
    // with a bell melody, then a thinned-out verse that leads back to the
    // intro, so the loop point falls where the music breathes.
    constexpr double kBeat = 60.0 / 90.0;
    const Chord verse[] = {{45, {57, 60, 64}}, {41, {53, 57, 60}}, {48, {55, 60, 64}}, {43, {55, 59, 62}}};
    const Chord chorus[] = {{38, {53, 57, 62}}, {45, {57, 60, 64}}, {46, {53, 58, 62}}, {40, {55, 59, 64}}};
    enum Section { Intro, Verse, Chorus, Outro };
    const Section form[] = {Intro, Intro, Intro, Intro, Verse, Verse, Verse, Verse, Verse, Verse, Verse, Verse,
                            Chorus, Chorus, Chorus, Chorus, Chorus, Chorus, Chorus, Chorus, Outro, Outro, Outro, Outro};
    const int arpeggios[][8] = {{0, 1, 2, 1, 0, 1, 2, 1}, {0, 2, 1, 2, 0, 2, 1, 0}, {2, 1, 0, 1, 2, 0, 1, 2}};
    // 14700 samples times 4 beats times 24 bars is 1411200 samples, exactly 64 s, so the end of
    // the last bar meets the start of the first.
    LoopBuffer out(14700 * 4 * std::size(form), true);
    NoiseSource chance(0x4D3Eu);
    // Carried from bar to bar, so each phrase starts near the note where the last one ended.
    int melody = 72;
    for (std::size_t bar = 0; bar < std::size(form); ++bar) {
        const Section section = form[bar];
        // Every section starts on a bar number divisible by four, so each one begins with the
        // first chord of its row.
        const Chord& chord = section == Chorus ? chorus[bar % 4] : verse[bar % 4];
        const double start = static_cast<double>(bar) * 4 * kBeat;
        const float padGain = section == Intro ? 0.28f : 0.2f;
        for (int note : chord.notes)
            addNote(out, {start, 4 * kBeat - 0.3, noteFrequency(note), padGain, 0.6f, 0.8f}, kPad);
        if (section != Intro) {
            // Every third bar moves the second bass note from beat 2 to beat 3, counted from 0.
            // Against the four-bar chord cycle this combination repeats only after twelve bars.
            const int beats[][2] = {{0, 2}, {0, 3}};
            for (int beat : beats[bar % 3 == 2 ? 1 : 0])
                addNote(out, {start + beat * kBeat, 0.6, noteFrequency(chord.bass), 0.5f, 0.01f, 0.2f}, kBass);
        }
        if (section == Verse || section == Chorus || (section == Outro && bar % 2 == 0)) {
            // The figure changes every two bars. Its numbers index the three notes of the chord,
            // so they must stay within 0 to 2.
            const int* arpeggio = arpeggios[(bar / 2) % std::size(arpeggios)];
            for (int step = 0; step < 8; ++step) {
                const int note = chord.notes[static_cast<std::size_t>(arpeggio[step])] + 12;
                // Notes on the beat are louder than those between beats, and the outro plays both
                // at 70 percent.
                const float accent = (step % 2 == 0 ? 0.25f : 0.17f) * (section == Outro ? 0.7f : 1.0f);
                addNote(out, {start + step * kBeat / 2, 0.25, noteFrequency(note), accent, 0.003f, 0.1f}, kPluck);
            }
        }
        // The verse runs from bar 4 to bar 11, so the melody joins it for its second half only.
        if (section == Chorus || (section == Verse && bar >= 8)) {
            // Half notes in the chorus, a sparser answer late in the verse.
            const int steps = section == Chorus ? 2 : 1;
            for (int step = 0; step < steps; ++step) {
                melody = nextMelodyNote(chord, melody, chance);
                // In odd bars the second chorus note comes one beat late, on beat 3 instead of
                // beat 2, which loosens the rhythm.
                const double at = start + step * 2 * kBeat + (step == 1 && bar % 2 == 1 ? kBeat : 0.0);
                addNote(out, {at, 1.2, noteFrequency(melody), 0.3f, 0.004f, 0.8f}, kGlockenspiel);
            }
        }
    }
    // Filtering comes after all notes are mixed, including tails that wrapped round to the first
    // bar.
    Biquad warmth = Biquad::lowPass(kRate, 6000.0f, 0.7f);
    out.filter(warmth);
    out.normalise(0.7f);
    return out;
}

LoopBuffer gameplayMusic() {
    // 126 beats a minute (10500 samples a beat), 32 bars, about 61 s: drums
    // and bass alone, a verse on Em C D Bm, a lead on Am C G D, a breakdown
    // without the kick, and the verse again with the lead answering.
    constexpr double kBeat = 60.0 / 126.0;
    const Chord verse[] = {{40, {52, 55, 59}}, {36, {52, 55, 60}}, {38, {54, 57, 62}}, {35, {54, 59, 62}}};
    const Chord lift[] = {{45, {57, 60, 64}}, {36, {55, 60, 64}}, {43, {55, 59, 62}}, {38, {54, 57, 62}}};
    enum Section { Drums, Verse, Lift, Breakdown, Return };
    const Section form[] = {Drums,     Drums,     Drums,     Drums,     Verse,  Verse,  Verse,  Verse,
                            Verse,     Verse,     Verse,     Verse,     Lift,   Lift,   Lift,   Lift,
                            Lift,      Lift,      Lift,      Lift,      Breakdown, Breakdown, Breakdown, Breakdown,
                            Return,    Return,    Return,    Return,    Return, Return, Return, Return};
    const Partial pulse[] = {{1.0f, 1.0f, 0.0f}, {2.0f, 0.4f, 0.0f}, {3.0f, 0.3f, 0.0f}, {4.0f, 0.15f, 0.0f},
                             {5.0f, 0.12f, 0.0f}};
    LoopBuffer out(10500 * 4 * std::size(form), true);
    // Drums and melody draw from separate sources, so a change to the drum pattern leaves the lead
    // line as it was.
    NoiseSource noise(0x6A3Eu);
    NoiseSource chance(0x1EADu);
    int lead = 76;
    for (std::size_t bar = 0; bar < std::size(form); ++bar) {
        const Section section = form[bar];
        const Chord& chord = section == Lift ? lift[bar % 4] : verse[bar % 4];
        const double start = static_cast<double>(bar) * 4 * kBeat;
        for (int beat = 0; beat < 4; ++beat) {
            const double at = start + beat * kBeat;
            if (section != Breakdown) addThump(out, at, 110.0f, 45.0f, 0.16f, 0.9f);
            // Beats are counted from 0, so the snare falls on the second and fourth of the bar. It
            // is a noise band with a short thump for body.
            if (beat % 2 == 1 && section != Breakdown) {
                addNoiseHit(out, at, 0.07f, Biquad::bandPass(kRate, 1800.0f, 0.8f), 1.2f, noise);
                addThump(out, at, 240.0f, 185.0f, 0.05f, 0.3f);
            }
            // This off-beat hit has no section check, so it keeps the pulse going through the
            // breakdown, where kick, snare and bass are silent.
            addNoiseHit(out, at + kBeat / 2, 0.015f, Biquad::highPass(kRate, 7000.0f, 0.7f), 0.5f, noise);
            if (section == Return || section == Lift)
                addNoiseHit(out, at + kBeat / 4, 0.01f, Biquad::highPass(kRate, 8000.0f, 0.7f), 0.25f, noise);
            // A fill on the last bar of each eight: snare on every eighth.
            if (bar % 8 == 7 && beat == 3 && section != Breakdown)
                for (int eighth = 1; eighth < 4; ++eighth)
                    addNoiseHit(out, at + eighth * kBeat / 4, 0.05f, Biquad::bandPass(kRate, 2000.0f, 0.8f),
                                0.8f, noise);
            // The bass plays twice a beat and uses the pluck's partials, not those of the menu's
            // bass.
            if (section != Breakdown)
                for (int half = 0; half < 2; ++half)
                    addNote(out, {at + half * kBeat / 2, 0.2, noteFrequency(chord.bass), 0.45f, 0.005f, 0.05f},
                            kPluck);
            if (section == Breakdown) {
                // One held pad per bar replaces the short off-beat chords of the other sections.
                if (beat == 0)
                    for (int note : chord.notes)
                        addNote(out, {at, 4 * kBeat - 0.2, noteFrequency(note), 0.2f, 0.5f, 0.6f}, kPad);
            } else if (section != Drums && beat % 2 == 1) {
                for (int note : chord.notes)
                    addNote(out, {at + kBeat / 2, 0.2, noteFrequency(note), 0.15f, 0.01f, 0.1f}, kPad);
            }
            // The lead plays on every beat of the lift, on every other beat of the return until
            // bar 28 and on all beats after that, and once a bar in the breakdown.
            const bool leadPlays = section == Lift || (section == Return && (beat % 2 == 0 || bar >= 28)) ||
                                   (section == Breakdown && beat == 0);
            if (leadPlays) {
                // The line moves on only when a note sounds, so rests do not change where it
                // continues.
                lead = nextMelodyNote(chord, lead, chance);
                const double length = section == Breakdown ? 1.6 : 0.35;
                addNote(out, {at, length, noteFrequency(lead), 0.2f, 0.01f, 0.08f}, pulse);
            }
        }
    }
    Biquad master = Biquad::lowPass(kRate, 7000.0f, 0.7f);
    out.filter(master);
    out.normalise(0.7f);
    return out;
}

// The flag agrees with the wraps value each function gives its buffer; keep the two in step when
// adding a sound.
constexpr SoundRecipe kCatalogue[] = {
    {"engine_loop.wav", true, engineLoop},
    {"tyre_squeal.wav", true, tyreSqueal},
    {"siren.wav", true, siren},
    {"crash_heavy.wav", false, crashHeavy},
    {"crash_light.wav", false, crashLight},
    {"label_slide.wav", false, labelSlide},
    {"ui_click.wav", false, uiClick},
    {"purchase.wav", false, purchase},
    {"money.wav", false, money},
    {"mission_complete.wav", false, missionComplete},
    {"menu_music.wav", true, menuMusic},
    {"gameplay_music.wav", true, gameplayMusic},
};

}  // namespace

// The span refers to a static array, so it stays valid for the whole run.
std::span<const SoundRecipe> soundCatalogue() { return kCatalogue; }

engine::WavFile renderWav(const SoundRecipe& recipe) {
    LoopBuffer rendered = recipe.render();
    engine::WavFile wav;
    wav.sampleRate = static_cast<int>(kRate);
    wav.channels = 1;
    wav.samples.reserve(rendered.size());
    // The clamp keeps the result within 16 bits whatever a recipe returns. Full scale is 32767 in
    // both directions, so 1.0 and -1.0 come out with equal magnitude.
    for (float sample : rendered.samples())
        wav.samples.push_back(static_cast<std::int16_t>(std::lround(std::clamp(sample, -1.0f, 1.0f) * 32767.0f)));
    return wav;
}

}  // namespace synth
