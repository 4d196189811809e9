#pragma once
// The state each picture back end keeps for all its pictures and batches: the list of live
// pictures (guarded: a loader thread creates pictures while the main thread draws), the
// window, the GL state cache, the shared four-vertex arrays, the render-target stack and a
// count of draw calls. One context per back end; GL state is touched on the main thread only.

#include "KList.h"
#include "KSysLock.h"

#include <cstdint>

class KGraphicDriver;
class KGraphicShared;
class KBatchShared;
class KWindowCommon;

/** Sends filter and wrap modes to the bound texture (a mipmap filter magnifies linearly). */
void kSendTextureParameters(int32_t nFilter, int32_t nWrap);

/** lpCurBoundBatch after a 3D draw: no batch's sprite arrays are bound. */
inline const void *const k3dArraysBound = &k3dArraysBound;

struct KGraphicContext {
    static constexpr int32_t kTargetStackDepth = 4;

    explicit KGraphicContext(KGraphicDriver *lpDriverIn) : lpDriver(lpDriverIn) {}

    KGraphicDriver *lpDriver;

    /** Guards lGraphics and lBatches. */
    KSysLock listLock;
    KList<KGraphicShared> lGraphics;
    KList<KBatchShared> lBatches;

    KWindowCommon *lpWindow = nullptr;
    /** Game y turns into GL y as fCurWindowHeight - y; 0 inside a render target. */
    float fCurWindowHeight = 0;
    /** Largest texture side of the context; 0 before setup. */
    int32_t nMaxTextureSize = 0;

    // GL state cache.
    int32_t nCurBoundTexId = -1;
    float fCurBoundTexWidth = 1, fCurBoundTexHeight = 1;
    int32_t nCurSrcAlphaMode = -1, nCurDstAlphaMode = -1;
    bool bCurColorSet = false;
    /** The batch whose arrays are bound; null when the shared arrays are. */
    const void *lpCurBoundBatch = nullptr;

    float fVertexArray[8] = {};
    float fUvArray[8] = {};
    float fColorArray[16] = {};

    KGraphicShared *lpCurRenderTarget[kTargetStackDepth] = {};

    /** Draw calls that reached GL since the counter was last cleared, and their triangles. */
    int32_t nDrawCalls = 0;
    int64_t nTriangles = 0;

    /** The application is in the background: draw calls are skipped. */
    bool isInBackground() const;
    /** glDrawArrays / glDrawElements (16-bit indices from the bound element buffer), counted;
     *  nothing while in the background. */
    void drawArrays(uint32_t nMode, int32_t nFirst, int32_t nCount);
    void drawElements(uint32_t nMode, int32_t nCount);

    /** Empties the state cache (no texture, blend unknown, colour flag cleared). */
    void resetCache();
    /** Forgets the bound texture (texturing off) without touching the rest of the cache. */
    void unbindTexture();
    /** Points the arrays at the shared four vertices when a batch had them. */
    void bindSharedArrays();
    /** Sends the blend pair when it differs from the cached one. */
    void setBlendFunc(int32_t nSrc, int32_t nDst);
    /** Untextured drawing with blending by the given pair and a constant colour. */
    void setSolidColor(int32_t nSrc, int32_t nDst, float r, float g, float b, float a);
    /** Texturing off and the cache told so (2.0: the solid program). */
    void setTexturingOff();
    /** The base GL state of the 2D drawing: cache empty, shared arrays bound, colour white. */
    void applyBaseState(bool bSetup);
    /** The window's colour buffer in device pixels (its backing, turned with autorotation). */
    void getColorBufferSize(int32_t &nWidth, int32_t &nHeight) const;
    /** Where that colour buffer starts in the drawable: the view's backing offset. */
    void getColorBufferOrigin(int32_t &nX, int32_t &nY) const;
    /** The window's back-buffer viewport. */
    void restoreWindowViewport();
};
