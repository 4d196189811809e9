#pragma once
// Small shared gestures of the effect recipes (a tone with an envelope, a noise burst, a
// bell) so each recipe reads as a short description of its sound.

#include "Synth.h"

#include <functional>

namespace datagen {

/** Renders seconds of sound from a function of time t and sample index. */
Samples renderSound(double seconds, const std::function<float(double t)> &fn);
/** A sine glide from f0 to f1 Hz (exponential), shaped by attack and decay tau. */
Samples glide(double seconds, double f0, double f1, double attack, double tau, float (*wave)(double) = sineWave);
/** A bell of inharmonic partials at f Hz, decaying with tau. */
Samples bell(double seconds, double f, double tau, float brightness = 1.0f);
/** Filtered noise: band-pass sweeping from c0 to c1 Hz, shaped by attack and decay tau. */
Samples noiseSweep(double seconds, double c0, double c1, float q, double attack, double tau, uint64_t seed);
/** A low thump: a sine dropping from f0 to f1 with a click. */
Samples thump(double seconds, double f0, double f1, double tau);
/** Notes of a bell arpeggio: MIDI notes played every step seconds. */
Samples arpeggio(const std::vector<double> &notes, double step, double tau, float (*wave)(double));

} // namespace datagen
