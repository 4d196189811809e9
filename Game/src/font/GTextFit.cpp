// The zoom that fits a text to its room or ends its ink before a box, and a name cut to its room
// (see GTextFit.h).

#include "GTextFit.h"

#include "GText.h"

#include <algorithm>

namespace GTextFit {

namespace {

constexpr const char *kEllipsis = "...";
/** A cut goes back to a word's start when that keeps this share of what a cut at a character would. */
constexpr float kWordCutShare = 0.6f;

bool isContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

} // namespace

float legibleZoom(float fNominalZoom) { return fNominalZoom * kLegibleShare; }

float zoomToFit(float fWidth, float fZoom, float fNominalZoom, float fRoom) {
    if (fWidth <= fRoom || fWidth <= 0)
        return fZoom;
    // A text's width grows with its zoom in proportion.
    return std::max(fZoom * std::max(fRoom, 0.0f) / fWidth, legibleZoom(fNominalZoom));
}

std::string cutToFit(const std::string &szText, float fRoom, const GWidthOf &widthOf, bool bKeepEnd) {
    if (widthOf(szText) <= fRoom)
        return szText;
    auto shown = [&](std::string szKept) {
        // No space left hanging at the cut.
        if (bKeepEnd)
            szKept.erase(0, std::min(szKept.find_first_not_of(' '), szKept.size()));
        else
            szKept.erase(szKept.find_last_not_of(' ') + 1);
        return bKeepEnd ? kEllipsis + szKept : szKept + kEllipsis;
    };
    std::string szKept = szText;
    while (!szKept.empty()) {
        // One whole character less at the cut end.
        if (bKeepEnd) {
            size_t n = 1;
            while (n < szKept.size() && isContinuation(szKept[n]))
                n++;
            szKept.erase(0, n);
        } else {
            size_t n = szKept.size() - 1;
            while (n > 0 && isContinuation(szKept[n]))
                n--;
            szKept.erase(n);
        }
        const std::string szShown = shown(szKept);
        const float fShown = widthOf(szShown);
        if (fShown > fRoom)
            continue;
        if (szKept.empty())
            return szShown;
        // A cut inside a word goes back to the word's start when that keeps most of what fits.
        const size_t nCut = szText.size() - szKept.size();
        const bool bInsideWord = bKeepEnd ? szText[nCut - 1] != ' ' && szText[nCut] != ' '
                                          : szText[szKept.size() - 1] != ' ' && szText[szKept.size()] != ' ';
        const size_t nSpace = bKeepEnd ? szKept.find(' ') : szKept.rfind(' ');
        if (bInsideWord && nSpace != std::string::npos) {
            const std::string szAtWord = shown(bKeepEnd ? szKept.substr(nSpace) : szKept.substr(0, nSpace));
            if (widthOf(szAtWord) >= fShown * kWordCutShare)
                return szAtWord;
        }
        return szShown;
    }
    return kEllipsis;
}

std::string cutToFit(GText *lpFont, const std::string &szText, float fRoom, float fKerning, float fZoom, bool bKeepEnd) {
    return cutToFit(
        szText, fRoom,
        [&](const std::string &szShown) {
            const float fWidth = lpFont ? lpFont->getStringWidth(szShown.c_str(), fKerning, fZoom, false) : 0;
            return fWidth > 0 ? fWidth : 0;
        },
        bKeepEnd);
}

float zoomToEndBefore(GText *lpFont, const char *lpszText, float fKerning, float fNominalZoom, float fRoom) {
    if (!lpFont || !lpszText)
        return fNominalZoom;
    // Anchored, the ink's right edge moves with the zoom in proportion.
    const GText::GInk ink = lpFont->getStringInk(lpszText, fKerning, fNominalZoom, false, GText::Placement::Anchored);
    return ink.empty() ? fNominalZoom : zoomToFit(ink.fRight, fNominalZoom, fNominalZoom, fRoom - kFrameClearance);
}

} // namespace GTextFit
