#pragma once
// Pictures that say what they stand for without words, for the pictures every language shares
// (one file, no language variant): the main menu's side buttons, the title plates of the
// full-screen panels and the newspaper's masthead. Each is drawn about a centre and fits a
// square of side s, the rows of stars two such squares side by side.

#include "Canvas.h"
#include "Color.h"

namespace datagen {

/** An envelope with a printed sheet rising out of it: news by mail. */
void paintNewsletterEmblem(Canvas &c, float cx, float cy, float s);
/** A podium of three steps with a star over the highest: the best scores. */
void paintScoresEmblem(Canvas &c, float cx, float cy, float s);
/** A lifebuoy: help. */
void paintSupportEmblem(Canvas &c, float cx, float cy, float s);
/** Five stars in a row, the middle one largest: a rating. */
void paintRatingEmblem(Canvas &c, float cx, float cy, float s);
/** A question mark on a round badge: how to play. */
void paintHelpEmblem(Canvas &c, float cx, float cy, float s);
/** A quill laid over a rolled sheet: the people who made the game. */
void paintCreditsEmblem(Canvas &c, float cx, float cy, float s);
/** A large and a small cog in mesh: the workshop. */
void paintWorkshopEmblem(Canvas &c, float cx, float cy, float s);
/** Two figures side by side: the players. */
void paintPlayersEmblem(Canvas &c, float cx, float cy, float s);

/** The newspaper's masthead in one ink: a crescent moon with a ball in orbit inside a ring,
 *  wings of tapered strokes reaching to x0 and x1 on either side. */
void paintMastheadEmblem(Canvas &c, float x0, float x1, float cy, float s, const Color &ink);
/** A coin with a star on it, outlined in one ink: the paper's price. */
void paintCoinEmblem(Canvas &c, float cx, float cy, float s, const Color &ink);
/** A row of ten small rings centred on cx, the first nFilled filled: which of the ten worlds'
 *  pages this is. */
void paintWorldPips(Canvas &c, float cx, float cy, int nFilled, const Color &ink);

} // namespace datagen
