// Pixels into textures: the atlas, spliced and single-texture paths of an upload, mipmap
// levels, compressed PVRTC data, and releasing a picture's textures.

#include "KGraphicShared.h"

#include "KGraphicDriver.h"
#include "KGraphicPixels.h"
#include "KGraphicPvr.h"
#include "KQRN.h"

#include <GLES2/gl2.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>

namespace {

// Turns 32-bit pixels, or PVRTC data held in memory, into GL textures and lets go of them again.
// uploadImage picks the path: into the memory buffer of an atlas, over several textures, or into
// one. The last two fill a texel buffer through kPreparePixels and give it to fillTexture, which
// reuses a slot's texture or makes a new one. Parallel arrays hold the id, format, type and size
// of each slot, and an id of -1 marks an empty one. The pointer _lpInAtlas decides whether slot 0
// is owned or borrowed, so the order in which it changes and slots are released matters.
constexpr uint32_t kPvrtc4bpp = 0x8C02; // GL_COMPRESSED_RGBA_PVRTC_4BPPV1_IMG
constexpr uint32_t kPvrtc2bpp = 0x8C03; // GL_COMPRESSED_RGBA_PVRTC_2BPPV1_IMG

// The format serves as both the internal and the external format, since OpenGL ES 2 wants the two
// to match.
struct KGLFormat {
    int32_t nFormat;
    int32_t nType;
};

// Must agree with kTexelBytes, which sizes the buffers: a wider type here would make GL read past
// their end. Whatever is not one of the two 16-bit formats is sent as four bytes per texel.
KGLFormat glFormatOf(KTexelFormat format) {
    switch (format) {
    case KTexelFormat::RGBA4444:
        return {GL_RGBA, GL_UNSIGNED_SHORT_4_4_4_4};
    case KTexelFormat::RGB565:
        return {GL_RGB, GL_UNSIGNED_SHORT_5_6_5};
    default:
        return {GL_RGBA, GL_UNSIGNED_BYTE};
    }
}

/** A zero-filled texel buffer of a texture's size; empty when it cannot be had. */
std::unique_ptr<unsigned char[]> texelBuffer(int32_t nWidth, int32_t nHeight, KTexelFormat format) {
    // The sides are widened before multiplying, so the product is not formed in 32-bit int.
    size_t nBytes = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight) * kTexelBytes(format);
    // The trailing parentheses zero the buffer, so texels that no pixel is written to have a
    // defined value.
    return std::unique_ptr<unsigned char[]>(new (std::nothrow) unsigned char[nBytes]());
}

// Discards errors left by earlier calls, which would otherwise be blamed on the upload that
// follows. The limit of 16 ends the loop even if glGetError keeps reporting one.
void clearGLErrors() {
    for (int32_t i = 0; i < 16 && glGetError() != GL_NO_ERROR; i++) {
    }
}

} // namespace

// A side equal to the limit passes, and a limit of zero or less refuses nothing.
bool KGraphicShared::checkTextureSize(int32_t nWidth, int32_t nHeight) {
    const int32_t nMax = _context.nMaxTextureSize;
    if (nMax > 0 && (nWidth > nMax || nHeight > nMax)) {
        KQRN::logMessage("%s: a %d x %d texture exceeds the largest texture size %d", _context.lpDriver->getLogWord(),
                         nWidth, nHeight, nMax);
        return false;
    }
    return true;
}

// Filter and wrap belong to the GL texture object, so both are marked for setting again whenever a
// slot's texture is replaced or refilled.
void KGraphicShared::markDirty(int32_t nSlot) {
    _bFilterDirty[nSlot] = true;
    _bWrapDirty[nSlot] = true;
}

// Empties a slot, and does no harm on one that is empty already. It reads _lpInAtlas to tell an
// owned name from a borrowed one, so callers must change that pointer after releasing, not before.
void KGraphicShared::releaseTexture(int32_t nSlot) {
    if (_nTextureId[nSlot] >= 0) {
        // GL may hand out a deleted name again. Unbinding first keeps the context from taking a
        // new texture with the same number for the one it has bound.
        if (_nTextureId[nSlot] == _context.nCurBoundTexId)
            _context.unbindTexture();
        // A picture in an atlas draws from the atlas's texture, which is not its own.
        if (!_lpInAtlas) {
            GLuint nName = static_cast<GLuint>(_nTextureId[nSlot]);
            glDeleteTextures(1, &nName);
        }
    }
    _nTextureId[nSlot] = -1;
    _nTextureFormat[nSlot] = -1;
    _nTextureType[nSlot] = -1;
    // An empty slot has size 1 x 1, so the id, not the size, tells whether it is in use.
    _fTextureWidth[nSlot] = 1;
    _fTextureHeight[nSlot] = 1;
}

