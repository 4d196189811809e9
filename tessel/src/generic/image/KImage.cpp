// KImage: ownership of the pixel array, the codec registry and the search by format id.

#include "KImage.h"

#include "KImageHandlerBmp.h"
#include "KImageHandlerGif.h"
#include "KImageHandlerJpg.h"
#include "KImageHandlerPng.h"
#include "KImageHandlerTga.h"
#include "KQRN.h"

#include <cctype>
#include <cstring>
#include <mutex>

// Finds a codec by file name or format id, hands the work to it, and owns the pixel array the
// codec produces. A caller turns a name into an id with detectFormat and passes it to decodeImage
// or encodeImage; a decoder gives its result back through setPixels. The codec list is shared by
// all images and filled on the first lookup, so both lookups call initialize before they walk it.
KList<KImageHandler> KImage::g_lHandlers;
bool KImage::g_bHandlersInitialized = false;

namespace {
// Decodes run on the loader thread too: the registry is filled exactly once.
std::once_flag g_handlersOnce;
} // namespace

KImage::~KImage() {
    freeImage();
}

void KImage::setPixels(uint32_t nWidth, uint32_t nHeight, bool bAlpha, uint32_t *lpPixels, bool bGreyscale) {
    // Passing the array already held only updates the size and flags; freeing it here would leave
    // _lpPixels dangling.
    if (_lpPixels != lpPixels)
        freeImage();
    _nWidth = nWidth;
    _nHeight = nHeight;
    _bAlpha = bAlpha;
    _lpPixels = lpPixels;
    _bGreyscale = bGreyscale;
}

void KImage::freeImage() {
    delete[] _lpPixels;
    // Null lets the destructor or a second call run delete[] again without harm.
    _lpPixels = nullptr;
}

void KImage::initialize() {
    std::call_once(g_handlersOnce, [] {
        g_lHandlers.addToTail(new KImageHandlerBmp());
        g_lHandlers.addToTail(new KImageHandlerJpg());
        g_lHandlers.addToTail(new KImageHandlerTga());
        g_lHandlers.addToTail(new KImageHandlerPng());
        g_lHandlers.addToTail(new KImageHandlerGif());
        g_bHandlersInitialized = true;
    });
}

KImageHandler *KImage::findHandler(int32_t nFormat) {
    initialize();
    for (KImageHandler *lpHandler = g_lHandlers._lpHead; lpHandler;
         lpHandler = static_cast<KImageHandler *>(lpHandler->_lpNext)) {
        if (lpHandler->getFormatId() == nFormat)
            return lpHandler;
    }
    return nullptr;
}

int32_t KImage::detectFormat(const char *lpszFileName) {
    initialize();
    if (!lpszFileName)
        return K_IMAGE_UNKNOWN;

    char szName[260];
    // Looks at the first 259 characters at most, which leaves room for the terminator.
    size_t nLen = strnlen(lpszFileName, sizeof(szName) - 1);
    // The cast matters: tolower is undefined for negative values, which bytes above 127 become
    // where char is signed.
    for (size_t i = 0; i < nLen; i++)
        szName[i] = static_cast<char>(tolower(static_cast<unsigned char>(lpszFileName[i])));
    szName[nLen] = '\0';

    // The last dot counts, so "a.b.PNG" is looked up as "png".
    const char *lpszDot = strrchr(szName, '.');
    if (!lpszDot)
        return K_IMAGE_UNKNOWN;
    const char *lpszExt = lpszDot + 1;

    for (KImageHandler *lpHandler = g_lHandlers._lpHead; lpHandler;
         lpHandler = static_cast<KImageHandler *>(lpHandler->_lpNext)) {
        for (const char *const *lpExt = lpHandler->getExtensions(); *lpExt; lpExt++) {
            if (strcmp(*lpExt, lpszExt) == 0 && lpHandler->getFormatId() != K_IMAGE_UNKNOWN)
                return lpHandler->getFormatId();
        }
    }
    return K_IMAGE_UNKNOWN;
}

bool KImage::decodeImage(int32_t nFormat, const unsigned char *lpData, uint32_t nSize) {
    KImageHandler *lpHandler = findHandler(nFormat);
    if (!lpHandler || !lpData)
        return false;
    return lpHandler->decode(lpData, nSize, this);
}

bool KImage::encodeImage(int32_t nFormat, unsigned char *&lpBuffer, uint32_t &nSize, int32_t nParam) {
    KImageHandler *lpHandler = findHandler(nFormat);
    if (!lpHandler)
        return false;
    return lpHandler->encode(lpBuffer, nSize, this, nParam);
}

bool KImage::checkImageSize(int64_t nWidth, int64_t nHeight, const char *lpszModule) {
    // The sides are tested before the product, which keeps it from overflowing. For large squares
    // the byte limit is the tighter one: 8192 x 8192 x 4 is exactly 256 MiB and passes, 16384 x
    // 16384 x 4 is 1 GiB and fails.
    bool bOk = nWidth > 0 && nHeight > 0 && nWidth <= kMaxSide && nHeight <= kMaxSide &&
               static_cast<uint64_t>(nWidth) * static_cast<uint64_t>(nHeight) * 4 <= kMaxPixelBytes;
    if (!bOk)
        KQRN::logMessage("%s: image size %lldx%lld is out of range", lpszModule, static_cast<long long>(nWidth),
                         static_cast<long long>(nHeight));
    return bOk;
}
