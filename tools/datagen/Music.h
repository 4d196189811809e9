#pragma once
// The game's six music tracks, composed and mixed by code and encoded as MP3, each a loop
// of 60 to 120 seconds whose end runs straight into its start.

#include "Composer.h"
#include "OutputFile.h"

#include <vector>

namespace datagen {

constexpr int kTrackCount = 6;

/** The style of track id 0..5 (title, in-game, warning, suspense, break, minigame). */
const TrackStyle &trackStyle(int id);
/** Renders and masters one loop of a style (stereo, peak 0.9). */
StereoLoop renderTrack(const TrackStyle &style);
/** One track, encoded, at "mp3_music/<file>". */
OutputFile makeTrack(int id);

} // namespace datagen
