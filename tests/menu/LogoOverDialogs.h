#pragma once
// The game's logo over the main menu's dialogs, as a run shows them: whether the logo is drawn
// over a dialog or the dialog over it, read back from the frame; and how much room the logo's
// ink leaves the texts, pictures and buttons the dialog shows, each drawn alone.

#include "MenuRunFixture.h"
#include "TextFitJudge.h"

#include <string>
#include <vector>

class KImage;
class KWidget;

namespace menutest {

/** Where the menu draws its logo (the picture's rectangle from (0, 0), 325 by 149). */
constexpr int32_t kLogoX = 242, kLogoY = 14;

/** The mean difference (0 to 255) between a frame and the logo where the logo is opaque and lies
 *  over the rectangle: near 0 when the logo is drawn over what lies there, large when something
 *  drawn after it hides it; -1 when the logo lies nowhere over the rectangle. */
double logoHiddenOver(const Frame &frame, const KImage &logo, const textfit::Rect &rect);

/** What a dialog shows over its picture (its texts, pictures and buttons, those that show; not the
 *  frames drawn round parts of it), each drawn alone: the least room between any of them and the
 *  logo's ink, and the one nearest. */
struct LogoRoom {
    float fRoom = 1e9f;
    std::string szNearest;
    int32_t nMeasured = 0;
};
LogoRoom roomFromLogo(KWidget &dialog, const KImage &logo);

/** A dialog the menu shows at full strength, as the logo meets it. */
struct LogoOverDialog {
    std::string szDialog;
    /** logoHiddenOver over the dialog's picture. */
    double fHidden = -1;
    LogoRoom room;
};
/** Every dialog the menu shows now at full strength (the root's children on the dialogs' layers,
 *  at rest on the screen), read from the frame and measured. Runs between two frames. */
std::vector<LogoOverDialog> logoOverShownDialogs(const Frame &frame, const KImage &logo);

/** Expects, of what logoOverShownDialogs saw at a moment, a dialog over which the logo is drawn
 *  (as over every dialog) and whose texts, pictures and buttons keep clear of the logo's ink;
 *  prints what it measured. */
void expectLogoOverDialog(const std::vector<LogoOverDialog> &seen, const std::string &szMoment);

} // namespace menutest
