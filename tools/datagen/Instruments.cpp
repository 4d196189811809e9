// Each instrument is a short function of time for one note; renderNote handles placing,
// panning and wrapping. Oscillators that run for long notes use phase accumulators and
// poly-BLEP saws so that a whole track renders in a few seconds.

#include "Instruments.h"

#include <algorithm>
#include <cmath>
#include <array>
#include <functional>
#include <memory>

namespace datagen {
namespace {

// Turns one note into samples and mixes them into a looping stereo buffer. makeVoice picks a
// function of time for the instrument, and renderNote calls it once per sample with the time since
// the note began and the held length, then scales, pans and adds the result. Several voices keep
// running state (oscillator phases, filters, a delay line), so a voice has to be called in sample
// order from zero and serves a single note. releaseOf decides how long the calls go on after the
// held part.
constexpr double kDt = 1.0 / kSampleRate;
constexpr double kTwoPi = 6.283185307179586;

// Correction that rounds off the saw's jump; t is the phase in cycles and dt the phase step per
// sample. It is nonzero only within one step of the wrap. With dt 0.01, t 0.005 gives -0.25 and t
// 0.995 gives 0.25, which pulls the saw from -0.99 to -0.74 and from 0.99 to 0.74.
float polyBlep(double t, double dt) {
    if (t < dt) { t /= dt; return float(t + t - t * t - 1.0); }
    if (t > 1.0 - dt) { t = (t - 1.0) / dt; return float(t * t + t + t + 1.0); }
    return 0.0f;
}

/** A saw oscillator with poly-BLEP edges. */
struct Saw {
    // Position in the cycle, from 0 up to but not including 1; the starting value sets where the
    // wave begins.
    double phase;
    float next(double hz) {
        double dt = hz * kDt;
        float v = float(2.0 * phase - 1.0) - polyBlep(phase, dt);
        phase += dt;
        // One subtraction is enough as long as hz stays below the sample rate.
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

/** Release tail after the held part, in seconds. */
double releaseOf(Instrument in) {
    switch (in) {
    case Instrument::Pad: return 0.8;
    case Instrument::Strings: return 0.35;
    case Instrument::Bass: return 0.08;
    case Instrument::Flute: return 0.12;
    case Instrument::Pluck: return 1.2;
    case Instrument::Bell: return 2.0;
    case Instrument::EPiano: return 1.0;
    case Instrument::Marimba: return 0.5;
    // The drums, tom included, share this tail.
    default: return 0.6;
    }
}

using Voice = std::function<float(double t, double held)>;

// State sits behind shared_ptr because a lambda's own copies are const inside its body and
// std::function may copy the lambda; all copies then advance the same oscillators. The seed
// matters only to the pluck and the noise drums.
Voice makeVoice(const NoteEvent &n, uint64_t seed) {
    const double hz = noteHz(n.midi);
    switch (n.instrument) {
    case Instrument::Pad: {
        auto saws = std::make_shared<std::array<Saw, 3>>(std::array<Saw, 3>{{{0.0}, {0.33}, {0.67}}});
        auto lp = std::make_shared<LowPass>();
        return [=](double t, double held) {
            // The attack is taken out of the held time: a note of 1 s gets 0.35 s of attack and
            // 0.65 s of hold. The max keeps the hold from going negative on short notes.
            float env = attackHoldRelease(t, 0.35, std::max(held - 0.35, 0.0), 0.8);
            // Slight detuning makes the three saws beat: 220 Hz becomes 219.12, 220 and 221.1 Hz.
            float v = (*saws)[0].next(hz * 0.996) + (*saws)[1].next(hz) + (*saws)[2].next(hz * 1.005);
            // The cutoff sways slowly between 400 and 1400 Hz.
            return lp->process(v * 0.3f, float(900 + 500 * std::sin(t * 0.8))) * env;
        };
    }
    case Instrument::Strings: {
        auto saws = std::make_shared<std::array<Saw, 2>>(std::array<Saw, 2>{{{0.1}, {0.6}}});
        auto lp = std::make_shared<LowPass>();
        return [=](double t, double held) {
            float env = attackHoldRelease(t, 0.02, std::max(held - 0.02, 0.0), 0.3);
            // Vibrato of 0.4 percent that grows to full depth over the first 0.3 s. It can scale
            // the frequency directly because the saws accumulate their phase.
            double vib = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(t / 0.3, 1.0);
            float v = (*saws)[0].next(hz * vib * 0.998) + (*saws)[1].next(hz * vib * 1.003);
            return lp->process(v * 0.35f, 2600.0f) * env;
        };
    }
    case Instrument::Bass: {
        auto saw = std::make_shared<Saw>(Saw{0.0});
        auto lp = std::make_shared<LowPass>();
        return [=](double t, double held) {
            float env = attackHoldRelease(t, 0.005, std::max(held - 0.005, 0.0), 0.08) * (0.6f + 0.4f * float(std::exp(-t / 0.2)));
            float v = float(std::sin(kTwoPi * hz * t)) * 0.8f + saw->next(hz) * 0.35f;
            // The cutoff drops from 1800 Hz towards 400 Hz, so the note starts bright and turns
            // dull.
            return lp->process(v, float(400 + 1400 * std::exp(-t / 0.08))) * env;
        };
    }
    case Instrument::Flute:
        return [=](double t, double held) {
            float env = attackHoldRelease(t, 0.04, std::max(held - 0.04, 0.0), 0.12);
            double vib = 0.006 * std::sin(kTwoPi * 5.0 * t) * std::min(t / 0.25, 1.0);
            // The vibrato is added to the phase, in cycles. Scaling hz inside hz * t instead would
            // make the pitch swing grow with t.
            double p = hz * t + vib * hz / 5.0;
            return (sineWave(p) + 0.25f * sineWave(2 * p) + 0.08f * sineWave(3 * p)) * env * 0.7f;
        };
    case Instrument::Pluck: {
        // Karplus-Strong string: a noise burst circulating in a damped delay line.
        size_t period = std::max<size_t>(2, size_t(kSampleRate / hz));
        // One period of the note in whole samples, and at least two, so that the averaging below
        // has two different samples to work on.
        auto line = std::make_shared<std::vector<float>>(period);
        Noise noise(seed);
        for (float &v : *line) v = noise.next() * 0.5f;
        auto pos = std::make_shared<size_t>(0);
        return [=](double t, double held) {
            // Each call plays the sample at pos, replaces it with 0.994 times the mean of itself
            // and its neighbour, and steps on. The averaging dulls the tone on every round and the
            // factor below one makes it die away.
            size_t i = *pos, j = (i + 1) % line->size();
            float out = (*line)[i];
            (*line)[i] = 0.497f * ((*line)[i] + (*line)[j]);
            *pos = j;
            float damp = t > held ? float(std::exp(-(t - held) / 0.25)) : 1.0f;
            // The 2 ms ramp hides the jump to the first random sample.
            return out * damp * std::min(float(t / 0.002), 1.0f) * 4.0f;
        };
    }
    case Instrument::Bell:
        return [=](double t, double) {
            // The modulation depth fades from 2.5, so the bell starts rich and ends close to a
            // sine; the ratio of 3.5 below gives partials that are not whole multiples of the
            // pitch.
            float mod = float(std::exp(-t / 0.6)) * 2.5f;
            return float(std::sin(kTwoPi * hz * t + mod * std::sin(kTwoPi * hz * 3.5 * t))) * attackDecay(t, 0.003, 0.9) * 0.5f;
        };
    case Instrument::EPiano:
        return [=](double t, double held) {
            float mod = float(std::exp(-t / 0.3)) * 1.4f;
            float env = attackDecay(t, 0.004, 1.1) * (t > held ? float(std::exp(-(t - held) / 0.15)) : 1.0f);
            return float(std::sin(kTwoPi * hz * t + mod * std::sin(kTwoPi * hz * t))) * env * 0.6f;
        };
    case Instrument::Marimba:
        return [=](double t, double) {
            return (float(std::sin(kTwoPi * hz * t)) + 0.3f * float(std::sin(kTwoPi * hz * 4.0 * t) * std::exp(-t / 0.03))) *
                   attackDecay(t, 0.002, 0.16) * 1.2f;
        };
    case Instrument::Kick:
        return [=](double t, double) {
            // The pitch falls from 158 Hz to 48 Hz; p is its integral.
            double p = 48 * t + 110 * 0.03 * (1 - std::exp(-t / 0.03));
            return float(std::sin(kTwoPi * p)) * attackDecay(t, 0.001, 0.16);
        };
    case Instrument::Tom:
        return [=](double t, double) {
            // Integral of a pitch that falls from 1.6 times hz to hz: a 100 Hz tom starts at 160
            // Hz.
            double p = hz * t + hz * 0.6 * 0.05 * (1 - std::exp(-t / 0.05));
            return float(std::sin(kTwoPi * p)) * attackDecay(t, 0.001, 0.2) * 0.8f;
        };
    case Instrument::Snare:
    case Instrument::Hat:
    case Instrument::Clap:
    case Instrument::Shaker: {
        auto noise = std::make_shared<Noise>(seed);
        auto filter = std::make_shared<StateVariable>();
        Instrument kind = n.instrument;
        return [=](double t, double) {
            float x = noise->next();
            if (kind == Instrument::Snare) {
                filter->process(x, 3500.0f, 0.8f);
                float tone = float(std::sin(kTwoPi * 185 * t)) * attackDecay(t, 0.001, 0.05);
                return (filter->band() * 1.4f + filter->high() * 0.3f) * attackDecay(t, 0.001, 0.09) + tone * 0.5f;
            }
            if (kind == Instrument::Hat) {
                filter->process(x, 9000.0f, 1.0f);
                return filter->high() * attackDecay(t, 0.0005, 0.035) * 0.6f;
            }
            if (kind == Instrument::Shaker) {
                filter->process(x, 7000.0f, 1.5f);
                return filter->band() * attackDecay(t, 0.015, 0.04) * 0.7f;
            }
            filter->process(x, 1500.0f, 1.5f);
            // Three bursts for the clap: the level drops to 0.3 from 10 to 12 ms and again from 20
            // to 24 ms.
            float bursts = (t < 0.01 || (t > 0.012 && t < 0.02) || t > 0.024) ? 1.0f : 0.3f;
            return filter->band() * bursts * attackDecay(t, 0.001, 0.08) * 1.6f;
        };
    }
    }
    return [](double, double) { return 0.0f; };
}

} // namespace

void renderNote(StereoLoop &loop, const NoteEvent &note, uint64_t seed) {
    // Without this the modulo below would divide by zero.
    if (loop.size() == 0) return;
    Voice voice = makeVoice(note, seed);
    const double held = double(note.length) * kDt;
    const size_t total = note.length + samplesFor(releaseOf(note.instrument));
    // Equal-power panning: the centre gives both sides 0.707, and -1 gives left 1 and right 0. A
    // pan outside -1..1 would take the root of a negative number.
    const float gl = note.velocity * std::sqrt(0.5f * (1.0f - note.pan));
    const float gr = note.velocity * std::sqrt(0.5f * (1.0f + note.pan));
    size_t at = note.start % loop.size();
    // Samples are added, never overwritten, so notes mix. A note longer than the loop goes round
    // more than once and overlaps itself.
    for (size_t i = 0; i < total; i++) {
        float v = voice(double(i) * kDt, held);
        loop.left[at] += v * gl;
        loop.right[at] += v * gr;
        if (++at == loop.size()) at = 0;
    }
}

} // namespace datagen
