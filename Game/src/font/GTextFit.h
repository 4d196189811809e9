#pragma once
// Fitting a text to its place by its zoom: a text too wide for its room is drawn smaller, but
// never below three quarters of its style's size, where letters still read; a text that does not
// fit even then must be broken into lines or said shorter in its language file.

namespace GTextFit {

/** The smallest share of its style's zoom a text is drawn at. */
constexpr float kLegibleShare = 0.75f;

/** The zoom at which a text that is fWidth wide at fZoom fits fRoom: fZoom when it fits, else
 *  the zoom that makes it exactly fRoom wide, but not below kLegibleShare of fNominalZoom (the
 *  zoom of its style). */
float zoomToFit(float fWidth, float fZoom, float fNominalZoom, float fRoom);

/** The smallest zoom a text of that style may be drawn at. */
float legibleZoom(float fNominalZoom);

} // namespace GTextFit
