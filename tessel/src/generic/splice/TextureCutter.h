#pragma once
// The packer behind KGraphicHelper::splice: cuts a picture into pieces that fit 512 x 512
// textures, with guard strips on inner edges, in at most 16 records and 8 textures.
// Each cut runs on its own TextureCutter, so cuts on different threads never meet.

#include "KGraphicHelper.h"

#include <cstdint>

class TextureCutter {
public:
    struct spliceTreeNode_t {
        bool bSplit;
        int32_t nChild1;
        int32_t nChild2;
        int32_t nX1;
        int32_t nY1;
        int32_t nX2; // exclusive
        int32_t nY2; // exclusive
        int32_t nTexture;
        bool bUsed;
        bool bStripTop;
        bool bStripBottom;
        bool bStripLeft;
        bool bStripRight;
    };

    static constexpr int32_t kSrcNodes = 32;
    static constexpr int32_t kDestNodes = 40;

    /** Cuts a width x height picture; false when it gives up (see getError). */
    bool createSplices(int32_t nWidth, int32_t nHeight);

    int32_t getSpliceCount() const { return _nFinishedSpliceCount; }
    const KGraphicSpliceStruct *getSplices() const { return _finishedSplices; }
    /** Text of the last failure, or an empty string. */
    const char *getError() const { return _szError; }

private:
    void initTextureCutter();
    void makeSourceRoot();
    bool initFreeTexture();
    bool restartCutter();
    int32_t getLargestDestNode() const;
    int32_t firstFreeSrcNode() const;
    void padSrcDimensions(const spliceTreeNode_t &S, const spliceTreeNode_t &D, int32_t &nWidth,
                          int32_t &nHeight) const;
    static int compareNodes(const spliceTreeNode_t &D, int32_t nWidth, int32_t nHeight);
    /**
     * Gives nNode two children cut at a columns or b rows, the second starting nSecondOffset
     * past the cut; returns the first child's index, or -1 on failure.
     */
    int32_t splitNode(spliceTreeNode_t *lpNodes, int32_t &nFreeNode, int32_t nNodeCount, int32_t nNode, int32_t a,
                      int32_t b, int32_t nSecondOffset, bool &bAcrossX);
    bool splitSrcNode(int32_t nNode, int32_t a, int32_t b);
    bool splitDestNode(int32_t nNode, int32_t a, int32_t b);
    bool placeNode(int32_t nSrc, int32_t nDest);
    bool addSplice(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nTexture, int32_t tx, int32_t ty);
    bool failure(const char *lpszError);

    spliceTreeNode_t _srcTreeNodes[kSrcNodes];
    int32_t _nFreeSrcNode = 0;
    spliceTreeNode_t _destTreeNodes[kDestNodes];
    int32_t _nFreeDestNode = 0;
    struct destTexture_t {
        bool bInUse;
        int32_t nRootNode;
    } _destTextures[KGraphicHelper::kMaxTextures];
    int32_t _nDestTextureCount = 0;
    KGraphicSpliceStruct _finishedSplices[KGraphicHelper::kMaxSplices + 1];
    int32_t _nFinishedSpliceCount = 0;
    int32_t _nTargetWidth = 0;
    int32_t _nTargetHeight = 0;
    const char *_szError = "";
};
