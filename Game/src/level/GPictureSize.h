#pragma once
// The size of a game picture by its id, for rules that measure with a picture (the entry and
// exit rectangles of a level). In the game the picture is loaded and answers itself; where no
// picture is loaded (a level read without a window) the picture file is decoded once for its
// size.

#include <cstdint>

namespace GPictureSize {

/** Width and height of picture nId; a picture that cannot be found ends the game with
 *  "ERR_FILE" naming it. */
void get(int32_t nId, double &fWidth, double &fHeight);

} // namespace GPictureSize
