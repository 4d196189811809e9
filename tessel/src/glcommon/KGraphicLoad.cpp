// Loading pictures: the three loading modes (decode and upload, decode only on any thread,
// upload only on the GL thread), masked pictures, the PVRTC fallback, pictures made from a
// caller's pixel array and their refresh.

#include "KGraphicShared.h"

#include "KGraphicDriver.h"
#include "KGraphicPvr.h"
#include "KQRN.h"
#include "KResource.h"

#include <cstring>
#include <limits>

namespace {

// Brings pixels from a file, a memory block or a caller's array to uploadImage. Files are read
// whole and passed on to the FromPtr variants, which decode into _colorImage and _alphaImage, or
// keep a copy of PVR data, and then call uploadDecoded. The decoded data stays in the picture
// between a K_LOADMODE_DECODE call and the later K_LOADMODE_UPLOAD call on the same picture, so
// the two must come in that order. Arrays skip the decoding; their pointer is kept so that
// pollArray can upload them again.
bool isKnownMode(int32_t nMode) {
    return nMode == K_LOADMODE_FULL || nMode == K_LOADMODE_DECODE || nMode == K_LOADMODE_UPLOAD;
}

/** A whole file read through the resource layer, freed when it goes out of scope. */
struct KLoadedFile {
    unsigned char *lpData = nullptr;
    uint32_t nSize = 0;
    // Owns the bytes on every way out, also when load returned false after reading them.
    ~KLoadedFile() { delete[] lpData; }
    bool load(const char *lpszName) {
        if (!lpszName || !KResource::loadResource(lpszName, lpData, nSize))
            return false;
        // The decoding methods take the size as int32_t; a file of 2147483648 bytes would turn
        // negative in size().
        if (nSize > static_cast<uint32_t>(std::numeric_limits<int32_t>::max())) {
            KQRN::logMessage("Resource: %s is too large to be a picture", lpszName);
            return false;
        }
        return true;
    }
    int32_t size() const { return static_cast<int32_t>(nSize); }
};

} // namespace

// The format is looked up from the name, so a name is needed even when the bytes are already in
// memory.
bool KGraphicShared::decodeInto(KImage &image, const char *lpszName, const unsigned char *lpData, int32_t nSize) {
    if (!lpszName || !lpData || nSize <= 0)
        return false;
    return image.decodeImage(KImage::detectFormat(lpszName), lpData, static_cast<uint32_t>(nSize));
}

// Tried after ordinary decoding has failed. Returns false both for data that is not PVR and for a
// PVR file that fails its check, and keeps nothing in either case.
bool KGraphicShared::acceptPvr(const char *lpszName, const unsigned char *lpData, int32_t nSize) {
    KPvrHeader header;
    if (!kIsPvrFile(lpszName, lpData, nSize, header))
        return false;
    if (!kCheckPvrFile(header, nSize, _context.lpDriver->getLogWord()))
        return false;
    // A copy is needed because the caller's bytes may be gone by the time of the upload;
    // loadPicture frees its file buffer on return, even in decode mode.
    _lpPvrData = new unsigned char[static_cast<size_t>(nSize)];
    memcpy(_lpPvrData, lpData, static_cast<size_t>(nSize));
    _nPvrDataSize = nSize;
    _fWidth = static_cast<float>(header.nWidth);
    _fHeight = static_cast<float>(header.nWidth);
    return true;
}

bool KGraphicShared::loadPicture(const char *lpszName, bool bTrueColor, bool bAlpha, bool bSplice, int32_t nMode,
                                 KGraphicSpliceStruct *lpSplices) {
    if (!isKnownMode(nMode))
        return false;
    // Uploading uses what an earlier call decoded, so the file is not read again and the name is
    // not needed.
    if (nMode == K_LOADMODE_UPLOAD)
        return loadPictureFromPtr(lpszName, nullptr, 0, bTrueColor, bAlpha, bSplice, nMode, lpSplices);
    KLoadedFile file;
    if (!file.load(lpszName))
        return false;
    return loadPictureFromPtr(lpszName, file.lpData, file.size(), bTrueColor, bAlpha, bSplice, nMode, lpSplices);
}

bool KGraphicShared::loadPictureFromPtr(const char *lpszName, const unsigned char *lpData, int32_t nSize,
                                        bool bTrueColor, bool bAlpha, bool bSplice, int32_t nMode,
                                        KGraphicSpliceStruct *lpSplices) {
    if (!isKnownMode(nMode))
        return false;
    if (nMode != K_LOADMODE_UPLOAD) {
        // The old picture is given up before decoding, so a failed load does not bring it back.
        freePicture();
        if (decodeInto(_colorImage, lpszName, lpData, nSize)) {
            _fWidth = static_cast<float>(_colorImage.getImageWidth());
            _fHeight = static_cast<float>(_colorImage.getImageHeight());
        } else if (!acceptPvr(lpszName, lpData, nSize)) {
            return false;
        }
        // The two flags are stored while decoding. In upload mode the arguments of that call are
        // ignored and the stored values hold; bSplice and lpSplices count only in the call that
        // uploads.
        _bTrueColor = bTrueColor;
        _bAlpha = bAlpha;
        if (nMode == K_LOADMODE_DECODE)
            return true;
    }
    return uploadDecoded(bSplice, lpSplices);
}

