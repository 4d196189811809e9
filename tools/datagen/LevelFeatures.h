#pragma once
// Places the pieces a world brings into a level's open ground: puzzle grids where the
// launcher can reach them, bumpers under the track where they turn shots aside, steam vents
// at the sides that blow across the shots' way, and the plate that shows a switch's setting.

#include "FreeGround.h"
#include "LevelDesign.h"
#include "LevelLayouts.h"

namespace datagen {

// Each takes the design's open ground and marks what it places as taken.
void placePuzzles(LevelDesign &design, const FeatureWish &wish, FreeGround &ground);
void placeBumpers(LevelDesign &design, const FeatureWish &wish, FreeGround &ground);
void placeSteamVents(LevelDesign &design, const FeatureWish &wish, FreeGround &ground);
/** The plate with the arrow of switch 1 beside the side path's start (none when no room). */
void placeSwitchPlate(LevelDesign &design, FreeGround &ground);

} // namespace datagen
