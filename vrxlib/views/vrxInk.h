#pragma once
// Where a picture is inked: the rectangles of texels that can give a drawn pixel any colour, so
// that a picture that is mostly clear (a frame round an empty middle, a panel with a clear
// margin) is drawn as those parts only and the pixels that would only ever receive fully clear
// texels are not filled at all.
//
// The picture is cut into square tiles; a tile is inked when a texel with alpha above zero lies
// in it or one texel around it (a filtered sample there reaches that far), so a pixel whose sample
// falls in a clear tile receives clear texels only, filtered or not. The inked tiles of each row
// make runs; rows with the same runs make one band; every run is then cut at every run edge of
// the whole picture, so two rectangles that touch share a whole side or a single corner: drawn
// in any affine placement, their edges meet exactly and no pixel is filled twice or left out.
// The same grid also gives the picture's opaque core, where it hides what was drawn before it.

#include <cstdint>
#include <vector>

/** A rectangle of texels: columns x to x + w - 1, rows y to y + h - 1. */
struct vrxTexelRect {
    int32_t x = 0, y = 0, w = 0, h = 0;
    bool operator==(const vrxTexelRect &) const = default;
};

/** Texels to a side of a tile. */
constexpr int32_t kInkTile = 16;
/** Inked tiles covering more than this share of the picture: the picture is drawn whole. */
constexpr float kInkWholeShare = 0.9f;
/** More rectangles than this: the picture is drawn whole. */
constexpr int32_t kInkMostRects = 128;

/** The inked rectangles of nWidth x nHeight pixel words (bytes red, green, blue, alpha; rows from
 *  the top), in rows from the top: none when every texel is clear, the whole picture when most
 *  of it is inked or the parts would be too many. */
std::vector<vrxTexelRect> vrxFindInk(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight,
                                     int32_t nTile = kInkTile);

/** The largest rectangle of whole tiles that are opaque (every texel in them and one around them
 *  at full alpha; the texels beyond the picture's edge count as clear), a place where the picture
 *  hides whatever lies under it; empty when there is none. */
vrxTexelRect vrxFindOpaqueCore(const uint32_t *lpPixels, int32_t nWidth, int32_t nHeight, int32_t nTile = kInkTile);
