#pragma once
// The difficulty curve of the played levels as a picture for a person: one bar per level, as
// high as the chain came along its path (levels not won in red), the worlds' means as steps
// over them, and each world's number under its levels.

#include "OutputFile.h"
#include "PlayedLevels.h"

#include <vector>

namespace datagen {

/** "levels/difficulty.png". */
OutputFile difficultyChart(const std::vector<PlayedLevel> &rows);

} // namespace datagen
