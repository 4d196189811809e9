// The six tracks and their moods: a warm title theme, a driving in-game groove, an urgent
// warning, a sparse suspense piece, a relaxed break and a bouncy minigame tune.

#include "Music.h"

namespace datagen {
namespace {

// Holds the constant styles that renderTrack works from, with trackStyle as the only way to them.
// The scales, in semitones above the root, stand before the table because its rows are initialised
// from them and globals in a file are set up from top to bottom. Other files' global initialisers
// must not call trackStyle, as the table may not be built yet.
const std::vector<int> kMajor = {0, 2, 4, 5, 7, 9, 11};
const std::vector<int> kMinor = {0, 2, 3, 5, 7, 8, 10};
// kMinor with its last step raised from 10 to 11, a semitone below the octave.
const std::vector<int> kHarmonicMinor = {0, 2, 3, 5, 7, 8, 11};
const std::vector<int> kDorian = {0, 2, 3, 5, 7, 9, 10};

// The row's position is the track id, so reordering rows changes which track an id plays. Pattern
// strings are sixteen characters long; suspense1 has a null in place of one.
const TrackStyle kTracks[kTrackCount] = {
    {"title.mp3", 92, 62, kMajor, {0, 4, 5, 3, 0, 4, 3, 4}, 32, false, Instrument::Flute, Instrument::Pad,
     Instrument::Pluck, true, "x.......x.......", "....x.......x...", "..o...o...o...o.", "x.......x...f...",
     "0.1.2.3.4.3.2.1.", 0.35f, 4, 101},
    {"ingame1.mp3", 118, 57, kDorian, {0, 6, 5, 6, 0, 6, 3, 4}, 48, false, Instrument::Marimba, Instrument::Strings,
     Instrument::Pluck, true, "x.....x...x.....", "....x.......x..o", "o.x.o.x.o.x.o.xo", "x.x...x.o.x...f.",
     "0.2.1.2.0.2.1.2.", 0.45f, 4, 202},
    {"warning1.mp3", 140, 52, kHarmonicMinor, {0, 0, 5, 4, 0, 0, 1, 4}, 40, false, Instrument::Strings,
     Instrument::Strings, Instrument::Pluck, false, "x...x...x...x...", "....x.......x.x.", "xoxoxoxoxoxoxoxo",
     "xxoxxxoxxxoxxxox", "0120012001200120", 0.55f, 2, 303},
    {"suspense1.mp3", 76, 48, kHarmonicMinor, {0, 3, 5, 4}, 24, false, Instrument::Bell, Instrument::Pad,
     Instrument::Bell, true, "x.........x.....", nullptr, "..o.......o.....", "x...............",
     "0.......2.......", 0.15f, 2, 404},
    {"break1.mp3", 86, 53, kMajor, {0, 5, 1, 4}, 32, true, Instrument::Flute, Instrument::EPiano, Instrument::Bell,
     false, "x.......x.x.....", "....o.......o...", "o.o.o.o.o.o.o.o.", "x...f...o...f.x.", "......3.......2.",
     0.3f, 4, 505},
    {"minigame1.mp3", 132, 55, kMajor, {0, 3, 4, 0, 5, 1, 4, 0}, 40, false, Instrument::Marimba, Instrument::EPiano,
     Instrument::Marimba, false, "x...x...x...x...", "....x.......x...", "..x...x...x...x.", "x...o...f...o...",
     "0.1.2.1.0.1.2.3.", 0.5f, 2, 606},
};

} // namespace

// An id outside the table falls back to row 0, so makeTrack(6) would yield title.mp3 again.
const TrackStyle &trackStyle(int id) { return kTracks[id >= 0 && id < kTrackCount ? id : 0]; }

} // namespace datagen
