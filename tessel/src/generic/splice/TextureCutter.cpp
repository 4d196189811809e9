// The texture packer: a binary tree of source rectangles (pieces of the picture) is matched
// against a binary tree of destination rectangles (free room in the textures). Whichever of
// the two is larger is split until a piece and its guard strips fill a room exactly. When the
// trees run out of nodes or the table of records fills up, the cut restarts with one texture
// more, up to the eight a picture may have.

#include "TextureCutter.h"

#include <cstring>

namespace {

constexpr int32_t kSide = KGraphicHelper::kPackTextureSize;

int32_t widthOf(const TextureCutter::spliceTreeNode_t &n) { return n.nX2 - n.nX1; }
int32_t heightOf(const TextureCutter::spliceTreeNode_t &n) { return n.nY2 - n.nY1; }
// A split node is represented by its children, so only nodes neither split nor used count as
// picture left to place or room left to fill.
bool isFreeLeaf(const TextureCutter::spliceTreeNode_t &n) { return !n.bSplit && !n.bUsed; }

} // namespace

// Leaves the target size and the error text alone, which lets restartCutter rebuild the source
// root for the same picture.
void TextureCutter::initTextureCutter() {
    std::memset(_srcTreeNodes, 0, sizeof(_srcTreeNodes));
    std::memset(_destTreeNodes, 0, sizeof(_destTreeNodes));
    std::memset(_destTextures, 0, sizeof(_destTextures));
    std::memset(_finishedSplices, 0, sizeof(_finishedSplices));
    _nFreeSrcNode = 0;
    _nFreeDestNode = 0;
    _nDestTextureCount = 0;
    _nFinishedSpliceCount = 0;
}

// Must follow initTextureCutter: the root's origin and its split and used flags are taken to be
// zero already.
void TextureCutter::makeSourceRoot() {
    spliceTreeNode_t &root = _srcTreeNodes[0];
    root.nX2 = _nTargetWidth;
    root.nY2 = _nTargetHeight;
    root.bStripTop = root.bStripBottom = root.bStripLeft = root.bStripRight = true;
    _nFreeSrcNode = 1;
}

bool TextureCutter::failure(const char *lpszError) {
    _szError = lpszError;
    return false;
}

// Adds an empty 512 x 512 texture as a new root in the destination tree. Both limits are checked
// before anything changes, so a failure alters only the error text.
bool TextureCutter::initFreeTexture() {
    if (_nDestTextureCount >= KGraphicHelper::kMaxTextures)
        return failure("Out of Textures");
    if (_nFreeDestNode >= kDestNodes)
        return failure("Out of Nodes");

    int32_t nNode = _nFreeDestNode++;
    spliceTreeNode_t &root = _destTreeNodes[nNode];
    std::memset(&root, 0, sizeof(root));
    root.nX2 = kSide;
    root.nY2 = kSide;
    root.nTexture = _nDestTextureCount;
    _destTextures[_nDestTextureCount].bInUse = true;
    _destTextures[_nDestTextureCount].nRootNode = nNode;
    _nDestTextureCount++;
    return true;
}

bool TextureCutter::restartCutter() {
    if (_nDestTextureCount > KGraphicHelper::kMaxTextures - 1)
        return failure("Out of Textures");
    // Read before initTextureCutter sets the count back to zero. Each restart begins with one
    // texture more than the last attempt had, so the number of restarts is bounded.
    int32_t nTextures = _nDestTextureCount + 1;
    initTextureCutter();
    makeSourceRoot();
    for (int32_t i = 0; i < nTextures; i++)
        initFreeTexture();
    return true;
}

// Children are appended behind their parents, so the lowest index is the oldest piece still
// waiting. -1 means that the whole picture is placed.
int32_t TextureCutter::firstFreeSrcNode() const {
    for (int32_t i = 0; i < _nFreeSrcNode; i++)
        if (isFreeLeaf(_srcTreeNodes[i]))
            return i;
    return -1;
}

int32_t TextureCutter::getLargestDestNode() const {
    int32_t nBest = -1;
    for (int32_t i = 0; i < _nFreeDestNode; i++) {
        const spliceTreeNode_t &n = _destTreeNodes[i];
        if (!isFreeLeaf(n))
            continue;
        // A room replaces the best one only when it is at least as large on both sides, so area
        // does not decide: 300 x 400 does not replace 512 x 100. Among equal rooms the later one
        // wins.
        if (nBest < 0 || (widthOf(n) >= widthOf(_destTreeNodes[nBest]) &&
                          heightOf(n) >= heightOf(_destTreeNodes[nBest])))
            nBest = i;
    }
    return nBest;
}

