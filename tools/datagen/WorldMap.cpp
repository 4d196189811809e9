// The world table: level counts that add up to 111 and a road that winds through the map.

#include "WorldMap.h"

namespace datagen {

const std::array<WorldPath, kWorldCount> &worldPaths() {
    // A row is the level count, the start, two control points and the end. When moving a joint,
    // change both rows: the first world ends at 310, 660 and the second starts there. The control
    // points around that joint, 220, 700 and 400, 620, lie in line with it, so the road does not
    // kink.
    static const std::array<WorldPath, kWorldCount> worlds = {{
        {10, {70, 640}, {130, 520}, {220, 700}, {310, 660}},
        {10, {310, 660}, {400, 620}, {470, 560}, {580, 620}},
        {11, {580, 620}, {680, 690}, {760, 720}, {860, 660}},
        {11, {860, 660}, {960, 600}, {1080, 700}, {1190, 610}},
        {11, {1190, 610}, {1260, 520}, {1130, 430}, {1020, 400}},
        {11, {1020, 400}, {900, 360}, {780, 470}, {660, 420}},
        {11, {660, 420}, {560, 380}, {470, 470}, {360, 410}},
        {12, {360, 410}, {250, 350}, {80, 380}, {130, 240}},
        {12, {130, 240}, {180, 90}, {400, 60}, {560, 130}},
        {12, {560, 130}, {740, 210}, {950, 40}, {1170, 130}},
    }};
    return worlds;
}

MapPoint worldPathPoint(const WorldPath &w, float t) {
    float u = 1.0f - t;
    // These cubic Bézier weights add up to 1. At t = 0.5 they are 1/8, 3/8, 3/8 and 1/8, which
    // puts the first world's middle at 178.75, 620.
    float a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
    return {a * w.start.x + b * w.ctrl1.x + c * w.ctrl2.x + d * w.end.x,
            a * w.start.y + b * w.ctrl1.y + c * w.ctrl2.y + d * w.end.y};
}

} // namespace datagen
