// Labels out of their place in a widget tree (see WidgetTextFit.h), judged by the text-fit check
// on their measured extents.

#include "WidgetTextFit.h"

#include "GText.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"
#include "TextFitJudge.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace flowtest {

namespace {

/** The width of the widest line of the label's text. */
float labelWidth(const KWidgetText &label) {
    float fWidest = 0;
    std::string szText = label._szText;
    for (size_t nStart = 0; nStart <= szText.size();) {
        size_t nEnd = std::min(szText.find('\n', nStart), szText.size());
        const std::string szLine = szText.substr(nStart, nEnd - nStart);
        if (!szLine.empty())
            fWidest = std::max(fWidest, label._lpFont->getStringWidth(szLine.c_str(), label._fKerningArg,
                                                                      label._fZoomArg, false));
        nStart = nEnd + 1;
    }
    return fWidest;
}

/** Each label's measured line in its parent's coordinates, across the middle of its room, so that
 *  only its width is judged (and its size against its style's). */
void walk(const KWidget *lpWidget, float fButtonInset, textfit::Screen &screen) {
    if (lpWidget->_fBlendingFactor <= 0)
        return;
    const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpWidget);
    const KWidget *lpParent = lpWidget->_lpParent;
    if (lpLabel && lpParent && lpLabel->_lpFont && lpLabel->_szText[0]) {
        const float fInset = dynamic_cast<const KWidgetButton *>(lpParent) ? fButtonInset : 0;
        textfit::Text text;
        text.szText = lpLabel->_szText;
        text.ink = textfit::Rect{lpLabel->_fX, 1, lpLabel->_fX + labelWidth(*lpLabel), 2};
        text.room = textfit::Box{"room", textfit::Rect{fInset, 0, lpParent->_fWidth - fInset, 3}};
        text.nParagraph = 1; // labels of different parents share no coordinates
        text.fZoom = lpLabel->_fZoomArg;
        text.fNominalZoom = lpLabel->_fNominalZoom;
        screen.texts.push_back(text);
    }
    for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
        walk(lpChild, fButtonInset, screen);
}

} // namespace

std::vector<std::string> labelsOutOfPlace(const KWidget *lpRoot, float fButtonInset) {
    textfit::Screen screen;
    screen.szName = "the widgets";
    screen.szLanguage = "the language";
    if (lpRoot)
        walk(lpRoot, fButtonInset, screen);
    return textfit::judge(screen);
}

void expectLabelsInPlace(const KWidget *lpRoot, float fButtonInset, const char *lpszWhat) {
    if (!lpRoot) {
        ADD_FAILURE() << lpszWhat << ": not built";
        return;
    }
    for (const std::string &szOut : labelsOutOfPlace(lpRoot, fButtonInset))
        ADD_FAILURE() << lpszWhat << ": " << szOut;
}

} // namespace flowtest
