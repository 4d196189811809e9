// Atlases: many pictures packed into one texture that is filled in memory and uploaded once;
// the members draw from the atlas's texture at their own offset.

#include "KGraphicShared.h"

#include "KQRN.h"

#include <new>

// Builds an atlas in two steps: makeAtlas allocates a zeroed pixel buffer and records the sizes,
// and finalizeAtlas uploads that buffer, frees it and hands the resulting texture to the pictures
// whose _lpInAtlas points here. Those pictures get the atlas's texture id only in the second step,
// so it has to come before they are drawn. On a refused size or a failed allocation makeAtlas
// returns before it sets _bAtlas, the flag finalizeAtlas asks for.
void KGraphicShared::makeAtlas(int32_t nWidth, int32_t nHeight) {
    freePicture();
    _bTrueColor = false;
    _bAlpha = false;
    if (!KImage::checkImageSize(nWidth, nHeight, "Atlas"))
        return;
    const int32_t nTexWidth = KGraphicHelper::roundUpToPowerOfTwo(nWidth);
    const int32_t nTexHeight = KGraphicHelper::roundUpToPowerOfTwo(nHeight);
    _lpAtlasBuffer = new (std::nothrow) uint32_t[static_cast<size_t>(nTexWidth) * nTexHeight]();
    if (!_lpAtlasBuffer) {
        KQRN::logMessage("Atlas: out of memory for a %d x %d atlas", nWidth, nHeight);
        return;
    }
    _fWidth = static_cast<float>(nWidth);
    _fHeight = static_cast<float>(nHeight);
    _nTextures = 1;
    _fTextureWidth[0] = static_cast<float>(nTexWidth);
    _fTextureHeight[0] = static_cast<float>(nTexHeight);
    markDirty(0);
    _bAtlas = true;
    _context.unbindTexture();
}

bool KGraphicShared::finalizeAtlas() {
    if (!_bAtlas || !_lpAtlasBuffer)
        return false;
    uint32_t *lpBuffer = _lpAtlasBuffer;
    bool bOk = uploadImage(lpBuffer, nullptr, static_cast<int32_t>(_fWidth), static_cast<int32_t>(_fHeight), false,
                           nullptr);
    // The buffer and the flag go even when the upload failed, so a second call returns false and
    // another try has to start at makeAtlas.
    delete[] _lpAtlasBuffer;
    _lpAtlasBuffer = nullptr;
    _bAtlas = false;
    if (!bOk)
        return false;
    KSysLockGuard guard(_context.listLock);
    for (KGraphicShared *lp = _context.lGraphics._lpHead; lp; lp = static_cast<KGraphicShared *>(lp->_lpNext)) {
        if (lp->_lpInAtlas != this)
            continue;
        lp->_nTextureId[0] = _nTextureId[0];
        lp->_nTextureFormat[0] = _nTextureFormat[0];
        lp->_nTextureType[0] = _nTextureType[0];
        lp->_fTextureWidth[0] = _fTextureWidth[0];
        lp->_fTextureHeight[0] = _fTextureHeight[0];
        lp->markDirty(0);
    }
    return true;
}
