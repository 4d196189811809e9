#pragma once
// The road the balls roll on, painted into a level's background: a sunken bed between two
// raised rims along every sub-path, with a soft shadow, a lower course passing under an
// upper one where they cross, and a dark socket where the exit sits.

#include "Canvas.h"
#include "LevelDesign.h"
#include "Palette.h"

#include <vector>

namespace datagen {

/** Distance from every pixel of an 800 x 600 picture to the nearest track centre line. */
class TrackField {
public:
    /** The stretches of one layer (0 the upper, 1 the lower), or all of them for -1. */
    TrackField(const LevelDesign &design, int layer);
    /** Distances to a set of centre-line points. */
    explicit TrackField(const std::vector<Vec2> &points);
    float at(int x, int y) const;

    static constexpr int kWidth = 800, kHeight = 600;
    static constexpr float kReach = 40; // distances beyond this read as kReach

private:
    std::vector<float> _distance;
};

/** Paints the design's tracks in the look of a world (0..9); returns the distance field of all
 *  of them, for the painter of what must keep off the road. */
TrackField paintTrack(Canvas &canvas, const LevelDesign &design, const WorldPalette &palette);

} // namespace datagen