// Puts texels into level 0 of a slot and leaves that texture bound, so that uploadSingle can add
// mipmap levels; the callers unbind it. On a GL error it returns false, and the slot keeps its
// name until it is released.
bool KGraphicShared::fillTexture(int32_t nSlot, int32_t nTexWidth, int32_t nTexHeight, const void *lpTexels,
                                 bool bReuse, bool *lpReused) {
    const KGLFormat gl = glFormatOf(kTexelFormatFor(_bTrueColor, _bAlpha));
    // The existing storage can be overwritten only if size, format and type all match; a change
    // from 565 to 4444 at the same size needs a new texture. The float comparison is exact because
    // the sizes are whole numbers.
    const bool bSame = bReuse && _nTextureId[nSlot] >= 0 && _fTextureWidth[nSlot] == static_cast<float>(nTexWidth) &&
                       _fTextureHeight[nSlot] == static_cast<float>(nTexHeight) &&
                       _nTextureFormat[nSlot] == gl.nFormat && _nTextureType[nSlot] == gl.nType;
    if (lpReused)
        *lpReused = bSame;
    clearGLErrors();
    glActiveTexture(GL_TEXTURE0);
    // The rows have no padding. In a 16-bit texture one texel wide a row takes 2 bytes, while the
    // default alignment of 4 would make GL step 4 bytes per row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    if (bSame) {
        glBindTexture(GL_TEXTURE_2D, static_cast<GLuint>(_nTextureId[nSlot]));
        markDirty(nSlot);
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, nTexWidth, nTexHeight, gl.nFormat, gl.nType, lpTexels);
    } else {
        releaseTexture(nSlot);
        GLuint nName = 0;
        glGenTextures(1, &nName);
        _nTextureId[nSlot] = static_cast<int32_t>(nName);
        _nTextureFormat[nSlot] = gl.nFormat;
        _nTextureType[nSlot] = gl.nType;
        _fTextureWidth[nSlot] = static_cast<float>(nTexWidth);
        _fTextureHeight[nSlot] = static_cast<float>(nTexHeight);
        markDirty(nSlot);
        glBindTexture(GL_TEXTURE_2D, nName);
        glTexImage2D(GL_TEXTURE_2D, 0, gl.nFormat, nTexWidth, nTexHeight, 0, gl.nFormat, gl.nType, lpTexels);
    }
    // Older errors were cleared above, so an error found here comes from this upload.
    GLenum nError = glGetError();
    if (nError != GL_NO_ERROR) {
        KQRN::logMessage("%s: error %d uploading a %d x %d texture", _context.lpDriver->getLogWord(),
                         static_cast<int>(nError), nTexWidth, nTexHeight);
        return false;
    }
    return true;
}

// Expects the mask, when there is one, to have the same size as the pixels. A picture assigned to
// an atlas goes there as long as the atlas still has its buffer; without the buffer it gets
// textures of its own.
bool KGraphicShared::uploadImage(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth, int32_t nHeight,
                                 bool bSplice, const KGraphicSpliceStruct *lpSplices) {
    if (!lpPixels || nWidth <= 0 || nHeight <= 0)
        return false;
    if (_lpPlaceInAtlas && _lpPlaceInAtlas->_lpAtlasBuffer)
        return placeInAtlas(lpPixels, lpMask, nWidth, nHeight);
    if (_lpInAtlas) {
        // Uploading textures of its own ends the picture's place in an atlas.
        for (int32_t i = 0; i < kMaxTextures; i++)
            releaseTexture(i);
        // Cleared after the loop, because releaseTexture needs it to see that the id is borrowed.
        // Cleared earlier, the atlas's texture would be deleted under its other members.
        _lpInAtlas = nullptr;
        _fAtlasOffsetX = 0;
        _fAtlasOffsetY = 0;
    }
    if (!_bAlpha)
        lpMask = nullptr;
    if (bSplice) {
        // Separates two kinds of false: bDone true means the spliced path failed for good, bDone
        // false means it had nothing to split and the single path takes over.
        bool bDone = false;
        bool bOk = uploadSpliced(lpPixels, lpMask, nWidth, nHeight, lpSplices, bDone);
        if (bDone)
            return bOk;
    }
    return uploadSingle(lpPixels, lpMask, nWidth, nHeight);
}

