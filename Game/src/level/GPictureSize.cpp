// Picture sizes: the loaded picture's, or the picture file's own.

#include "GPictureSize.h"

#include "GGame.h"
#include "KDebug.h"
#include "KGraphic.h"
#include "KImage.h"
#include "KResource.h"

#include <string>

namespace {

// Answers a picture's size from the loaded graphic when there is one, else by decoding the file
// and keeping the result under the picture's id. The kept path is compared at the next request, so
// a different path causes a new decode, while changed file contents under the same path do not.
struct Decoded {
    std::string szPath;
    double fWidth = 0;
    double fHeight = 0;
};

/** The last decoded size of each picture, with the path it came from. */
Decoded g_decoded[GResources::kGfxCount];

bool decodeSize(const char *lpszPath, double &fWidth, double &fHeight) {
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    if (!KResource::loadResource(lpszPath, lpData, nSize))
        return false;
    KImage image;
    bool bOk = image.decodeImage(KImage::detectFormat(lpszPath), lpData, nSize) && image.getImageWidth() > 0;
    // The buffer belongs to this function once loaded, and is freed before the result is tested so
    // that a failed decode releases it too.
    delete[] lpData;
    if (!bOk)
        return false;
    fWidth = image.getImageWidth();
    fHeight = image.getImageHeight();
    return true;
}

} // namespace

namespace GPictureSize {

void get(int32_t nId, double &fWidth, double &fHeight) {
    if (nId < 0 || nId >= GResources::kGfxCount || !GResources::isPictureId(nId))
        KDebug::abort(1000, "?");
    if (KGraphic *lpGraphic = GGame::_lpGfx[nId]) {
        fWidth = lpGraphic->getWidth();
        fHeight = lpGraphic->getHeight();
        return;
    }
    std::string szPath = GGame::getPath(GGame::_gfx[nId].lpszFileName, G_PATH_IMAGES);
    Decoded &cached = g_decoded[nId];
    // An entry not yet decoded has an empty path and so differs here.
    if (cached.szPath != szPath) {
        if (!decodeSize(szPath.c_str(), cached.fWidth, cached.fHeight)) {
            cached.szPath.clear();
            KDebug::abort(1000, GGame::_gfx[nId].lpszFileName);
        }
        cached.szPath = szPath;
    }
    fWidth = cached.fWidth;
    fHeight = cached.fHeight;
}

} // namespace GPictureSize