// Gives the room that piece S needs in D with its guard strips. Strips at the texture's top or
// left border are left out, and so are bottom and right ones once the size reaches 512: at (0, 0),
// a 300 x 200 piece with all four strips needs 301 x 201.
void TextureCutter::padSrcDimensions(const spliceTreeNode_t &S, const spliceTreeNode_t &D, int32_t &nWidth,
                                     int32_t &nHeight) const {
    nWidth = widthOf(S);
    nHeight = heightOf(S);
    if (S.bStripTop && D.nY1 > 0)
        nHeight++;
    if (S.bStripBottom && nHeight < kSide)
        nHeight++;
    if (S.bStripLeft && D.nX1 > 0)
        nWidth++;
    if (S.bStripRight && nWidth < kSide)
        nWidth++;
}

int TextureCutter::compareNodes(const spliceTreeNode_t &D, int32_t nWidth, int32_t nHeight) {
    if (widthOf(D) == nWidth && heightOf(D) == nHeight)
        return 0;
    // Tested before the larger case, because a room too small on just one side still calls for
    // cutting the piece: 512 x 100 cannot take 300 x 200.
    if (widthOf(D) < nWidth || heightOf(D) < nHeight)
        return 1;
    return -1;
}

// Cuts a node along one axis only, so reaching a size of a x b can take two calls. A 512 x 512
// room cut for 301 x 201 first becomes 512 x 201, as 311 spare rows outnumber 211 spare columns,
// and the next call makes it 301 x 201. nSecondOffset shifts the second child's start: -1 shares
// an edge, 1 leaves a gap.
int32_t TextureCutter::splitNode(spliceTreeNode_t *lpNodes, int32_t &nFreeNode, int32_t nNodeCount, int32_t nNode,
                                 int32_t a, int32_t b, int32_t nSecondOffset, bool &bAcrossX) {
    if (nNode < 0 || nNode >= nFreeNode || lpNodes[nNode].bSplit) {
        failure("NULL Node Pointer");
        return -1;
    }
    if (nFreeNode > nNodeCount - 2) {
        failure("Out of Nodes");
        return -1;
    }
    int32_t nFirst = nFreeNode;
    nFreeNode += 2;
    spliceTreeNode_t &N = lpNodes[nNode];
    spliceTreeNode_t &c1 = lpNodes[nFirst];
    spliceTreeNode_t &c2 = lpNodes[nFirst + 1];
    // The children start as copies, so they inherit the texture, the strip flags and the extent
    // along the axis that is not cut.
    c1 = N;
    c2 = N;
    c1.bSplit = c2.bSplit = false;
    c1.bUsed = c2.bUsed = false;

    // Cut across the side that leaves more over.
    bAcrossX = widthOf(N) - a > heightOf(N) - b;
    if (bAcrossX) {
        c1.nX2 = N.nX1 + a;
        c2.nX1 = N.nX1 + a + nSecondOffset;
    } else {
        c1.nY2 = N.nY1 + b;
        c2.nY1 = N.nY1 + b + nSecondOffset;
    }

    N.bSplit = true;
    N.nChild1 = nFirst;
    N.nChild2 = nFirst + 1;
    return nFirst;
}

bool TextureCutter::splitSrcNode(int32_t nNode, int32_t a, int32_t b) {
    bool bAcrossX;
    int32_t nFirst = splitNode(_srcTreeNodes, _nFreeSrcNode, kSrcNodes, nNode, a, b, -1, bAcrossX);
    if (nFirst < 0)
        return false;
    spliceTreeNode_t &c1 = _srcTreeNodes[nFirst];
    spliceTreeNode_t &c2 = _srcTreeNodes[nFirst + 1];

    // The second child shares the first one's last column (or row), unless it would then be
    // larger than a texture; the shared edge needs a guard strip on the first child only.
    if (bAcrossX) {
        c1.bStripRight = true;
        c2.bStripLeft = false;
        // With a cut at 512, an 800 wide piece leaves 511 to 800, sharing column 511. A 1280 wide
        // one would leave 769 columns, more than a texture holds, so its second child starts at
        // 512 instead.
        if (c2.nX2 - c2.nX1 > kSide)
            c2.nX1++;
    } else {
        c1.bStripBottom = true;
        c2.bStripTop = false;
        if (c2.nY2 - c2.nY1 > kSide)
            c2.nY1++;
    }
    return true;
}

bool TextureCutter::splitDestNode(int32_t nNode, int32_t a, int32_t b) {
    // One texel column (or row) stays empty between the two children.
    bool bAcrossX;
    return splitNode(_destTreeNodes, _nFreeDestNode, kDestNodes, nNode, a, b, 1, bAcrossX) >= 0;
}

bool TextureCutter::addSplice(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t nTexture, int32_t tx,
                              int32_t ty) {
    if (_nFinishedSpliceCount >= KGraphicHelper::kMaxSplices)
        return failure("Out of Splices.");
    KGraphicSpliceStruct &s = _finishedSplices[_nFinishedSpliceCount++];
    s.x1 = (float)x1;
    s.y1 = (float)y1;
    s.x2 = (float)x2;
    s.y2 = (float)y2;
    s.texture = nTexture;
    s.tx = (float)tx;
    s.ty = (float)ty;
    return true;
}

