#pragma once
// Building blocks of the synthesised sounds and music: oscillators, envelopes, filters,
// a small reverb and buffer helpers. Samples are floats in -1..1 at kSampleRate.

#include "Rng.h"

#include <cstddef>
#include <vector>

namespace datagen {

constexpr int kSampleRate = 44100;
using Samples = std::vector<float>;

/** Samples for a duration in seconds. */
inline size_t samplesFor(double seconds) { return size_t(seconds * kSampleRate + 0.5); }

// Waveforms of a phase in cycles (any real number).
float sineWave(double phase);
float triangleWave(double phase);
/** A saw built from its first harmonics: soft enough for game sounds. */
float harmonicSaw(double phase, int harmonics);
/** A square built from its first odd harmonics. */
float harmonicSquare(double phase, int harmonics);
inline float softSaw(double phase) { return harmonicSaw(phase, 8); }
inline float softSquare(double phase) { return harmonicSquare(phase, 7); }

// Envelopes of the time t (seconds).
/** Linear attack, then exponential decay with time constant tau. */
float attackDecay(double t, double attack, double tau);
/** Attack, hold at 1, release to 0 over the release time; zero after. */
float attackHoldRelease(double t, double attack, double hold, double release);

/** One-pole low-pass; cutoff in Hz. */
class LowPass {
public:
    float process(float x, float cutoff);
private:
    float _fState = 0.0f;
};

/** State-variable filter giving low, band and high outputs. */
class StateVariable {
public:
    void process(float x, float cutoff, float q);
    float low() const { return _fLow; }
    float band() const { return _fBand; }
    float high() const { return _fHigh; }
private:
    float _fLow = 0.0f, _fBand = 0.0f, _fHigh = 0.0f;
};

/** White noise in -1..1 from a seeded generator. */
class Noise {
public:
    explicit Noise(uint64_t seed) : _rng(seed) {}
    float next() { return float(_rng.unit() * 2.0 - 1.0); }
private:
    Rng _rng;
};

/** Adds src into dst from sample offset, scaled; dst grows when needed. */
void mixInto(Samples &dst, const Samples &src, size_t offset, float gain = 1.0f);
/** Scales so that the largest magnitude becomes peak. */
void normalize(Samples &s, float peak);
/** Short fades at both ends so a sound never starts or stops with a click. */
void fadeEdges(Samples &s, double fadeIn, double fadeOut);
/** A small Schroeder reverb; wet 0..1. The tail is added after the end. */
Samples reverb(const Samples &dry, float wet, float roomSeconds, double tailSeconds);

/** Frequency of a MIDI note number (69 = A 440 Hz). */
double noteHz(double midi);

} // namespace datagen
