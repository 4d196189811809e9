// Shared gestures of the effect recipes.

#include "SoundRecipes.h"

#include <cmath>

namespace datagen {

// Builds tones and noise bursts by evaluating a function of time once per sample. The gestures
// below hand renderSound a lambda that multiplies an oscillator or filter by an envelope, and
// arpeggio mixes several such renders into one buffer. Samples must be computed once each and in
// rising time order, because the lambdas keep a running phase or filter state between calls.
Samples renderSound(double seconds, const std::function<float(double t)> &fn) {
    Samples s(samplesFor(seconds));
    for (size_t i = 0; i < s.size(); i++) s[i] = fn(double(i) / kSampleRate);
    return s;
}

Samples glide(double seconds, double f0, double f1, double attack, double tau, float (*wave)(double)) {
    double phase = 0;
    // The logarithm makes equal times cover equal musical intervals, so both frequencies must be
    // above zero. Halfway from 950 to 220 Hz the pitch is their geometric mean, about 457 Hz.
    double ratio = std::log(f1 / f0);
    return renderSound(seconds, [&](double t) {
        double f = f0 * std::exp(ratio * std::min(t / seconds, 1.0));
        // Adding up the phase keeps the wave continuous while f changes; multiplying f by t would
        // bend the pitch.
        phase += f / kSampleRate;
        return wave(phase) * attackDecay(t, attack, tau);
    });
}

Samples bell(double seconds, double f, double tau, float brightness) {
    static const double ratios[5] = {1.0, 2.76, 5.40, 8.93, 13.34};
    static const double gains[5] = {1.0, 0.5, 0.28, 0.16, 0.08};
    return renderSound(seconds, [&](double t) {
        double sum = 0;
        for (int k = 0; k < 5; k++) {
            // Brightness scales the overtones only, so the fundamental keeps its level.
            double g = gains[k] * (k == 0 ? 1.0 : brightness);
            // Higher partials die sooner: the fifth decays 4.2 times as fast as the first.
            sum += g * std::sin(2 * M_PI * f * ratios[k] * t) * std::exp(-t * (1.0 + k * 0.8) / tau);
        }
        // The gains add up to 2.02 at brightness 1, so halving keeps the sum near 1; the 2 ms ramp
        // softens the strike.
        return float(sum * 0.5 * std::min(t / 0.002, 1.0));
    });
}

Samples noiseSweep(double seconds, double c0, double c1, float q, double attack, double tau, uint64_t seed) {
    Noise noise(seed);
    StateVariable filter;
    double ratio = std::log(c1 / c0);
    return renderSound(seconds, [&](double t) {
        double c = c0 * std::exp(ratio * std::min(t / seconds, 1.0));
        filter.process(noise.next(), float(c), q);
        return filter.band() * attackDecay(t, attack, tau);
    });
}

Samples thump(double seconds, double f0, double f1, double tau) {
    double phase = 0;
    return renderSound(seconds, [&](double t) {
        // The drop has its own 0.04 s time constant, whatever the length: from 140 to 38 Hz it has
        // reached about 76 Hz after 0.04 s.
        double f = f1 + (f0 - f1) * std::exp(-t / 0.04);
        phase += f / kSampleRate;
        float click = t < 0.004 ? float(1.0 - t / 0.004) * 0.4f : 0.0f;
        return (sineWave(phase) + click) * attackDecay(t, 0.002, tau);
    });
}

Samples arpeggio(const std::vector<double> &notes, double step, double tau, float (*wave)(double)) {
    Samples out;
    for (size_t i = 0; i < notes.size(); i++) {
        double f = noteHz(notes[i]);
        double phase = 0;
        // After five time constants under 1% of the note is left, so cutting it there is barely
        // heard.
        Samples n = renderSound(tau * 5, [&](double t) {
            phase += f / kSampleRate;
            return wave(phase) * attackDecay(t, 0.004, tau);
        });
        // Notes ring on over later ones when step is shorter than their length; the 0.6 gain
        // leaves room for that overlap.
        mixInto(out, n, samplesFor(step * double(i)), 0.6f);
    }
    return out;
}

} // namespace datagen