// Cuts the picture into the pieces that layoutSplices works out and fills one texture after
// another. bDone starts as true, so a failed layout is final; a layout without splices is the one
// case that resets it.
bool KGraphicShared::uploadSpliced(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth,
                                   int32_t nHeight, const KGraphicSpliceStruct *lpSplices, bool &bDone) {
    KSpliceLayout layout;
    bDone = true;
    if (!KGraphicHelper::layoutSplices(nWidth, nHeight, lpSplices, _context.nMaxTextureSize, layout))
        return false;
    if (layout._nSplices == 0) {
        bDone = false;
        return false;
    }
    const KTexelFormat format = kTexelFormatFor(_bTrueColor, _bAlpha);
    KPixelSource src{lpPixels, lpMask, nWidth, nHeight, _bColorKey, _nColorKey};

    // An earlier, larger upload may have used more slots: a layout of two textures empties slot 2
    // and those above it.
    for (int32_t t = layout._nTextures; t < kMaxTextures; t++)
        releaseTexture(t);
    _nTextures = layout._nTextures;
    _nSplices = layout._nSplices;
    std::copy(layout._splice, layout._splice + kMaxSplices, _splice);

    bool bOk = true;
    for (int32_t t = 0; t < layout._nTextures && bOk; t++) {
        const int32_t nTexWidth = layout._nTextureWidth[t], nTexHeight = layout._nTextureHeight[t];
        // Allocated inside the loop, so the texels of just one texture are held at a time.
        auto lpTexels = texelBuffer(nTexWidth, nTexHeight, format);
        if (!lpTexels) {
            KQRN::logMessage("%s: out of memory for a %d x %d texture", _context.lpDriver->getLogWord(), nTexWidth,
                             nTexHeight);
            bOk = false;
            break;
        }
        KTexelTarget dst{lpTexels.get(), nTexWidth, nTexHeight, format};
        // One texture can hold several pieces, so the whole list is searched for those with its
        // index. Each piece copies the source rectangle x1, y1 to x2, y2 to the place tx, ty.
        for (int32_t i = 0; i < _nSplices; i++) {
            const KGraphicSpliceStruct &s = _splice[i];
            if (s.texture == t)
                kPreparePixels(src, dst, static_cast<int32_t>(s.x1), static_cast<int32_t>(s.y1),
                               static_cast<int32_t>(s.x2), static_cast<int32_t>(s.y2), static_cast<int32_t>(s.tx),
                               static_cast<int32_t>(s.ty));
        }
        bOk = fillTexture(t, nTexWidth, nTexHeight, lpTexels.get(), true);
    }
    _context.unbindTexture();
    return bOk;
}

bool KGraphicShared::uploadSingle(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth,
                                  int32_t nHeight) {
    int32_t nTexWidth = KGraphicHelper::roundUpToPowerOfTwo(nWidth);
    int32_t nTexHeight = KGraphicHelper::roundUpToPowerOfTwo(nHeight);
    // uploadMipmaps halves a single size for both sides, so the texture must be square: 300 x 200
    // gets 512 x 512 instead of 512 x 256.
    if (_bMipMaps)
        nTexWidth = nTexHeight = std::max(nTexWidth, nTexHeight);
    if (!checkTextureSize(nTexWidth, nTexHeight))
        return false;
    const KTexelFormat format = kTexelFormatFor(_bTrueColor, _bAlpha);
    auto lpTexels = texelBuffer(nTexWidth, nTexHeight, format);
    if (!lpTexels) {
        KQRN::logMessage("%s: out of memory for a %d x %d texture", _context.lpDriver->getLogWord(), nTexWidth,
                         nTexHeight);
        return false;
    }
    // Slots are touched after the size check and the allocation have passed, so a failure in
    // either leaves them as they were.
    for (int32_t t = 1; t < kMaxTextures; t++)
        releaseTexture(t);
    _nTextures = 1;
    _nSplices = 0;
    KPixelSource src{lpPixels, lpMask, nWidth, nHeight, _bColorKey, _nColorKey};
    kPreparePixels(src, KTexelTarget{lpTexels.get(), nTexWidth, nTexHeight, format}, 0, 0, nWidth, nHeight, 0, 0);

    bool bReused = false;
    // An atlas gets a new texture on each upload, even when size and format are unchanged.
    bool bOk = fillTexture(0, nTexWidth, nTexHeight, lpTexels.get(), !_bAtlas, &bReused);
    // The levels are computed here when the driver reports that it made none. Both ways need the
    // texture still bound, so unbinding comes last.
    if (bOk && !bReused && _bMipMaps && !_context.lpDriver->generateMipmaps())
        uploadMipmaps(lpPixels, lpMask, nWidth, nHeight, nTexWidth);
    _context.unbindTexture();
    return bOk;
}

