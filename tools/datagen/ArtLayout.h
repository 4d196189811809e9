#pragma once
// Where the data set's pictures put what the game's texts stay inside or keep clear of: the face
// of the cards' and dialogs' panels and the brass rule under their captions, the face of the
// full-screen panels (credits, help, rating, players), the rim of the buttons, the corner of the
// story page the continue button covers, the boxes painted into the interface bar, the number
// frame of the interface atlas, and the
// promotion dashboard's button symbols and corner ribbon. Shared by the generator that paints them
// and the text-fit check that judges the texts drawn over them (tests/textfit).

namespace artlayout {

struct Rect {
    float x1, y1, x2, y2;
};

/** A card picture (cards, the pause menu, the dialogs): a panel painted 2 pixels inside it with a
 *  rim 9 wide, and on some a brass rule under the caption. */
struct Card {
    const char *lpszName;
    int nWidth, nHeight;
    /** Whether the card has the rule: only where no caption, message or button reaches it (the
     *  game-over card and the requesters, the completion and minigame cards and the dialogs
     *  write their captions over its place). */
    bool bRule;
};
inline constexpr Card kCards[] = {
    {"ecrantiny.tga", 440, 230, true},        {"ecrangameover.tga", 500, 330, false},
    {"ecranbig.tga", 588, 414, false},        {"menuingame.tga", 320, 440, true},
    {"ecranbigvierge.tga", 588, 414, false},
};
constexpr float kCardInset = 2, kCardRim = 9;

/** The face inside a card's rim. */
constexpr Rect cardFace(const Card &card) {
    return {kCardInset + kCardRim, kCardInset + kCardRim, card.nWidth - kCardInset - 1 - kCardRim,
            card.nHeight - kCardInset - 3 - kCardRim};
}
/** The line of a card's rule, and the box of the rule with its diamond. */
constexpr float cardRuleY(const Card &card) { return card.nHeight * 0.3f < 104 ? card.nHeight * 0.3f : 104; }
constexpr Rect cardRule(const Card &card) {
    return {card.nWidth * 0.2f, cardRuleY(card) - 6, card.nWidth * 0.8f, cardRuleY(card) + 6};
}

/** A full-screen panel picture (800 by 600): the panel painted in its middle, its rim 7 wide (the
 *  help's wider, its text blocks starting near the screen's left; the rating's shorter, its close
 *  button standing under the panel's bottom right corner). */
struct Panel {
    const char *lpszName;
    Rect panel;
};
inline constexpr Panel kPanels[] = {
    {"chooseplayer.jpg", {60, 50, 740, 560}}, {"highscores.jpg", {60, 50, 740, 560}},
    {"credit.jpg", {60, 50, 740, 560}},       {"helpscreen.jpg", {40, 50, 760, 560}},
    {"ratingbg.jpg", {60, 50, 740, 528}},
};
constexpr float kPanelRim = 7;
/** The face inside a full-screen panel's rim. */
constexpr Rect panelFace(const Panel &panel) {
    return {panel.panel.x1 + kPanelRim, panel.panel.y1 + kPanelRim, panel.panel.x2 - 1 - kPanelRim,
            panel.panel.y2 - 3 - kPanelRim};
}

/** A small screen picture (the inset of the dialogs and the shop's description screen): a panel
 *  round a dark screen, its face the screen, as painted at the picture's size. */
struct Inset {
    const char *lpszName;
    int nWidth, nHeight;
};
inline constexpr Inset kInsets[] = {{"ecraninsert.tga", 242, 155}, {"updatescreen.tga", 250, 170}};
/** The screen inside a small screen picture's panel, 4 pixels of the panel's face all round it
 *  (the panel painted as a card's is, a pixel inside the picture). */
constexpr Rect insetFace(const Inset &inset) { return {12, 12, inset.nWidth - 13.0f, inset.nHeight - 15.0f}; }

/** The tutorial's bubble, drawn from its frame picture's panel cut into nine parts (the corners as
 *  they are, the middles stretched): its face inside the rim, from the bubble's edges (the panel
 *  is painted as a card's is, its bottom edge 2 pixels lower). */
constexpr float kBubbleRim = 6;
constexpr Rect bubbleFace(float x, float y, float w, float h) {
    return {x + kBubbleRim, y + kBubbleRim, x + w - kBubbleRim, y + h - 2 - kBubbleRim};
}

/** A button painted h high (the game's button strips, the dashboard's buttons): the brass rim
 *  round its face, where its label does not reach. */
constexpr float buttonRim(float h) { return h * 0.08f > 2 ? h * 0.08f : 2; }
/** The face inside the rim of a button painted from (x1, y1) to (x2, y2). */
constexpr Rect buttonFace(const Rect &button) {
    const float rim = buttonRim(button.y2 - button.y1);
    return {button.x1 + rim, button.y1 + rim, button.x2 - rim, button.y2 - rim};
}

/** The story page (756 by 593, drawn at (22, 3)): the corner of it that the game's continue button
 *  covers, at (605, 536) on the screen, 188 by 60, and the room the page's print keeps above it. */
inline constexpr Rect kStoryButton = {583, 533, 771, 593};
constexpr float kStoryButtonRoom = 10;

/** The boxes painted into the interface bar (48 high; x along the screen, y from the bar's top):
 *  the score's, the coins' and the gauge's. */
inline constexpr Rect kBarBoxes[] = {{76, 8, 278, 42}, {368, 8, 454, 42}, {518, 6, 680, 40}};

/** The number frame in the interface atlas ("interface.tga", x and y in the picture), which the
 *  upgrade shop draws as its price boxes and its coins box. */
inline constexpr Rect kNumberBox = {270, 439, 355, 476};

/** The promotion dashboard's panel pictures (the title panel's, the weekly deal's, the
 *  promotion's): a panel painted 3 pixels inside the picture, its rim 7 wide; and the face inside
 *  it in a picture w by h (the panel painted as a card's is). */
constexpr float kDashboardPanelInset = 3, kDashboardPanelRim = 7;
constexpr Rect dashboardPanelFace(float w, float h) {
    return {kDashboardPanelInset + kDashboardPanelRim, kDashboardPanelInset + kDashboardPanelRim,
            w - kDashboardPanelInset - 1 - kDashboardPanelRim, h - kDashboardPanelInset - 3 - kDashboardPanelRim};
}
/** How far inside their pictures the dashboard's big buttons and its learn-more button are
 *  painted. */
constexpr float kDashboardButtonInset = 2, kLearnMoreInset = 1;

/** A big button of the promotion dashboard (play, main menu): its symbol (an arrow, three bars)
 *  stands at its left end, in a square this big for a picture h high, centred at this x. */
constexpr float kDashboardSymbolX = 36, kDashboardSymbolShare = 0.22f;
/** The box of the symbol in a button picture h high (at rest). */
constexpr Rect dashboardSymbol(float h) {
    return {kDashboardSymbolX - kDashboardSymbolShare * h, h * 0.5f - kDashboardSymbolShare * h,
            kDashboardSymbolX + kDashboardSymbolShare * h, h * 0.5f + kDashboardSymbolShare * h};
}

/** The weekly deal's corner ribbon: a band of this radius round the line from (ax, ay) to (bx, by)
 *  across the panel picture's top left corner. */
struct Ribbon {
    float ax, ay, bx, by, r;
};
inline constexpr Ribbon kWeeklyRibbon = {10, 70, 70, 10, 13};

} // namespace artlayout
