#pragma once
// Whether the texts of one screen fit, judged on what was drawn (no drawing here): each text's
// ink shows (a text that leaves none, or none that stands out from what it is drawn on, is not
// seen), stays inside the box it belongs to, 3 game pixels clear of the frame or rim round the
// face it lies on (a kind of face too low for that says once how far instead, and that its text
// lies centred on it), and of the framed boxes beside it in its row (a price box after a name; a
// caption stands on its box's middle), a word's gap from what it names after it on its line (a
// card's number after its label), and clear of every other box of the screen (buttons, slider
// bars, counters, dividers, pictures that lie over the text) and of every other text's ink; a
// text fitted to its place is drawn at 75% of its nominal size or more, and its glyphs do not
// overlap more than its font's own spacing makes them; a text is drawn whole (not cut to the
// lines its label allows); the texts of one group of siblings (the buttons of a panel, its
// headings, the names of a strip of games) share one size, whatever font each is drawn in. A
// framed window over the play (a bubble) keeps inside its area and off what it must leave in
// sight. Each fault is one line that names the screen, the language, the text (or window) and
// the box it crossed.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace textfit {

/** The game screen's width in its pixels. */
constexpr float kGameScreenWidth = 800;

/** A rectangle on the game screen (800 by 600), x2 and y2 excluded. */
struct Rect {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;

    bool empty() const { return x2 <= x1 || y2 <= y1; }
    /** How far the two overlap along x and along y (0 when they are apart). */
    float overlapX(const Rect &o) const;
    float overlapY(const Rect &o) const;
};

/** A kind of framed face too low for its text to keep kFrameClearance from the frame above and
 *  below it: how far it keeps instead, and why, stated once; its text lies centred on it from top
 *  to bottom, the gaps above and below its ink differing by fCentring game pixels at most (each
 *  edge of the ink, and of the face, is read to the pixel it partly covers). */
struct FaceKind {
    const char *lpszName;
    float fClearance;
    float fCentring;
    const char *lpszWhy;
};

/** The face of a button of the small strip ("boutonsmall.tga"): the bar's Menu button and the
 *  tutorial bubbles' OK and Skip, 30 high. */
inline constexpr FaceKind kSmallButtonFace = {
    "small button's face", 2, 1.5f,
    "its face is 23 game pixels high inside a rim 2 wide (8% of the button): 3 above and below "
    "would leave the small font's tallest labels (an accent over a capital, a descender, the "
    "Japanese syllables: 20 to 21 pixels of ink) 17, four fifths of their size beside the bar's "
    "and the bubble's texts at full size, where a gap as wide as the rim already keeps the "
    "letters from reading as touching it"};

/** A named box; nOwner says which widget made it (0: none), so that a text is never said to cross
 *  the boxes of its own widget or of the widgets it sits in. A thing drawn in many places (balls
 *  along a track) is many boxes of one name. */
struct Box {
    std::string szName;
    Rect rect;
    uintptr_t nOwner = 0;
    /** As a text's room: whether its edge is where a frame or rim drawn round the text begins (the
     *  face inside a card's rim, a button's brass, a bubble's frame), which the text keeps clear
     *  of, rather than the bounds of a place that draws nothing there. As another box of the
     *  screen: whether it is a framed box (a price box with its rim), which a text beside it in
     *  its row keeps clear of as of a frame. */
    bool bFramed = false;
    /** As a framed room: its kind, when it is a face too low for kFrameClearance; null for any
     *  other. */
    const FaceKind *lpKind = nullptr;
    /** As a framed box beside a text in its row: whether the text before it is its caption (the
     *  bar's "Score" before its counter's box), which stands on its middle from top to bottom, the
     *  middle of its ink kCaptionCentring game pixels from the box's at most. */
    bool bCaptioned = false;
};

