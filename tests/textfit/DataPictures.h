#pragma once
// The pictures of the mounted data set as pixels, for the checks that look at what a picture
// holds (a font page's glyphs).

#include "KImage.h"

#include <memory>

class KGraphic;

namespace textfit {

/** A picture of the data set by file name, decoded from the mounted archive; null when it cannot be read. */
std::unique_ptr<KImage> loadDataPicture(const char *lpszName);
/** The file name of a picture that the game's graphics table holds; "" for any other. */
const char *pictureName(const KGraphic *lpGraphic);
/** The pixels of a picture that the game's graphics table holds; null for any other. */
std::unique_ptr<KImage> pictureOf(const KGraphic *lpGraphic);

} // namespace textfit
