// Labels out of their place in a widget tree (see WidgetTextFit.h).

#include "WidgetTextFit.h"

#include "GText.h"
#include "KWidget.h"
#include "KWidgetButton.h"
#include "KWidgetText.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>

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

void walk(const KWidget *lpWidget, float fButtonInset, std::vector<std::string> &out) {
    if (lpWidget->_fBlendingFactor <= 0)
        return;
    const auto *lpLabel = dynamic_cast<const KWidgetText *>(lpWidget);
    const KWidget *lpParent = lpWidget->_lpParent;
    if (lpLabel && lpParent && lpLabel->_lpFont && lpLabel->_szText[0]) {
        const float fInset = dynamic_cast<const KWidgetButton *>(lpParent) ? fButtonInset : 0;
        const float fLeft = lpLabel->_fX, fRight = lpLabel->_fX + labelWidth(*lpLabel);
        if (fLeft < fInset - 0.5f || fRight > lpParent->_fWidth - fInset + 0.5f) {
            char szWhere[128];
            snprintf(szWhere, sizeof(szWhere), "\" runs from %.1f to %.1f, the room is %.1f to %.1f", fLeft, fRight,
                     fInset, lpParent->_fWidth - fInset);
            out.push_back("\"" + std::string(lpLabel->_szText) + szWhere);
        }
    }
    for (const KWidget *lpChild = lpWidget->_children._lpHead; lpChild;
         lpChild = static_cast<const KWidget *>(lpChild->_lpNext))
        walk(lpChild, fButtonInset, out);
}

} // namespace

std::vector<std::string> labelsOutOfPlace(const KWidget *lpRoot, float fButtonInset) {
    std::vector<std::string> out;
    if (lpRoot)
        walk(lpRoot, fButtonInset, out);
    return out;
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
