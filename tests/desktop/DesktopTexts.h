#pragma once
// The game's texts as a player reads them on the frames read back: the light ink of a text on
// the game's dark panels, in lines, each line in words (parted at its widest gaps), each word as
// wide as the game's own font draws it. A text read so is the language's when its words and
// their widths are those of the language file's entry, at the one zoom the game may have fitted
// the text to (three quarters of its size to all of it). And whether a text keeps inside the
// frame around it and clear of the symbol beside it.

#include "DesktopGame.h"

#include <string>
#include <vector>

namespace desktoptest {

/** A run of ink along a line: its left and right edges in game coordinates. */
struct InkRun {
    double x1 = 0, x2 = 0;
};

/** A band of rows holding ink, and its runs of ink columns left to right. */
struct InkLine {
    double y1 = 0, y2 = 0;
    std::vector<InkRun> runs;
};

/** Light pixels: the game's texts on its dark panels. */
bool isLightInk(uint32_t nPixel);
/** The lines of light ink in a game rectangle, top to bottom, read at the window's own pixels. */
std::vector<InkLine> inkLines(const Frame &frame, const Box &box);

/** The game's fonts a text is drawn in. */
enum class GameFont { Small, Big };

/** An entry of a language file ("french", "G_MSG_" names less their prefix: "MYMUSIC_SELECT"). */
std::string languageText(const std::string &szLanguage, const std::string &szEntry);

/** Why the text in the game rectangle is not szText in the font of the language: its words, line
 *  by line, and their widths at one zoom; "" when it is. */
std::string whyNotShown(const Frame &frame, const Box &box, GameFont font, const std::string &szLanguage,
                        const std::string &szText);

/** Why the text on the workshop's description screen leaves the inside of the screen's gold
 *  frame (found on the frame read back), or why no text shows there; "" when it keeps inside. */
std::string whyNotInsideTheDescriptionFrame(const Frame &frame);
/** Whether a text shows inside the workshop's description screen (and not only its TV noise). */
bool showsDescriptionText(const Frame &frame);

/** Why the title of a button of the publisher's dashboard (white) is not clear of the play
 *  triangle (cream) left of it, or why either does not show; "" when it is clear. */
std::string whyTitleNotClearOfItsTriangle(const Frame &frame, const Box &button);

} // namespace desktoptest
