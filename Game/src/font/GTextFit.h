#pragma once
// Fitting a text to its place by its zoom: a text too wide for its room is drawn smaller, but
// never below three quarters of its style's size, where letters still read; a text that does not
// fit even then must be broken into lines or said shorter in its language file. A name that is
// the player's own (a song's) cannot be said shorter: it is cut, with "..." in place of what was
// cut. A text beside a frame or a framed box ends its ink, not only its measured width, clear of
// it.

#include <functional>
#include <string>

class GText;

namespace GTextFit {

/** The smallest share of its style's zoom a text is drawn at. */
constexpr float kLegibleShare = 0.75f;
/** Pixels a text's ink keeps from a frame or a framed box beside it, so that the two never read
 *  as touching. */
constexpr float kFrameClearance = 3;

/** The zoom at which a text that is fWidth wide at fZoom fits fRoom: fZoom when it fits, else
 *  the zoom that makes it exactly fRoom wide, but not below kLegibleShare of fNominalZoom (the
 *  zoom of its style). */
float zoomToFit(float fWidth, float fZoom, float fNominalZoom, float fRoom);

/** The smallest zoom a text of that style may be drawn at. */
float legibleZoom(float fNominalZoom);

/** How wide a text is where it is drawn. */
using GWidthOf = std::function<float(const std::string &szText)>;

/** The text as it stands when it is no wider than fRoom, else cut at its end (bKeepEnd false) or
 *  at its start (bKeepEnd true, for a folder's path) with "..." in place of what was cut, never
 *  cutting a character in two and leaving no space beside the "...": at a word's edge where that
 *  keeps most of what a cut at a character would, else inside the word (a language without
 *  spaces between its words is cut at a character). */
std::string cutToFit(const std::string &szText, float fRoom, const GWidthOf &widthOf, bool bKeepEnd);
/** The same for a text drawn as one string in a font at a kerning and zoom. */
std::string cutToFit(GText *lpFont, const std::string &szText, float fRoom, float fKerning, float fZoom, bool bKeepEnd);

/** The zoom at which a text drawn from its start, scaled as a whole (anchored), ends its ink
 *  kFrameClearance before a frame or framed box fRoom after its start: fNominalZoom when it does
 *  at that zoom, else smaller as zoomToFit makes it. Its ink, not its width: the last letter's
 *  outline reaches past the pen's advance, which the font's kerning pulls back. */
float zoomToEndBefore(GText *lpFont, const char *lpszText, float fKerning, float fNominalZoom, float fRoom);

} // namespace GTextFit
