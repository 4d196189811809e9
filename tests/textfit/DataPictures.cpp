// Pictures of the data set as pixels (see DataPictures.h).

#include "DataPictures.h"

#include "GGame.h"
#include "KResource.h"

#include <string>

namespace textfit {

// Null covers both a file that cannot be loaded and one that cannot be decoded.
std::unique_ptr<KImage> loadDataPicture(const char *lpszName) {
    const std::string szPath = GGame::getPath(lpszName, G_PATH_IMAGES);
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResource::loadResource(szPath.c_str(), lpData, nSize))
        return nullptr;
    auto lpImage = std::make_unique<KImage>();
    const bool bOk = lpImage->decodeImage(KImage::detectFormat(lpszName), lpData, nSize);
    // The loaded bytes belong to this function and are freed whether or not decoding worked.
    delete[] lpData;
    return bOk ? std::move(lpImage) : nullptr;
}

// Pictures are matched by address against the game's table, and the first entry with a file name
// wins.
const char *pictureName(const KGraphic *lpGraphic) {
    if (lpGraphic)
        for (int32_t nId = 0; nId < GResources::kGfxCount; nId++)
            if (GGame::_lpGfx[nId] == lpGraphic && GGame::_gfx[nId].lpszFileName)
                return GGame::_gfx[nId].lpszFileName;
    return "";
}

// pictureName() gives "" and never null, so looking at its first character is enough.
std::unique_ptr<KImage> pictureOf(const KGraphic *lpGraphic) {
    const char *lpszName = pictureName(lpGraphic);
    return lpszName[0] ? loadDataPicture(lpszName) : nullptr;
}

} // namespace textfit
