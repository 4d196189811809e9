#pragma once
// The instruments of the generated music. A note is rendered into a looping stereo buffer:
// whatever rings past the end of the loop wraps round to its start, so the track joins
// itself without a seam.

#include "Synth.h"

#include <cstdint>

namespace datagen {

enum class Instrument { Pad, Bass, Pluck, Bell, EPiano, Flute, Marimba, Strings, Kick, Snare, Hat, Clap, Shaker, Tom };

struct NoteEvent {
    size_t start;    // sample of the loop where the note begins
    size_t length;   // held samples (the release rings on after)
    float midi;      // pitch; drums ignore it except toms
    float velocity;  // 0..1
    Instrument instrument;
    float pan;       // -1 left .. 1 right
};

struct StereoLoop {
    Samples left, right;
    explicit StereoLoop(size_t n) : left(n, 0.0f), right(n, 0.0f) {}
    size_t size() const { return left.size(); }
};

/** Adds one note into the loop; seed feeds the instruments that use noise. */
void renderNote(StereoLoop &loop, const NoteEvent &note, uint64_t seed);

} // namespace datagen
