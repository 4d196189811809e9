// A picture's life and settings: construction into the back end's list, destruction, colour
// key, filtering, wrapping, mipmaps, blend factors and the blit colour.

#include "KGraphicShared.h"

#include <GLES2/gl2.h>

#include <algorithm>

namespace {

// eTesselAlphaOp values 0 to 10 in order.
constexpr int32_t kAlphaOpFactors[11] = {GL_ZERO,
                                         GL_ONE,
                                         GL_DST_COLOR,
                                         GL_ONE_MINUS_DST_COLOR,
                                         GL_SRC_ALPHA,
                                         GL_ONE_MINUS_SRC_ALPHA,
                                         GL_DST_ALPHA,
                                         GL_ONE_MINUS_DST_ALPHA,
                                         GL_SRC_ALPHA_SATURATE,
                                         GL_SRC_COLOR,
                                         GL_ONE_MINUS_SRC_COLOR};

// Any op outside 0 to 10 takes nFallback instead of reading past the table.
int32_t factorOf(eTesselAlphaOp op, int32_t nFallback) {
    return (op >= 0 && op <= 10) ? kAlphaOpFactors[op] : nFallback;
}

// Searches the table in reverse, so an in-range op given to setAlphaOp reads back unchanged. A
// factor not in the table reads as K_ALPHAOP_SRC_ALPHA.
eTesselAlphaOp opOf(int32_t nFactor) {
    for (int32_t i = 0; i <= 10; i++)
        if (kAlphaOpFactors[i] == nFactor)
            return static_cast<eTesselAlphaOp>(i);
    return K_ALPHAOP_SRC_ALPHA;
}

bool isMipmapFilter(int32_t nFilter) {
    return nFilter == GL_LINEAR_MIPMAP_LINEAR || nFilter == GL_LINEAR_MIPMAP_NEAREST ||
           nFilter == GL_NEAREST_MIPMAP_LINEAR || nFilter == GL_NEAREST_MIPMAP_NEAREST;
}

} // namespace

// The picture joins the list last, once its slots are filled in, because from then on others
// walking the list can reach it.
KGraphicShared::KGraphicShared(KGraphicContext &context)
    : _context(context), _nTextureFilter(GL_NEAREST), _nSrcBlend(GL_SRC_ALPHA), _nDstBlend(GL_ONE_MINUS_SRC_ALPHA),
      _nTextureWrap(GL_CLAMP_TO_EDGE) {
    for (int32_t i = 0; i < kMaxTextures; i++) {
        // -1 marks an empty slot; 0 would be ambiguous, since GL uses it for its default texture.
        _nTextureId[i] = -1;
        _nTextureFormat[i] = -1;
        _nTextureType[i] = -1;
        // Sizes of 1 keep the texel dividers non-zero before a texture exists.
        _fTextureWidth[i] = 1;
        _fTextureHeight[i] = 1;
        _bFilterDirty[i] = true;
        _bWrapDirty[i] = true;
    }
    KSysLockGuard guard(_context.listLock);
    _context.lGraphics.addToTail(this);
}

KGraphicShared::~KGraphicShared() {
    freePicture();
    _fWidth = 0;
    _fHeight = 0;
    _lpPixelArray = nullptr;
    {
        // Clearing the links and leaving the list happen under one lock, so a holder of the lock
        // never finds a picture still pointing at this one after it has left.
        KSysLockGuard guard(_context.listLock);
        // A picture that is an atlas, or is placed in one, must not be left pointed at.
        for (KGraphicShared *lp = _context.lGraphics._lpHead; lp; lp = static_cast<KGraphicShared *>(lp->_lpNext)) {
            if (lp->_lpPlaceInAtlas == this)
                lp->_lpPlaceInAtlas = nullptr;
            if (lp->_lpInAtlas == this)
                lp->_lpInAtlas = nullptr;
        }
        _context.lGraphics.remove(this);
    }
    for (auto &lpTarget : _context.lpCurRenderTarget)
        if (lpTarget == this)
            lpTarget = nullptr;
}

// Packs k1, k2, k3 from high to low byte: 0x12, 0x34, 0x56 become 0x123456. Switching the key off
// stores 0, which is also a possible key, so _bColorKey decides.
void KGraphicShared::setColorKey(bool bOn, unsigned char k1, unsigned char k2, unsigned char k3) {
    _bColorKey = bOn;
    _nColorKey = bOn ? (static_cast<uint32_t>(k1) << 16) | (static_cast<uint32_t>(k2) << 8) | k3 : 0;
}

void KGraphicShared::setInAtlas(KGraphic *lpAtlas, int32_t x, int32_t y) {
    _lpPlaceInAtlas = static_cast<KGraphicShared *>(lpAtlas);
    _nAtlasX = x;
    _nAtlasY = y;
}

// Only slots in use are marked; the constructor has already marked the others.
void KGraphicShared::markFilterDirty() {
    for (int32_t i = 0; i < _nTextures; i++)
        _bFilterDirty[i] = true;
}

