#pragma once
// The journey across the world map: ten worlds, their level counts and the cubic path each
// world's markers follow on the 1278 x 755 map. "worlds.ini" and the painted map both come
// from this one table, so the road on the picture is where the markers stand.

#include <array>

namespace datagen {

struct MapPoint {
    float x, y;
};

struct WorldPath {
    int levels;
    MapPoint start, ctrl1, ctrl2, end;
};

constexpr int kMapWidth = 1278;
constexpr int kMapHeight = 755;
constexpr int kWorldCount = 10;

/** The ten worlds in order; each path starts where the previous one ends. */
const std::array<WorldPath, kWorldCount> &worldPaths();
/** A point of a world's path at t in 0..1. */
MapPoint worldPathPoint(const WorldPath &w, float t);

} // namespace datagen
