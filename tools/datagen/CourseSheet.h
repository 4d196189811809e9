#pragma once
// One picture of every course of the data set, for a person to see the variety at a glance:
// each level file drawn small as it plays unmirrored, labelled with its file, world and family,
// and a headline with how many courses each family has.

#include "Canvas.h"
#include "OutputFile.h"

#include <vector>

namespace datagen {

/** "levels/courses.png" from the drawings of the level files (800 x 600 each, file order). */
OutputFile courseSheet(const std::vector<Canvas> &drawings);

} // namespace datagen
