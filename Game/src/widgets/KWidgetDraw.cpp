// Drawing the widget tree one layer at a time, each widget clipped to its parent and faded by
// its ancestors, and stepping the animations of the layer drawn.

#include "KWidget.h"

#include <algorithm>

namespace {

uint64_t layerBit(int32_t nLayer) { return nLayer >= 0 && nLayer < 64 ? uint64_t(1) << nLayer : 0; }

} // namespace

void KWidget::blitAllWidgets(int32_t nLayer) {
    KWidget *lpRoot = _lpWidRoot;
    if (!lpRoot)
        return;
    stepUndrawnLayers(nLayer);
    lpRoot->blitSubTree(nLayer, 0, 0, lpRoot->_fWidth, lpRoot->_fHeight, 0, 0, 1.0f);
    if (_lpWidRoot == lpRoot)
        lpRoot->animateSubTree(nLayer);
}

void KWidget::blitSubTree(int32_t nLayer, float fClipX, float fClipY, float fClipW, float fClipH, float fParentX,
                          float fParentY, float fParentBlend) {
    if (fParentBlend == 0 || (this != _lpWidRoot && _nLayer != nLayer) || !_bVisible || _fWidth == 0 ||
        _fHeight == 0)
        return;
    float x = fParentX + _fX;
    float y = fParentY + _fY;
    if (x + _fWidth <= fClipX || x >= fClipX + fClipW || y + _fHeight <= fClipY || y >= fClipY + fClipH)
        return;

    float fCutX = std::max(fClipX - x, 0.0f);
    float fCutY = std::max(fClipY - y, 0.0f);
    float fVisX = std::max(x + fCutX, fClipX);
    float fVisY = std::max(y + fCutY, fClipY);
    float fVisW = std::min(_fWidth - fCutX, fClipW - (fVisX - fClipX));
    float fVisH = std::min(_fHeight - fCutY, fClipH - (fVisY - fClipY));
    float fBlend = std::clamp(fParentBlend * _fBlendingFactor, 0.0f, 1.0f);

    blit(fVisX, fVisY, fCutX, fCutY, fVisW, fVisH, fBlend);
    for (KWidget *lpChild = _children._lpHead; lpChild; lpChild = static_cast<KWidget *>(lpChild->_lpNext))
        lpChild->blitSubTree(nLayer, fVisX, fVisY, fVisW, fVisH, x, y, fBlend);
    postBlit(fVisX, fVisY, fCutX, fCutY, fVisW, fVisH, fBlend);
}

void KWidget::animateSubTree(int32_t nLayer) {
    if (this == _lpWidRoot || _nLayer == nLayer) {
        execMovementAnim();
        execBlendAnim();
    }
    move(_fElapsedMillis);
    for (KWidget *lpChild = _children._lpHead; lpChild;) {
        KWidget *lpNext = static_cast<KWidget *>(lpChild->_lpNext);
        lpChild->animateSubTree(nLayer);
        lpChild = lpNext;
    }
}

// An animation steps only when its own layer is drawn. One in a layer that no screen draws
// would keep the tree's animation count up (screens wait for it) and its widget from every press
// for good, so once a frame (when a layer is drawn a second time) the layers the last frame did
// not draw get their step.
void KWidget::stepUndrawnLayers(int32_t nLayer) {
    uint64_t nBit = layerBit(nLayer);
    if (_nDrawnLayers & nBit) {
        uint64_t nDrawn = _nDrawnLayers;
        _nDrawnLayers = 0;
        if (_nAnimCount > 0 && _lpWidRoot)
            _lpWidRoot->animateUndrawn(nDrawn);
    }
    _nDrawnLayers |= nBit;
}

void KWidget::animateUndrawn(uint64_t nDrawnLayers) {
    uint64_t nBit = layerBit(_nLayer);
    if (this != _lpWidRoot && nBit && !(nBit & nDrawnLayers) && (_bMoveAnim || _bBlendAnim)) {
        execMovementAnim();
        execBlendAnim();
    }
    for (KWidget *lpChild = _children._lpHead; lpChild;) {
        KWidget *lpNext = static_cast<KWidget *>(lpChild->_lpNext);
        lpChild->animateUndrawn(nDrawnLayers);
        lpChild = lpNext;
    }
}
