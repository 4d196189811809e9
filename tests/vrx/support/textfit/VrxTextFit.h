#pragma once
// The texts and boxes of a view tree of the publisher library for the text-fit check
// (TextFitJudge.h), in the screen's points as the view kit draws them: each label's and button
// title's whole text where its alignment puts it (a text wider than its label is cut there, so
// its ink runs out of the label's box), inside its label and inside every view that clips it (a
// page of a paged strip); buttons and small pictures (icons, tags) as boxes. A label shrunk to
// fit its width is judged against its style's size.

#include "LanguageTexts.h"
#include "TextFitJudge.h"

#include <functional>
#include <string>
#include <vector>

class vrxScrollView;
class vrxView;

namespace vrxtextfit {

/** Adds the visible texts and boxes under root (its bounds are the screen's points). */
void addViews(textfit::Screen &screen, const vrxView &root);

/** The faults of the screen under root with each page of a paged strip scrolled in (lpSettle runs
 *  the kit after each scroll), its pages named after the screen; a screen with no text is one.
 *  With the language's texts, a text that is none of them is one too. */
std::vector<std::string> faultsOnEveryPage(const std::string &szScreen, const std::string &szLanguage,
                                           const vrxView &root, vrxScrollView &strip,
                                           const std::function<void()> &lpSettle,
                                           const textfit::LanguageTexts *lpLanguage = nullptr);

} // namespace vrxtextfit