/** One text as the screen drew it. */
struct Text {
    std::string szText;
    /** Its pixels, drawn alone; empty when it drew nothing (a fault for a text with more than
     *  blanks: it was meant to show). */
    Rect ink;
    /** The box it belongs in (a button's face, a panel, a bubble), when it has one. */
    std::optional<Box> room;
    /** The face inside the frame or rim around it, where that is not its room (a tick box's label
     *  on a small screen, a line in a panel of a card): a framed box it keeps clear of. */
    std::optional<Box> frame;
    /** Its own widget and the widgets it sits in: their boxes are not crossings. */
    std::vector<uintptr_t> owners;
    /** The texts of one paragraph (its lines and words) are not judged against each other. */
    uintptr_t nParagraph = 0;
    /** The texts one after another on the screen that one layout placed (the labels of one
     *  widget, the strings one drawing drew) share a flow, in which a text of the language may
     *  stand as its lines and words; 0 for a text alone. Where it was placed, its line's y: a
     *  text of a flow that ends in a blank and the next on its line are words of one line. */
    uintptr_t nFlow = 0;
    float fLineY = 0;
    /** The zoom it is drawn at and the zoom of its style before any fitting. */
    float fZoom = 1, fNominalZoom = 1;
    /** How far two of its letters overlap beyond what its font's own spacing gives, as a share of
     *  the narrower letter's stroke, and its narrowest space between words as a share of the
     *  font's own. */
    float fSqueeze = 0;
    float fWordGap = 1;
    /** How large it is drawn, in one measure for every font of the screen (the height of a
     *  capital, or the font's size in points), which siblings share; 0: its zoom stands for it. */
    float fSize = 0;
    /** How the place it is drawn in cuts it ("to 2 of its 3 lines"); empty when it shows whole. */
    std::string szCut;
    /** Siblings that share one size: the same non-empty key (what follows a '#' only tells
     *  groups of one name apart). */
    std::string szSizeGroup;
    /** What it names, after it on its line (the level's number after "Level" on the start card),
     *  and the width of its font's space as it is drawn: their inks stand apart as two words of a
     *  line do, kLeastWordGap of a space at least and kWidestWordGap spaces at most. */
    std::optional<Box> named;
    float fSpace = 0;
};

/** A framed window the screen draws over its play (a tutorial bubble), its frame filling its
 *  rectangle: it lies inside its area kFrameClearance from each edge, so that its frame never
 *  reads as cut by the area's edge, and leaves in sight what it must not cover (the arrow that
 *  points out what it says). */
struct Window {
    std::string szName;
    Rect rect;
    Box area;
    std::vector<Box> leaves;
};

struct Screen {
    std::string szName;
    std::string szLanguage;
    /** How long one pixel of the game's 800 by 600 screen is in the screen's own units (the
     *  library's views: 1024 points over the game's 800 pixels). */
    float fGamePixel = 1;
    std::vector<Text> texts;
    std::vector<Box> boxes;
    std::vector<Window> windows;
};

/** The smallest share of its nominal size a fitted text is drawn at. */
constexpr float kLegibleShare = 0.75f;
/** Pixels of ink a text may have beyond its box: the smoothing of its outermost glyph's edge. */
constexpr float kInkTolerance = 1;
/** Game pixels a text's ink keeps from the frame or rim around it (a framed room's edge), so that
 *  the two never read as touching. */
constexpr float kFrameClearance = 3;

/** The share of a letter's stroke its neighbour may cover beyond what their font's own spacing
 *  makes them (two wide strokes may meet; a narrow letter must not vanish into its neighbour). */
constexpr float kLetterOverlapShare = 0.25f;
/** The share of its font's space between words a text keeps at least. */
constexpr float kLeastWordGap = 0.5f;
/** The most spaces of its font a text keeps from what it names after it on its line: wider, the
 *  two read as apart rather than as one phrase. */
constexpr float kWidestWordGap = 2;
/** Game pixels a caption's ink's middle may lie from its box's middle, up or down (each edge read
 *  to the pixel it partly covers). */
constexpr float kCaptionCentring = 1;
/** How much larger than the smallest of its siblings a text may be drawn and still look the same
 *  size (two fonts' capitals differ by a pixel or so). */
constexpr float kSiblingSizeTolerance = 0.05f;

/** One line per fault, in the order of the texts, then of the windows. Each text judged on a face
 *  of a kind (FaceKind), each text judged against a framed box beside it or what it names, and
 *  each window is printed, with the room it has. */
std::vector<std::string> judge(const Screen &screen);

} // namespace textfit
