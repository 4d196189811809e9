#pragma once
// Whether the texts of a screen stay inside their boxes, judged by their pixels: each text is
// drawn alone, by its own widget (a tutorial bubble's by the level's own text layout), into a
// frame cleared to grey, read back, and the bounding box of the pixels it changed (its ink) is
// compared with the rectangle the text belongs in: a label's parent (the panel or button it sits
// on), a bubble's frame. Runs between two frames of a running program (its fonts, batch and GL
// context); the next frame draws the screen again.

#include <string>
#include <vector>

class KWidget;
struct GTutorialBubble;

namespace menutest {

/** A box on the game screen (800 by 600); empty when nothing was drawn. */
struct InkBox {
    bool bInk = false;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

/** One line for each label of the tree, as the screen shows it (visible, not faded out), whose
 *  ink runs out of its parent's rectangle by more than fTolerance pixels. */
std::vector<std::string> labelsInkOutOfPlace(const KWidget *lpRoot, float fTolerance);
/** The same for a tutorial bubble shown: its whole text's ink out of the bubble's frame (a
 *  bubble breaks lines inside words that do not fit its width, so a text too long for it runs
 *  out at the bottom). */
std::vector<std::string> bubbleInkOutOfPlace(const GTutorialBubble &bubble, float fTolerance);

} // namespace menutest