// Fills level 1 and up of the texture that is currently bound; level 0 must already be there.
void KGraphicShared::uploadMipmaps(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth,
                                   int32_t nHeight, int32_t nTexSize) {
    // Each level resamples the previous level's source to half its size.
    auto copyOf = [nWidth, nHeight](const uint32_t *lpIn, KImage &image) {
        // Resampling replaces the pixels of the KImage, so it works on a copy and the caller's
        // pixels stay unchanged.
        size_t nCount = static_cast<size_t>(nWidth) * static_cast<size_t>(nHeight);
        uint32_t *lpCopy = new (std::nothrow) uint32_t[nCount];
        if (!lpCopy)
            return false;
        memcpy(lpCopy, lpIn, nCount * 4);
        image.setPixels(static_cast<uint32_t>(nWidth), static_cast<uint32_t>(nHeight), true, lpCopy, false);
        return true;
    };
    KImage level, levelMask;
    if (!copyOf(lpPixels, level) || (lpMask && !copyOf(lpMask, levelMask)))
        return;
    const KTexelFormat format = kTexelFormatFor(_bTrueColor, _bAlpha);
    const KGLFormat gl = glFormatOf(format);
    uint32_t w = static_cast<uint32_t>(nWidth), h = static_cast<uint32_t>(nHeight);
    // GL wants the chain to reach 1 x 1: a texture of size 8 gets levels 1, 2 and 3 with sizes 4,
    // 2 and 1.
    for (int32_t nLevel = 1, nSize = nTexSize / 2; nSize >= 1; nLevel++, nSize /= 2) {
        // The picture shrinks along with the texture, and 1 is the floor so that a narrow one does
        // not vanish: 6 x 5 becomes 3 x 2, then 1 x 1, and stays there.
        w = std::max(w / 2, 1u);
        h = std::max(h / 2, 1u);
        level.resampleImage(w, h);
        if (lpMask)
            levelMask.resampleImage(w, h);
        auto lpTexels = texelBuffer(nSize, nSize, format);
        if (!lpTexels)
            return;
        KPixelSource src{level.getPixels(), lpMask ? levelMask.getPixels() : nullptr,
                         static_cast<int32_t>(level.getImageWidth()), static_cast<int32_t>(level.getImageHeight()),
                         _bColorKey, _nColorKey};
        kPreparePixels(src, KTexelTarget{lpTexels.get(), nSize, nSize, format}, 0, 0, src.nWidth, src.nHeight, 0, 0);
        glTexImage2D(GL_TEXTURE_2D, nLevel, gl.nFormat, nSize, nSize, 0, gl.nFormat, gl.nType, lpTexels.get());
    }
}

// Writes the pixels into the atlas's memory buffer and borrows the atlas's texture; nothing is
// sent to GL here. uploadImage has already made sure that the buffer exists.
bool KGraphicShared::placeInAtlas(const uint32_t *lpPixels, const uint32_t *lpMask, int32_t nWidth,
                                  int32_t nHeight) {
    KGraphicShared *lpAtlas = _lpPlaceInAtlas;
    const int32_t nAtlasWidth = static_cast<int32_t>(lpAtlas->_fWidth);
    const int32_t nAtlasHeight = static_cast<int32_t>(lpAtlas->_fHeight);
    for (int32_t i = 0; i < kMaxTextures; i++)
        releaseTexture(i);
    _nTextures = 0;
    _nSplices = 0;
    // Set after the loop above: set earlier, the picture's own textures would pass for borrowed
    // ones and never be deleted.
    _lpInAtlas = lpAtlas;
    _nTextureId[0] = lpAtlas->_nTextureId[0];
    _nTextureFormat[0] = lpAtlas->_nTextureFormat[0];
    _nTextureType[0] = lpAtlas->_nTextureType[0];
    _fTextureWidth[0] = lpAtlas->_fTextureWidth[0];
    _fTextureHeight[0] = lpAtlas->_fTextureHeight[0];
    markDirty(0);
    _fAtlasOffsetX = static_cast<float>(_nAtlasX);
    _fAtlasOffsetY = static_cast<float>(_nAtlasY);
    // The flags only grow, so one member with alpha is enough to give the whole atlas alpha.
    lpAtlas->_bTrueColor = lpAtlas->_bTrueColor || _bTrueColor;
    lpAtlas->_bAlpha = lpAtlas->_bAlpha || _bAlpha;

    for (int32_t y = 0; y < nHeight; y++) {
        // Pixels beyond the atlas's edges are skipped. At _nAtlasX = -2, a picture 10 wide writes
        // its columns 2 to 9 into atlas columns 0 to 7.
        const int32_t ay = y + _nAtlasY;
        if (ay < 0 || ay >= nAtlasHeight)
            continue;
        for (int32_t x = 0; x < nWidth; x++) {
            const int32_t ax = x + _nAtlasX;
            if (ax < 0 || ax >= nAtlasWidth)
                continue;
            const size_t nIn = static_cast<size_t>(y) * nWidth + x;
            uint32_t nWord = lpPixels[nIn];
            // Alpha comes from bits 8 to 15 of the mask word: 0x00008000 gives alpha 0x80. Without
            // a mask the pixel keeps its own top byte.
            if (lpMask)
                nWord = (nWord & 0x00ffffffu) | (((lpMask[nIn] >> 8) & 0xffu) << 24);
            lpAtlas->_lpAtlasBuffer[static_cast<size_t>(ay) * nAtlasWidth + ax] = nWord;
        }
    }
    return true;
}