// Expects a room that compareNodes found to be an exact fit. It writes the piece and then up to
// four strips, each repeating one edge row or column of the piece in the texels beside it, so one
// piece can take five records.
bool TextureCutter::placeNode(int32_t nSrc, int32_t nDest) {
    const spliceTreeNode_t &S = _srcTreeNodes[nSrc];
    const spliceTreeNode_t &D = _destTreeNodes[nDest];
    int32_t nPadLeft = (S.bStripLeft && D.nX1 > 0) ? 1 : 0;
    int32_t nPadTop = (S.bStripTop && D.nY1 > 0) ? 1 : 0;
    int32_t px = D.nX1 + nPadLeft, py = D.nY1 + nPadTop;

    // The piece comes before its strips, so getNonOverlappingSplices, which tests the records in
    // order, meets the piece first and makes no tile from a strip.
    if (!addSplice(S.nX1, S.nY1, S.nX2, S.nY2, D.nTexture, px, py))
        return false;
    if (nPadLeft && !addSplice(S.nX1, S.nY1, S.nX1 + 1, S.nY2, D.nTexture, D.nX1, py))
        return false;
    if (nPadTop && !addSplice(S.nX1, S.nY1, S.nX2, S.nY1 + 1, D.nTexture, px, D.nY1))
        return false;
    if (S.bStripBottom && D.nY2 < kSide && !addSplice(S.nX1, S.nY2 - 1, S.nX2, S.nY2, D.nTexture, px, D.nY2 - 1))
        return false;
    if (S.bStripRight && D.nX2 < kSide && !addSplice(S.nX2 - 1, S.nY1, S.nX2, S.nY2, D.nTexture, D.nX2 - 1, py))
        return false;

    // Marked only once all records are stored. A failure halfway leaves records behind, but
    // createSplices then either restarts with an empty table or gives up.
    _srcTreeNodes[nSrc].bUsed = true;
    _destTreeNodes[nDest].bUsed = true;
    return true;
}

bool TextureCutter::createSplices(int32_t nWidth, int32_t nHeight) {
    initTextureCutter();
    _szError = "";
    _nTargetWidth = nWidth;
    _nTargetHeight = nHeight;
    makeSourceRoot();

    for (;;) {
        int32_t nSrc = firstFreeSrcNode();
        if (nSrc < 0)
            return true;

        // More picture left than free texture room: open another texture (a failure here
        // only means the cut goes on with what it has).
        double fSrcArea = 0, fDestArea = 0;
        // Summed as doubles because a picture side may be up to 2^24, and the product of two such
        // sides overflows 32 bits.
        for (int32_t i = 0; i < _nFreeSrcNode; i++)
            if (isFreeLeaf(_srcTreeNodes[i]))
                fSrcArea += double(widthOf(_srcTreeNodes[i])) * heightOf(_srcTreeNodes[i]);
        for (int32_t i = 0; i < _nFreeDestNode; i++)
            if (isFreeLeaf(_destTreeNodes[i]))
                fDestArea += double(widthOf(_destTreeNodes[i])) * heightOf(_destTreeNodes[i]);
        // In the first round there is no texture yet; the zero check avoids the division, and the
        // branch below opens the first one. At most one texture is added here per round.
        if (fDestArea != 0 && fSrcArea / fDestArea > 1.0)
            initFreeTexture();

        int32_t nDest = getLargestDestNode();
        if (nDest < 0) {
            if (!initFreeTexture())
                return false;
            nDest = getLargestDestNode();
            if (nDest < 0)
                return failure("No free texture room");
        }

        bool bFitted = true;
        // Each turn places the piece, fails, or uses up two nodes of a fixed pool, so the loop
        // must end. On the first attempt at 600 x 400, the picture is cut to columns 0 to 512, the
        // room to 512 x 401, and the piece goes in with a bottom strip at row 400.
        while (bFitted && !_srcTreeNodes[nSrc].bUsed) {
            int32_t nPadWidth, nPadHeight;
            padSrcDimensions(_srcTreeNodes[nSrc], _destTreeNodes[nDest], nPadWidth, nPadHeight);
            switch (compareNodes(_destTreeNodes[nDest], nPadWidth, nPadHeight)) {
            case 1:
                // Work goes on with the first child; the second stays a free leaf that a later
                // round picks up.
                bFitted = splitSrcNode(nSrc, widthOf(_destTreeNodes[nDest]), heightOf(_destTreeNodes[nDest]));
                if (bFitted)
                    nSrc = _srcTreeNodes[nSrc].nChild1;
                break;
            case -1:
                bFitted = splitDestNode(nDest, nPadWidth, nPadHeight);
                if (bFitted)
                    nDest = _destTreeNodes[nDest].nChild1;
                break;
            default:
                bFitted = placeNode(nSrc, nDest);
                break;
            }
        }

        // After a restart both trees are new and the old indices mean nothing, so the outer loop
        // chooses piece and room afresh.
        if (!bFitted && !restartCutter())
            return false;
    }
}
