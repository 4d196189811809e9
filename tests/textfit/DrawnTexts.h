#pragma once
// Every string the game's fonts draw while a recording is on, with where and how it was drawn
// (the font's blend, each page's colour and blending), so that texts drawn straight to the screen
// (map labels, story headlines, the shop's names, credits, tutorial bubbles) are judged like the
// widgets' labels; a recording of a screen's own frame also keeps what lay under each string when
// it was drawn.

#include "GText.h"
#include "KGraphic.h"
#include "TextInk.h"

#include <array>
#include <memory>
#include <string>
#include <vector>

namespace textfit {

/** A string drawn, kept with a copy of its text. */
struct DrawnText {
    GText::GDrawnString drawn;
    std::string szText;
    /** The font's blend when it was drawn (0: drawn unseen). */
    float fBlend = 1;
    /** How each page of the font drew: its blit colour and blending. */
    struct PageLook {
        std::array<float, 4> colour = {1, 1, 1, 1};
        eTesselAlphaOp src = K_ALPHAOP_SRC_ALPHA, dst = K_ALPHAOP_ONE_MINUS_SRC_ALPHA;
    };
    std::array<PageLook, GText::kPages> pages;
    /** What lay under it, where it may leave ink, when it was drawn (null: not kept). */
    std::shared_ptr<const Underlay> lpUnder;

    /** Where it may leave ink. */
    Rect around() const;
    /** The highest alpha of the colours its font's pages drew it in. */
    float alpha() const;
    /** How opaque it was drawn: the blend times that alpha. */
    float opacity() const;
    /** Draws it again, as it was drawn (its blend, colours and blending), and leaves the font as it
     *  found it. */
    void drawAgain() const;
};

/** Records the strings drawn from its making to its end. Recordings may overlap: one made while
 *  another is on (nested, or replacing it) records alongside it, and each ends only its own. */
class DrawnTexts {
public:
    /** With bUnderlays, what lies under each string is read as it is drawn: for a recording of a
     *  screen's own frame, not of a string drawn again over the screen it already shows. */
    explicit DrawnTexts(bool bUnderlays = false);
    ~DrawnTexts();
    DrawnTexts(const DrawnTexts &) = delete;
    DrawnTexts &operator=(const DrawnTexts &) = delete;

    /** What was drawn so far, in order. */
    const std::vector<DrawnText> &texts() const { return _texts; }
    void clear() { _texts.clear(); }

private:
    static void onDraw(const GText::GDrawnString &drawn);
    std::vector<DrawnText> _texts;
    bool _bUnderlays;
};

} // namespace textfit