// The header is checked before any slot is released, so data that is refused leaves the present
// textures alone.
bool KGraphicShared::uploadPvrImage() {
    KPvrHeader header;
    if (!kReadPvrHeader(_lpPvrData, _nPvrDataSize, header) ||
        !kCheckPvrFile(header, _nPvrDataSize, _context.lpDriver->getLogWord()))
        return false;
    for (int32_t t = 0; t < kMaxTextures; t++)
        releaseTexture(t);
    _nTextures = 1;
    _nSplices = 0;
    GLuint nName = 0;
    glActiveTexture(GL_TEXTURE0);
    glGenTextures(1, &nName);
    _nTextureId[0] = static_cast<int32_t>(nName);
    // This format never equals one from glFormatOf, so a later pixel upload makes a new texture
    // instead of writing into compressed storage.
    _nTextureFormat[0] = static_cast<int32_t>(header.nBitsPerPixel == 2 ? kPvrtc2bpp : kPvrtc4bpp);
    _nTextureType[0] = 0;
    _fTextureWidth[0] = _fTextureHeight[0] = static_cast<float>(header.nWidth);
    markDirty(0);
    clearGLErrors();
    glBindTexture(GL_TEXTURE_2D, nName);
    _context.lpDriver->prepareCompressedTexture();
    // There is one level only, and GL's default minification filter would need the full mipmap
    // chain.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glCompressedTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLenum>(_nTextureFormat[0]),
                           static_cast<GLsizei>(header.nWidth), static_cast<GLsizei>(header.nWidth), 0,
                           static_cast<GLsizei>(kPvrDataSize(header)), _lpPvrData + header.nHeaderSize);
    GLenum nError = glGetError();
    if (nError != GL_NO_ERROR)
        KQRN::logMessage("%s: error %d uploading PVRTC texture", _context.lpDriver->getLogWord(),
                         static_cast<int>(nError));
    _context.unbindTexture();
    return true;
}

// Empties slot 0 of each picture that borrows this atlas's texture, without deleting anything, as
// the name is not theirs. The list lock is held for the whole walk.
void KGraphicShared::dropAtlasMembers() {
    KSysLockGuard guard(_context.listLock);
    for (KGraphicShared *lp = _context.lGraphics._lpHead; lp; lp = static_cast<KGraphicShared *>(lp->_lpNext)) {
        if (lp == this || lp->_lpInAtlas != this)
            continue;
        // The atlas's texture is going away: its members must not draw from a dead name.
        lp->_nTextureId[0] = -1;
        lp->_nTextureFormat[0] = -1;
        lp->_nTextureType[0] = -1;
    }
}

void KGraphicShared::freePicture() {
    // Noted before the loop, which resets the id. A picture that borrows its texture skips the
    // search for members.
    const bool bHadTexture = _nTextureId[0] >= 0 && !_lpInAtlas;
    for (int32_t i = 0; i < kMaxTextures; i++)
        releaseTexture(i);
    _nTextures = 0;
    _nSplices = 0;
    if (_nFramebuffer >= 0) {
        _context.lpDriver->deleteFramebuffer(static_cast<uint32_t>(_nFramebuffer));
        _nFramebuffer = -1;
    }
    if (bHadTexture)
        dropAtlasMembers();
    // Deleting null is allowed and the pointers are reset, so freePicture can be called
    // repeatedly.
    delete[] _lpAtlasBuffer;
    _lpAtlasBuffer = nullptr;
    _bAtlas = false;
    delete[] _lpPvrData;
    _lpPvrData = nullptr;
    _nPvrDataSize = 0;
    _colorImage.freeImage();
    _alphaImage.freeImage();
}