void KGraphicShared::markWrapDirty() {
    for (int32_t i = 0; i < _nTextures; i++)
        _bWrapDirty[i] = true;
}

// Swaps the filter for its mipmapped partner and back: GL_NEAREST becomes
// GL_LINEAR_MIPMAP_NEAREST, and switching off restores GL_NEAREST. Repeating the current state
// returns early, so a filter set meanwhile by setTextureQuality is kept.
void KGraphicShared::generateMipMaps(bool bOn) {
    if (bOn == _bMipMaps)
        return;
    _bMipMaps = bOn;
    if (bOn && _nTextureFilter == GL_LINEAR)
        _nTextureFilter = GL_LINEAR_MIPMAP_LINEAR;
    else if (bOn && _nTextureFilter == GL_NEAREST)
        _nTextureFilter = GL_LINEAR_MIPMAP_NEAREST;
    else if (!bOn && _nTextureFilter == GL_LINEAR_MIPMAP_LINEAR)
        _nTextureFilter = GL_LINEAR;
    else if (!bOn && _nTextureFilter == GL_LINEAR_MIPMAP_NEAREST)
        _nTextureFilter = GL_NEAREST;
    markFilterDirty();
}

bool KGraphicShared::getTextureQuality() {
    return _nTextureFilter != GL_NEAREST;
}

void KGraphicShared::setTextureQuality(bool bLinear) {
    _nTextureFilter = bLinear ? GL_LINEAR : GL_NEAREST;
    markFilterDirty();
}

bool KGraphicShared::getTextureWrappingMode() {
    return _nTextureWrap == GL_REPEAT;
}

// Modes other than 0 and 1 keep the current wrap; marking it dirty then merely sends the same
// value again.
void KGraphicShared::allowTextureWrap(int32_t nMode) {
    if (nMode == 0)
        _nTextureWrap = GL_CLAMP_TO_EDGE;
    else if (nMode == 1)
        _nTextureWrap = GL_REPEAT;
    markWrapDirty();
}

// Modes 0 and 4 add the source scaled by its alpha, 1 is ordinary blending, and 2 expects colours
// already multiplied by alpha. Mode 3 adds no colour and only darkens: source alpha 0.25 leaves
// 75% of the destination. Mode 5 multiplies the destination by the source colour. Other values
// leave both factors alone.
void KGraphicShared::setAlphaMode(int32_t nMode) {
    switch (nMode) {
    case 0:
    case 4:
        _nSrcBlend = GL_SRC_ALPHA;
        _nDstBlend = GL_ONE;
        break;
    case 1:
        _nSrcBlend = GL_SRC_ALPHA;
        _nDstBlend = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 2:
        _nSrcBlend = GL_ONE;
        _nDstBlend = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 3:
        _nSrcBlend = GL_ZERO;
        _nDstBlend = GL_ONE_MINUS_SRC_ALPHA;
        break;
    case 5:
        _nSrcBlend = GL_ZERO;
        _nDstBlend = GL_SRC_COLOR;
        break;
    default:
        break;
    }
}

eTesselAlphaOp KGraphicShared::getSrcAlphaOp() {
    return opOf(_nSrcBlend);
}

eTesselAlphaOp KGraphicShared::getDstAlphaOp() {
    return opOf(_nDstBlend);
}

void KGraphicShared::setAlphaOp(eTesselAlphaOp src, eTesselAlphaOp dst) {
    _nSrcBlend = factorOf(src, GL_SRC_ALPHA);
    _nDstBlend = factorOf(dst, GL_ONE);
}

void KGraphicShared::getBlitColor(float *lpRgba) {
    if (!lpRgba)
        return;
    std::copy(_fBlitColor, _fBlitColor + 4, lpRgba);
}

// The flag ends up true only if a clamped component is below 1. For example (2, 1, 1, 0.5) is
// stored as (1, 1, 1, 0.5) and sets it, while (2, 1, 1, 1) counts as plain white.
void KGraphicShared::setBlitColor(float r, float g, float b, float a) {
    const float fIn[4] = {r, g, b, a};
    _bBlitColorSet = false;
    for (int32_t i = 0; i < 4; i++) {
        _fBlitColor[i] = std::clamp(fIn[i], 0.0f, 1.0f);
        if (_fBlitColor[i] < 1.0f)
            _bBlitColorSet = true;
    }
}

// GL applies these calls to whichever texture is bound, so slot nSlot must be bound first.
void KGraphicShared::applyDirtyParameters(int32_t nSlot) {
    if (_bFilterDirty[nSlot]) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, _nTextureFilter);
        // GL accepts only GL_NEAREST or GL_LINEAR for magnification, so mipmapped filters fall
        // back to GL_LINEAR here.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, isMipmapFilter(_nTextureFilter) ? GL_LINEAR
                                                                                              : _nTextureFilter);
        _bFilterDirty[nSlot] = false;
    }
    if (_bWrapDirty[nSlot]) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, _nTextureWrap);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, _nTextureWrap);
        _bWrapDirty[nSlot] = false;
    }
}
