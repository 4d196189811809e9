#pragma once
// Every string the game's fonts draw while a recording is on, with where and how it was drawn,
// so that texts drawn straight to the screen (map labels, story headlines, the shop's names,
// credits, tutorial bubbles) are judged like the widgets' labels.

#include "GText.h"

#include <string>
#include <vector>

namespace textfit {

/** A string drawn, kept with a copy of its text. */
struct DrawnText {
    GText::GDrawnString drawn;
    std::string szText;
    /** The font's blend when it was drawn (0: drawn unseen). */
    float fBlend = 1;

    /** Draws it again, as it was drawn. */
    void drawAgain() const;
};

/** Records the strings drawn from its making to its end. Recordings may overlap: one made while
 *  another is on (nested, or replacing it) records alongside it, and each ends only its own. */
class DrawnTexts {
public:
    DrawnTexts();
    ~DrawnTexts();
    DrawnTexts(const DrawnTexts &) = delete;
    DrawnTexts &operator=(const DrawnTexts &) = delete;

    /** What was drawn so far, in order. */
    const std::vector<DrawnText> &texts() const { return _texts; }
    void clear() { _texts.clear(); }

private:
    static void onDraw(const GText::GDrawnString &drawn);
    std::vector<DrawnText> _texts;
};

} // namespace textfit
