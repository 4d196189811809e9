// Finding the inked rectangles of a picture on a grid of tiles.

#include "vrxInk.h"

#include <algorithm>
#include <set>

namespace {

/** A run of inked tiles in a row: columns from first to end - 1. */
struct Run {
    int32_t nFirst, nEnd;
    bool operator==(const Run &) const = default;
};

/** Which tiles hold a texel with alpha, or have one next to them. */
std::vector<uint8_t> inkedTiles(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight, int32_t nTile,
                                int32_t nColumns) {
    const int32_t nRows = (nHeight + nTile - 1) / nTile;
    std::vector<uint8_t> tiles(static_cast<size_t>(nColumns) * nRows, 0);
    for (int32_t y = 0; y < nHeight; y++) {
        const uint32_t *lpRow = lpPixels + static_cast<size_t>(y) * nWidth;
        const int32_t ty1 = std::max(y - 1, 0) / nTile, ty2 = std::min(y + 1, nHeight - 1) / nTile;
        for (int32_t x = 0; x < nWidth; x++) {
            if ((lpRow[x] >> 24) == 0)
                continue;
            const int32_t tx1 = std::max(x - 1, 0) / nTile, tx2 = std::min(x + 1, nWidth - 1) / nTile;
            for (int32_t ty = ty1; ty <= ty2; ty++)
                for (int32_t tx = tx1; tx <= tx2; tx++)
                    tiles[static_cast<size_t>(ty) * nColumns + tx] = 1;
        }
    }
    return tiles;
}

} // namespace

std::vector<vrxTexelRect> vrxFindInk(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight, int32_t nTile) {
    if (!lpPixels || nWidth <= 0 || nHeight <= 0 || nTile <= 0)
        return {};
    const std::vector<vrxTexelRect> whole = {{0, 0, nWidth, nHeight}};
    const int32_t nColumns = (nWidth + nTile - 1) / nTile, nRows = (nHeight + nTile - 1) / nTile;
    const std::vector<uint8_t> tiles = inkedTiles(lpPixels, nWidth, nHeight, nTile, nColumns);

    // The runs of each row of tiles, and the texels they cover.
    std::vector<std::vector<Run>> rows(static_cast<size_t>(nRows));
    int64_t nInked = 0;
    auto tileX = [&](int32_t nColumn) { return std::min(nColumn * nTile, nWidth); };
    auto tileY = [&](int32_t nRow) { return std::min(nRow * nTile, nHeight); };
    for (int32_t ty = 0; ty < nRows; ty++) {
        const uint8_t *lpRow = &tiles[static_cast<size_t>(ty) * nColumns];
        for (int32_t tx = 0; tx < nColumns;) {
            if (!lpRow[tx]) {
                tx++;
                continue;
            }
            const int32_t nFirst = tx;
            while (tx < nColumns && lpRow[tx])
                tx++;
            rows[ty].push_back({nFirst, tx});
            nInked += static_cast<int64_t>(tileX(tx) - tileX(nFirst)) * (tileY(ty + 1) - tileY(ty));
        }
    }
    if (nInked == 0)
        return {};
    if (static_cast<double>(nInked) > kInkWholeShare * static_cast<double>(nWidth) * nHeight)
        return whole;

    // Every run edge of the picture cuts every run it falls in.
    std::set<int32_t> cuts;
    for (const std::vector<Run> &runs : rows)
        for (const Run &run : runs) {
            cuts.insert(run.nFirst);
            cuts.insert(run.nEnd);
        }
    std::vector<vrxTexelRect> rects;
    for (int32_t ty = 0; ty < nRows;) {
        // A band: the rows below with the same runs.
        int32_t nEnd = ty + 1;
        while (nEnd < nRows && rows[nEnd] == rows[ty])
            nEnd++;
        for (const Run &run : rows[ty]) {
            for (auto it = cuts.find(run.nFirst); *it != run.nEnd; ++it) {
                const int32_t x1 = tileX(*it), x2 = tileX(*std::next(it));
                rects.push_back({x1, tileY(ty), x2 - x1, tileY(nEnd) - tileY(ty)});
            }
        }
        if (static_cast<int32_t>(rects.size()) > kInkMostRects)
            return whole;
        ty = nEnd;
    }
    return rects;
}

vrxTexelRect vrxFindOpaqueCore(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight, int32_t nTile) {
    if (!lpPixels || nWidth <= 0 || nHeight <= 0 || nTile <= 0)
        return {};
    // Tiles whose texels and the ring around them are opaque; a tile at the picture's edge has
    // texels of no picture around it.
    const int32_t nColumns = nWidth / nTile, nRows = nHeight / nTile;
    auto opaque = [&](int32_t tx, int32_t ty) {
        const int32_t x1 = tx * nTile - 1, y1 = ty * nTile - 1, x2 = (tx + 1) * nTile, y2 = (ty + 1) * nTile;
        if (x1 < 0 || y1 < 0 || x2 >= nWidth || y2 >= nHeight)
            return false;
        for (int32_t y = y1; y <= y2; y++) {
            const uint32_t *lpRow = lpPixels + static_cast<size_t>(y) * nWidth;
            for (int32_t x = x1; x <= x2; x++)
                if ((lpRow[x] >> 24) != 0xff)
                    return false;
        }
        return true;
    };
    std::vector<std::vector<Run>> rows(static_cast<size_t>(nRows));
    for (int32_t ty = 0; ty < nRows; ty++)
        for (int32_t tx = 0; tx < nColumns;) {
            if (!opaque(tx, ty)) {
                tx++;
                continue;
            }
            const int32_t nFirst = tx;
            while (tx < nColumns && opaque(tx, ty))
                tx++;
            rows[ty].push_back({nFirst, tx});
        }
    // Each run carried down the rows below that are opaque over its width.
    vrxTexelRect best;
    for (int32_t ty = 0; ty < nRows; ty++)
        for (const Run &run : rows[ty]) {
            int32_t nEnd = ty + 1;
            while (nEnd < nRows && std::any_of(rows[nEnd].begin(), rows[nEnd].end(), [&](const Run &r) {
                       return r.nFirst <= run.nFirst && r.nEnd >= run.nEnd;
                   }))
                nEnd++;
            const vrxTexelRect rect = {run.nFirst * nTile, ty * nTile, (run.nEnd - run.nFirst) * nTile,
                                       (nEnd - ty) * nTile};
            if (static_cast<int64_t>(rect.w) * rect.h > static_cast<int64_t>(best.w) * best.h)
                best = rect;
        }
    return best;
}
