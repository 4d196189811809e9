#pragma once
// Turns the description of a music track (tempo, key, chords, instruments, groove) into the
// notes of one loop: harmony on pads and arpeggios, a bass line, drums, and a melody built
// from motifs that follow the chords.

#include "Instruments.h"

#include <cstdint>
#include <string>
#include <vector>

namespace datagen {

struct TrackStyle {
    const char *file;
    double bpm;
    int root;                        // MIDI note of the key's tonic
    std::vector<int> scale;          // 7 semitone offsets
    std::vector<int> progression;    // scale degree (0..6) of each bar's chord, cycled
    int bars;                        // loop length in bars of 4 beats
    bool sevenths;                   // chords with their seventh
    Instrument lead, chords, arp;
    bool pad;                        // a held pad under the chords
    const char *kick, *snare, *hat;  // 16 steps a bar: 'x' hit, 'o' soft hit, '.' rest
    const char *bass;                // 16 steps: 'x' root, 'o' octave up, 'f' fifth, '.' rest
    const char *arpPattern;          // 16 steps: digit = chord tone index, '.' rest
    float melodyDensity;             // chance of a note on an off-beat eighth
    int introBars;                   // bars at the start of the loop without melody
    uint64_t seed;
};

struct Composition {
    size_t loopSamples;
    std::vector<NoteEvent> notes;
};

/** The notes of one loop of the track. */
Composition compose(const TrackStyle &style);

} // namespace datagen
