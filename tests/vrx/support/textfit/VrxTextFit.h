#pragma once
// The texts and boxes of a view tree of the publisher library for the text-fit check
// (TextFitJudge.h), in the screen's points as the view kit draws them: each label's and button
// title's whole text where its alignment puts it (a text wider than its label is cut there, so
// its ink runs out of the label's box; a text that needs more lines than its label allows is cut
// to them), inside its label (a button's title clear of its button's rim) and inside every view
// that clips it (a page of a paged strip); over a picture whose face is known (a button's, a
// panel's), 3 game pixels clear of the frame or rim round that face (3.84 points: the screen's 1024
// points lie over the game's 800 pixels); buttons, small pictures (icons, tags) and what a picture
// paints where no text may go (a button's symbol, a ribbon) as boxes. A label shrunk to
// fit its width is judged against its style's size, and siblings share one size: the titles of
// the buttons of one size in one view, and the labels in one place of the views of one kind (the
// names of a strip's games).

#include "LanguageTexts.h"
#include "TextFitJudge.h"

#include <functional>
#include <map>
#include <string>
#include <vector>

class vrxScrollView;
class vrxView;
struct vrxAlertSpec;

namespace vrxtextfit {

/** What a view's picture paints where no text may go: boxes in the view's own bounds; and, as a
 *  framed box (Box::bFramed), the face inside the frame or rim it paints, whose frame the texts
 *  in the view (a button's title, the labels on a panel) keep clear of. */
using Painted = std::map<const vrxView *, std::vector<textfit::Box>>;

/** Adds the visible texts and boxes under root (its bounds are the screen's points); to lpLines,
 *  when given, the texts' lines as their labels lay them out (each label's lines one flow). */
void addViews(textfit::Screen &screen, const vrxView &root, const Painted &painted = {},
              textfit::Screen *lpLines = nullptr);

/** The faults of the screen under root, named as given. With the language's texts, a text that is
 *  none of them, read line by line as laid out, is one too. */
std::vector<std::string> faultsOf(const std::string &szScreen, const std::string &szLanguage, const vrxView &root,
                                  const Painted &painted = {}, const textfit::LanguageTexts *lpLanguage = nullptr);

/** The faults of an alert as its alert view shows it, named as given; a text that is none of the
 *  language's texts is one too. */
std::vector<std::string> faultsOfAlert(const std::string &szScreen, const std::string &szLanguage,
                                       const vrxAlertSpec &alert, const textfit::LanguageTexts &language);

/** The faults of the screen under root with each page of a paged strip scrolled in (lpSettle runs
 *  the kit after each scroll), its pages named after the screen; a screen with no text is one.
 *  With the language's texts, a text that is none of them is one too. */
std::vector<std::string> faultsOnEveryPage(const std::string &szScreen, const std::string &szLanguage,
                                           const vrxView &root, vrxScrollView &strip,
                                           const std::function<void()> &lpSettle, const Painted &painted = {},
                                           const textfit::LanguageTexts *lpLanguage = nullptr);

} // namespace vrxtextfit
