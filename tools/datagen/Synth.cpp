// Oscillators, envelopes, filters and a reverb for the generator's sound and music.

#include "Synth.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {
// Provides the signal chain for effects and music. Oscillators take a phase in cycles, envelopes
// take a time in seconds, and both are stateless, so callers keep the running phase. The filters
// carry state from sample to sample and need one object per signal, fed in order. The buffer
// functions work on whole sounds, changing them in place except for reverb, which returns a longer
// copy.
constexpr double kTwoPi = 6.283185307179586;
}

float sineWave(double phase) { return float(std::sin(kTwoPi * phase)); }

float triangleWave(double phase) {
    // Taking the floor wraps negative phases too: -0.25 becomes 0.75, which gives 0. The wave
    // starts at -1, not at 0.
    double p = phase - std::floor(phase);
    return float(p < 0.5 ? 4.0 * p - 1.0 : 3.0 - 4.0 * p);
}

float harmonicSaw(double phase, int harmonics) {
    double sum = 0;
    for (int k = 1; k <= harmonics; k++) sum += std::sin(kTwoPi * phase * k) / k;
    return float(sum * 0.55);
}

float harmonicSquare(double phase, int harmonics) {
    double sum = 0;
    // Steps over odd multiples only, so 7 harmonics means multiples 1 to 13.
    for (int k = 1; k <= harmonics * 2; k += 2) sum += std::sin(kTwoPi * phase * k) / k;
    return float(sum * 0.9);
}

float attackDecay(double t, double attack, double tau) {
    if (t < 0) return 0.0f;
    if (t < attack) return float(t / attack);
    return float(std::exp(-(t - attack) / tau));
}

float attackHoldRelease(double t, double attack, double hold, double release) {
    if (t < 0) return 0.0f;
    if (t < attack) return float(t / attack);
    if (t < attack + hold) return 1.0f;
    double r = (t - attack - hold) / release;
    return r >= 1.0 ? 0.0f : float(1.0 - r);
}

float LowPass::process(float x, float cutoff) {
    // The exponential keeps k between 0 and 1, so the state moves towards the input without
    // overshooting; the 1 Hz floor guards against zero or negative cutoffs.
    float k = 1.0f - float(std::exp(-kTwoPi * std::max(cutoff, 1.0f) / kSampleRate));
    _fState += k * (x - _fState);
    return _fState;
}

void StateVariable::process(float x, float cutoff, float q) {
    // The cutoff is capped at a sixth of the sample rate, 7350 Hz, where f reaches 1, to keep the
    // feedback loop stable. A sweep to 9000 Hz therefore stays flat above that.
    float f = 2.0f * float(std::sin(M_PI * std::min(cutoff, kSampleRate / 6.0f) / kSampleRate));
    float damp = 1.0f / std::max(q, 0.5f);
    // The order is part of the filter: high uses the new low but the old band, and band then uses
    // the new high.
    _fLow += f * _fBand;
    _fHigh = x - _fLow - damp * _fBand;
    _fBand += f * _fHigh;
}

void mixInto(Samples &dst, const Samples &src, size_t offset, float gain) {
    if (dst.size() < offset + src.size()) dst.resize(offset + src.size(), 0.0f);
    for (size_t i = 0; i < src.size(); i++) dst[offset + i] += src[i] * gain;
}

void normalize(Samples &s, float peak) {
    float m = 0;
    for (float v : s) m = std::max(m, std::fabs(v));
    // Silence or an empty buffer is left alone, since there is no peak to divide by.
    if (m <= 0) return;
    float k = peak / m;
    for (float &v : s) v *= k;
}

void fadeEdges(Samples &s, double fadeIn, double fadeOut) {
    // Both fades are limited to the sound's length, so on a very short sound they overlap and
    // multiply.
    size_t in = std::min(samplesFor(fadeIn), s.size()), out = std::min(samplesFor(fadeOut), s.size());
    for (size_t i = 0; i < in; i++) s[i] *= float(i) / float(in);
    for (size_t i = 0; i < out; i++) s[s.size() - 1 - i] *= float(i) / float(out);
}

Samples reverb(const Samples &dry, float wet, float roomSeconds, double tailSeconds) {
    Samples out(dry.size() + samplesFor(tailSeconds), 0.0f);
    // The delays differ so that the echoes do not pile up at the same moments; 1557 samples is
    // about 35 ms.
    static const int combLengths[4] = {1557, 1617, 1491, 1422};
    static const int allLengths[2] = {225, 556};
    // The clamp keeps feedback below 1, so echoes die out; a room of 0.3 gives 0.73.
    float feedback = std::clamp(0.7f + roomSeconds * 0.1f, 0.5f, 0.9f);
    Samples acc(out.size(), 0.0f);
    for (int c = 0; c < 4; c++) {
        std::vector<float> line(size_t(combLengths[c]), 0.0f);
        size_t pos = 0;
        float damp = 0.0f;
        for (size_t i = 0; i < out.size(); i++) {
            float x = i < dry.size() ? dry[i] : 0.0f;
            float y = line[pos];
            // Smoothing inside the loop dulls each repeat a little more than the one before.
            damp = y * 0.6f + damp * 0.4f;
            line[pos] = x + damp * feedback;
            pos = (pos + 1) % line.size();
            acc[i] += y * 0.25f;
        }
    }
    // The all-passes run one after the other over the summed combs, thickening the echoes into a
    // smoother tail.
    for (int a = 0; a < 2; a++) {
        std::vector<float> line(size_t(allLengths[a]), 0.0f);
        size_t pos = 0;
        for (float &v : acc) {
            float buf = line[pos];
            float y = -v + buf;
            line[pos] = v + buf * 0.5f;
            pos = (pos + 1) % line.size();
            v = y;
        }
    }
    for (size_t i = 0; i < out.size(); i++) out[i] = (i < dry.size() ? dry[i] : 0.0f) + acc[i] * wet;
    return out;
}

// Twelve notes double the frequency: 81 gives 880 Hz. Fractional notes work too.
double noteHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

} // namespace datagen
