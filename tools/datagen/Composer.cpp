// The composer works on a grid of sixteenth notes. Melodies are made of two-bar motifs whose
// pitches are stored relative to the chord, so a motif repeated over new chords stays in
// harmony; phrases follow an A A' B A plan and end on a chord tone.

#include "Composer.h"

#include "Rng.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

struct MotifNote {
    int step;      // sixteenth within the two bars
    int length;    // in sixteenths
    int degree;    // scale degrees above the chord root
};
using Motif = std::vector<MotifNote>;

struct Grid {
    double samplesPerStep;
    size_t at(int bar, int step) const { return size_t(std::llround((bar * 16 + step) * samplesPerStep)); }
    size_t len(int steps) const { return size_t(std::llround(steps * samplesPerStep)); }
};

int pitchOf(const TrackStyle &s, int degree, int octave) {
    int d = ((degree % 7) + 7) % 7;
    int o = (degree - d) / 7;
    return s.root + s.scale[size_t(d)] + 12 * (octave + o);
}

Motif makeMotif(Rng &rng, float density) {
    Motif m;
    static const int strong[] = {0, 2, 4};
    int degree = strong[rng.below(3)];
    for (int step = 0; step < 32;) {
        bool onBeat = step % 4 == 0;
        bool play = onBeat ? rng.unit() < 0.85 : rng.unit() < density;
        int length = onBeat && rng.unit() < 0.4 ? 4 : 2;
        if (step == 0) play = true;
        if (step >= 28) {  // the motif ends on a long chord tone
            if (step == 28) m.push_back({28, 4, strong[rng.below(3)]});
            break;
        }
        if (play) {
            if (onBeat && step % 8 == 0) {
                degree = strong[rng.below(3)];
            } else {
                int move = int(rng.below(5)) - 2;
                degree = std::clamp(degree + (move == 0 ? 1 : move), -2, 7);
            }
            m.push_back({step, length, degree});
        }
        step += play ? length : 2;
    }
    return m;
}

/** A variation: the second half moves, the rhythm stays. */
Motif vary(const Motif &m, Rng &rng) {
    Motif v = m;
    for (MotifNote &n : v)
        if (n.step >= 16 && n.step < 28) n.degree = std::clamp(n.degree + int(rng.below(3)) - 1, -2, 7);
    return v;
}

void addDrums(const TrackStyle &s, const Grid &g, int bar, bool light, Composition &c) {
    auto lane = [&](const char *pattern, Instrument in, float gain, float pan) {
        if (!pattern) return;
        for (int step = 0; step < 16 && pattern[step]; step++) {
            char ch = pattern[step];
            if (ch == '.') continue;
            float v = (ch == 'x' ? 1.0f : 0.55f) * gain * (light ? 0.6f : 1.0f);
            c.notes.push_back({g.at(bar, step), g.len(1), 60, v, in, pan});
        }
    };
    lane(s.kick, Instrument::Kick, 0.55f, 0.0f);
    if (!light) lane(s.snare, Instrument::Snare, 0.5f, 0.05f);
    lane(s.hat, s.bpm < 90 ? Instrument::Shaker : Instrument::Hat, 0.35f, 0.3f);
}

} // namespace

Composition compose(const TrackStyle &s) {
    Composition c;
    Grid g{60.0 / s.bpm / 4.0 * kSampleRate};
    c.loopSamples = g.at(s.bars, 0);
    Rng rng(s.seed);
    Motif a = makeMotif(rng, s.melodyDensity), b = makeMotif(rng, s.melodyDensity * 0.8f);
    Motif a2 = vary(a, rng);
    const Motif *plan[4] = {&a, &a2, &b, &a};

    for (int bar = 0; bar < s.bars; bar++) {
        int chord = s.progression[size_t(bar) % s.progression.size()];
        bool intro = bar < s.introBars;
        // Harmony: a pad or held chord tones.
        int tones = s.sevenths ? 4 : 3;
        if (s.pad) {
            for (int t = 0; t < tones; t++)
                c.notes.push_back({g.at(bar, 0), g.len(16), float(pitchOf(s, chord + 2 * t, 0)), 0.16f,
                                   Instrument::Pad, -0.4f + 0.25f * t});
        }
        // Chord stabs or comping on the chord instrument.
        for (int step : {0, 6, 10}) {
            if (s.chords == Instrument::Pad) break;
            for (int t = 0; t < tones; t++)
                c.notes.push_back({g.at(bar, step), g.len(step == 0 ? 6 : 3), float(pitchOf(s, chord + 2 * t, 0)),
                                   step == 0 ? 0.16f : 0.11f, s.chords, 0.35f - 0.2f * t});
        }
        // Arpeggio.
        for (int step = 0; s.arpPattern && step < 16 && s.arpPattern[step]; step++) {
            char ch = s.arpPattern[step];
            if (ch < '0' || ch > '9') continue;
            int tone = ch - '0';
            c.notes.push_back({g.at(bar, step), g.len(2), float(pitchOf(s, chord + 2 * (tone % 4), 1 + tone / 4)),
                               0.22f, s.arp, 0.5f});
        }
        // Bass line.
        for (int step = 0; s.bass && step < 16 && s.bass[step]; step++) {
            char ch = s.bass[step];
            if (ch == '.') continue;
            int degree = chord + (ch == 'f' ? 4 : 0);
            int octave = ch == 'o' ? -1 : -2;
            int length = 1;
            while (step + length < 16 && s.bass[step + length] == '.' && length < 4) length++;
            c.notes.push_back({g.at(bar, step), g.len(length), float(pitchOf(s, degree, octave)), 0.36f,
                               Instrument::Bass, 0.0f});
        }
        addDrums(s, g, bar, intro, c);
        // Melody: motifs over pairs of bars, in phrases of four pairs.
        if (!intro && (bar - s.introBars) % 2 == 0 && bar + 1 < s.bars) {
            int pair = (bar - s.introBars) / 2;
            const Motif &m = *plan[pair % 4];
            // Over chords high in the scale the whole motif moves down an octave, keeping the
            // tune in a singable range without breaking its shape.
            const int shift = chord >= 4 ? -7 : 0;
            for (const MotifNote &n : m) {
                int chordAt = s.progression[size_t(bar + n.step / 16) % s.progression.size()];
                int degree = chordAt + n.degree + shift;
                c.notes.push_back({g.at(bar, n.step), g.len(n.length) * 9 / 10, float(pitchOf(s, degree, 1)),
                                   0.5f, s.lead, -0.15f});
            }
        }
    }
    return c;
}

} // namespace datagen
