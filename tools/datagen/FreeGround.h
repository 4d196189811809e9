#pragma once
// The open ground of a level: how far each spot lies from the track, the cannon, the exit and
// the pieces already placed, and which spots the launcher can reach from below without a
// track in the way. The feature placer picks spots for puzzles, bumpers and vents from it.

#include "LevelDesign.h"

#include <vector>

namespace datagen {

struct Box {
    double x0, y0, x1, y1;
};

class FreeGround {
public:
    explicit FreeGround(const LevelDesign &design);

    /** Distance from a box to the nearest track centre line (pixels). */
    double trackClearance(const Box &box) const;
    /** Distance from a box to the nearest blocked box (cannon, exit, placed pieces). */
    double blockClearance(const Box &box) const;
    /** Share (0..1) of the box's width that shots from below reach without crossing a track. */
    double reachFromBelow(const Box &box) const;
    /** Whether a track runs above the box within the given height (shots there matter). */
    bool trackAbove(const Box &box, double within) const;
    /** Marks a box as taken. */
    void block(const Box &box) { _blocked.push_back(box); }

private:
    static constexpr int kCell = 4;
    static constexpr int kColumns = 800 / kCell, kRows = 600 / kCell;
    std::vector<float> _trackDistance;  // per cell: distance from its centre to the track
    std::vector<float> _lowestTrack;    // per 4-pixel column: the largest y of any track point
    std::vector<std::vector<float>> _trackYs; // per column: every track y, for "above" tests
    std::vector<Box> _blocked;
};

/** The box a piece covers when its top-left is at (x, y). */
inline Box boxAt(double x, double y, double w, double h) { return {x, y, x + w, y + h}; }

} // namespace datagen
