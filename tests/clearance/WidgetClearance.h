#pragma once
// How much room a screen leaves around what it draws, in game pixels: where a widget leaves ink
// when drawn alone at its place on the screen (read back from the current GL context, between
// two frames of a running game), and the room between a drawing and the frame around it or the
// drawing beside it.

#include "TextFitJudge.h"

class KWidget;

namespace clearance {

/** The least room, in game pixels, a text or a button keeps from the frame or rim around it and
 *  from its neighbours: the text-fit check's. */
constexpr float kLeastRoom = textfit::kFrameClearance;

/** Where a widget's top-left corner lies on the screen. */
void screenCorner(const KWidget &widget, float &x, float &y);
/** The ink of a widget and everything under it, drawn alone at full strength at its place. */
textfit::Rect inkOf(KWidget &widget);
/** The face inside the rim of a card picture of the data set (by its name, ArtLayout.h) that a
 *  widget shows from its top-left corner, on the screen; empty for a name no card has. */
textfit::Rect cardFaceOn(const KWidget &picture, const char *lpszCard);
/** The room between a drawing and a frame that holds it: the least of its four gaps (negative
 *  when it runs over the frame). */
float roomInside(const textfit::Rect &inner, const textfit::Rect &frame);
/** The room between a drawing above and one below it (negative when they overlap). */
float roomBelow(const textfit::Rect &above, const textfit::Rect &below);
/** The room between two drawings side by side or one above the other: the wider of the gaps
 *  across and down (negative when they overlap). */
float roomApart(const textfit::Rect &a, const textfit::Rect &b);

} // namespace clearance
