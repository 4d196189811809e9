// Mixing and mastering: every note into the loop, a shared reverb whose tail wraps round,
// a gentle limiter, then MP3.

#include "Music.h"

#include "Mp3Writer.h"

#include <algorithm>
#include <cmath>

namespace datagen {
namespace {

/** Adds a reverb of the mix whose tail wraps round the loop. */
void addLoopReverb(StereoLoop &loop, float wet) {
    Samples mono(loop.size());
    for (size_t i = 0; i < loop.size(); i++) mono[i] = 0.5f * (loop.left[i] + loop.right[i]);
    Samples rev = reverb(mono, 1.0f, 1.5f, 2.5);
    const size_t n = loop.size(), shift = samplesFor(0.011);
    for (size_t i = 0; i < rev.size(); i++) {
        float w = (rev[i] - (i < n ? mono[i] : 0.0f)) * wet;
        loop.left[i % n] += w;
        loop.right[(i + shift) % n] += w;
    }
}

void master(StereoLoop &loop, float peak) {
    float m = 0;
    for (size_t i = 0; i < loop.size(); i++) m = std::max({m, std::fabs(loop.left[i]), std::fabs(loop.right[i])});
    if (m <= 0) return;
    // Scale so that the loudest moments sit near the peak, softening the rare highest ones.
    float k = 1.6f / m;
    for (size_t i = 0; i < loop.size(); i++) {
        loop.left[i] = std::tanh(loop.left[i] * k) * peak / std::tanh(1.6f);
        loop.right[i] = std::tanh(loop.right[i] * k) * peak / std::tanh(1.6f);
    }
}

} // namespace

StereoLoop renderTrack(const TrackStyle &style) {
    Composition c = compose(style);
    StereoLoop loop(c.loopSamples);
    uint64_t seed = style.seed * 7919;
    for (const NoteEvent &n : c.notes) renderNote(loop, n, seed++);
    addLoopReverb(loop, 0.25f);
    master(loop, 0.9f);
    return loop;
}

OutputFile makeTrack(int id) {
    const TrackStyle &style = trackStyle(id);
    return {std::string("mp3_music/") + style.file, encodeMp3(renderTrack(style))};
}

} // namespace datagen
