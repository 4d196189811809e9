// The font object's settings and the measuring of strings.

#include "GText.h"

#include "KGraphic.h"
#include "KSysDebug.h"

#include <algorithm>

GText::GText() : _lpKGraphic{}, _lpFontTable(nullptr), _nYOffset{}, _fKerning{}, _fBlend(1.0f) {}

GText::~GText() {
    // The pages are shared between fonts and belong to the graphics table.
    for (int32_t i = kPages - 1; i >= 0; i--)
        _lpKGraphic[i] = nullptr;
}

bool GText::checkPage(int32_t nPage) const {
    bool bValid = nPage >= 0 && nPage < kPages;
    KAssert(bValid);
    return bValid;
}

void GText::setKGraphic(KGraphic *lpGraphic, int32_t nPage) {
    if (checkPage(nPage))
        _lpKGraphic[nPage] = lpGraphic;
}

KGraphic *GText::getKGraphicPtr(int32_t nPage) { return checkPage(nPage) ? _lpKGraphic[nPage] : nullptr; }

void GText::setFontTable(const GFont *lpTable) {
    _lpFontTable = lpTable;
    // The records by code, each code's first record kept: a table of thousands of characters
    // (the Japanese small font's) is searched in a few steps.
    _byCode.clear();
    for (int32_t i = 0; lpTable && lpTable[i].nCode != 0; i++)
        _byCode.push_back({lpTable[i].nCode, i});
    std::stable_sort(_byCode.begin(), _byCode.end(),
                     [](const std::pair<uint16_t, int32_t> &a, const std::pair<uint16_t, int32_t> &b) { return a.first < b.first; });
}

void GText::setGlobalKerning(int32_t nPage, float fKerning) {
    if (checkPage(nPage))
        _fKerning[nPage] = fKerning;
}

void GText::setYOffset(int32_t nPage, int32_t nOffset) {
    if (checkPage(nPage))
        _nYOffset[nPage] = nOffset;
}

void GText::setBlend(float fBlend) { _fBlend = fBlend; }

void GText::setAlphaMode(int32_t nMode) {
    for (KGraphic *lpPage : _lpKGraphic)
        if (lpPage)
            lpPage->setAlphaMode(nMode);
}

void GText::setBlitColor(float r, float g, float b, float a) {
    for (KGraphic *lpPage : _lpKGraphic)
        if (lpPage)
            lpPage->setBlitColor(r, g, b, a);
}

float GText::getStringWidth(const char *lpszText, float fKerning, float fZoom, bool bFirstKern) {
    if (!lpszText || !_lpFontTable || getNumChars(lpszText) < 1)
        return -1;
    float fWidth = 0;
    forEachGlyph(lpszText, bFirstKern, [&](const GFont &glyph, int32_t nPage, bool bKernBefore) {
        if (bKernBefore)
            fWidth += glyph.nKernBefore;
        fWidth += glyph.nAdvance + fKerning + _fKerning[nPage];
    });
    return fWidth * fZoom;
}
