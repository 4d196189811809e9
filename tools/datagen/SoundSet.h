#pragma once
// The game's 28 sound effects, synthesised to fit their names, in the order of the sound
// table (sound id 0 "click.ogg" to 27 "bonus_impact_hammer.ogg").

#include "OutputFile.h"
#include "Synth.h"

#include <string>
#include <vector>

namespace datagen {

constexpr int kSoundCount = 28;

/** File name of a sound id, e.g. "click.ogg". */
const char *soundFileName(int id);
/** The synthesised samples of a sound id (empty for an unknown id). */
Samples synthesizeSound(int id);
/** One sound, encoded, at "data/sfx/<name>". */
OutputFile makeSound(int id);

} // namespace datagen