bool KGraphicShared::loadPictureWithMask(const char *lpszName, const char *lpszMaskName, bool bTrueColor,
                                         bool bSplice, int32_t nMode, KGraphicSpliceStruct *lpSplices) {
    if (!isKnownMode(nMode))
        return false;
    if (nMode == K_LOADMODE_UPLOAD)
        return loadPictureWithMaskFromPtr(lpszName, nullptr, 0, lpszMaskName, nullptr, 0, bTrueColor, bSplice,
                                          nMode, lpSplices);
    KLoadedFile color, mask;
    // Both files must be readable before the FromPtr variant runs, so a missing mask file leaves
    // the present picture as it was.
    if (!color.load(lpszName) || !mask.load(lpszMaskName))
        return false;
    return loadPictureWithMaskFromPtr(lpszName, color.lpData, color.size(), lpszMaskName, mask.lpData, mask.size(),
                                      bTrueColor, bSplice, nMode, lpSplices);
}

bool KGraphicShared::loadPictureWithMaskFromPtr(const char *lpszName, const unsigned char *lpData, int32_t nSize,
                                                const char *lpszMaskName, const unsigned char *lpMaskData,
                                                int32_t nMaskSize, bool bTrueColor, bool bSplice, int32_t nMode,
                                                KGraphicSpliceStruct *lpSplices) {
    if (!isKnownMode(nMode))
        return false;
    if (nMode != K_LOADMODE_UPLOAD) {
        freePicture();
        // The mask is decoded only once the colour image has succeeded. Both images are freed on
        // failure, so that a later upload call does not find a colour image without its mask.
        if (!decodeInto(_colorImage, lpszName, lpData, nSize) ||
            !decodeInto(_alphaImage, lpszMaskName, lpMaskData, nMaskSize)) {
            _colorImage.freeImage();
            _alphaImage.freeImage();
            return false;
        }
        // The mask is read pixel for pixel beside the colour image: a mask of another size
        // would be read outside its pixels.
        if (_alphaImage.getImageWidth() != _colorImage.getImageWidth() ||
            _alphaImage.getImageHeight() != _colorImage.getImageHeight()) {
            KQRN::logMessage("%s: mask %s is %ux%u, its picture %s is %ux%u", _context.lpDriver->getLogWord(),
                             lpszMaskName, _alphaImage.getImageWidth(), _alphaImage.getImageHeight(), lpszName,
                             _colorImage.getImageWidth(), _colorImage.getImageHeight());
            _colorImage.freeImage();
            _alphaImage.freeImage();
            return false;
        }
        // A masked picture has alpha by definition, which is why this method takes no bAlpha
        // argument.
        _bAlpha = true;
        _bTrueColor = bTrueColor;
        _fWidth = static_cast<float>(_colorImage.getImageWidth());
        _fHeight = static_cast<float>(_colorImage.getImageHeight());
        if (nMode == K_LOADMODE_DECODE)
            return true;
    }
    return uploadDecoded(bSplice, lpSplices);
}

// Last step of the full and upload modes. It uses up the decoded data whether or not the upload
// works, so a second call without decoding again finds nothing and returns false.
bool KGraphicShared::uploadDecoded(bool bSplice, KGraphicSpliceStruct *lpSplices) {
    // PVR data goes first and by its own path; splices and the mask play no part in it.
    if (_lpPvrData) {
        bool bOk = uploadPvrImage();
        delete[] _lpPvrData;
        _lpPvrData = nullptr;
        _nPvrDataSize = 0;
        return bOk;
    }
    if (!_colorImage.getPixels()) {
        KQRN::logMessage("%s: no decoded picture to upload", _context.lpDriver->getLogWord());
        return false;
    }
    const uint32_t *lpMask = _alphaImage.getPixels();
    // Alpha can come from a mask, the image's own channel or a colour key. With none of the three
    // the picture is marked opaque, even if the caller asked for alpha.
    if (!lpMask && !_colorImage.hasAlphaChannel() && !_bColorKey)
        _bAlpha = false;
    bool bOk = uploadImage(_colorImage.getPixels(), lpMask, static_cast<int32_t>(_colorImage.getImageWidth()),
                           static_cast<int32_t>(_colorImage.getImageHeight()), bSplice, lpSplices);
    _colorImage.freeImage();
    _alphaImage.freeImage();
    return bOk;
}

// Uploads straight from the caller's pixels without decoding. The size and flags are set before
// the upload and stay set when it fails.
bool KGraphicShared::makePictureFromArray(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight,
                                          bool bTrueColor, bool bAlpha, bool bSplice,
                                          KGraphicSpliceStruct *lpSplices) {
    if (!lpPixels || !KImage::checkImageSize(nWidth, nHeight, _context.lpDriver->getLogWord()))
        return false;
    _bTrueColor = bTrueColor;
    _bAlpha = bAlpha;
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    if (!uploadImage(lpPixels, nullptr, nWidth, nHeight, bSplice, lpSplices))
        return false;
    // Only the pointer is kept, and only after a successful upload. The caller still owns the
    // array and must keep it alive for as long as pollArray may be called.
    _lpPixelArray = lpPixels;
    return true;
}

// Uploads the array again to show changes the caller made in it, with the size and splices in use
// now. Does nothing for pictures with no array recorded.
void KGraphicShared::pollArray() {
    if (!_lpPixelArray)
        return;
    // The table ends at its first empty record; one spare record keeps the end mark inside it.
    KGraphicSpliceStruct table[kMaxSplices + 1] = {};
    // At most kMaxSplices records are copied, so the last one stays zero and ends the table.
    for (int32_t i = 0; i < _nSplices && i < kMaxSplices; i++)
        table[i] = _splice[i];
    uploadImage(_lpPixelArray, nullptr, static_cast<int32_t>(_fWidth), static_cast<int32_t>(_fHeight),
                _nSplices != 0, table);
}
