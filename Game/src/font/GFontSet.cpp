// The four fonts by language (see GFontSet.h).

#include "GFontSet.h"

#include "GFont.h"
#include "GGame.h"
#include "GText.h"

#include <cstring>

namespace {

struct FontPage {
    int32_t nGfx; // -1: the page is not set
    float fKerning;
    int32_t nYOffset;
};

// The position in page is the page number that glyph records carry in nPage: page[0] serves
// records with nPage 0, page[1] those with nPage 1.
struct FontSetup {
    const GFont *lpTable;
    FontPage page[2];
};

// The values are the column numbers of kFonts, so their order must match the order of the setups
// in each row; kGroups is the column count.
enum LanguageGroup { kLatin = 0, kJapanese = 1, kKorean = 2, kChineseSimplified = 3, kGroups = 4 };

constexpr FontPage kNoPage = {-1, 0, 0};

// By font kind (small, big, small news, big news), then by language group.
const FontSetup kFonts[4][kGroups] = {
    {
        {g_fontSmallData, {{0, -3, 0}, kNoPage}},
        {g_fontSmallJpData, {{0, -3, 0}, {1, -2, 1}}},
        {g_fontSmallKrData, {{0, -3, -1}, {3, -2, 1}}},
        {g_fontSmallCnSimpData, {{0, -3, 0}, {5, 0, 1}}},
    },
    {
        {g_fontBigData, {{0, 1, 0}, kNoPage}},
        {g_fontBigJpData, {{0, 1, 1}, {2, -1, 0}}},
        {g_fontBigKrData, {{0, 1, 0}, {4, 0, 0}}},
        {g_fontBigCnSimpData, {{0, 1, 1}, {6, 0, 0}}},
    },
    {
        {g_fontSmallNewsData, {{37, -2, 0}, kNoPage}},
        {g_fontSmallNewsJpData, {{37, -2, 0}, {38, 0, 0}}},
        {g_fontSmallNewsKrData, {{37, -2, 0}, {39, 0, 0}}},
        {g_fontSmallNewsCnSimpData, {{37, -2, 0}, {40, 0, 0}}},
    },
    {
        {g_fontBigNewsData, {{37, 5, 0}, kNoPage}},
        {g_fontBigNewsJpData, {{37, 5, 0}, {38, 0, -3}}},
        {g_fontBigNewsKrData, {{37, 5, 0}, {39, 0, 0}}},
        {g_fontBigNewsCnSimpData, {{37, 5, 0}, {40, 0, -3}}},
    },
};

// Names are compared exactly, case included; null and any name not listed here fall to the Latin
// group.
LanguageGroup groupOf(const char *lpszLanguage) {
    if (!lpszLanguage)
        return kLatin;
    if (strcmp(lpszLanguage, "japanese") == 0)
        return kJapanese;
    if (strcmp(lpszLanguage, "korean") == 0)
        return kKorean;
    if (strcmp(lpszLanguage, "chinesesi") == 0)
        return kChineseSimplified;
    return kLatin;
}

const FontSetup &setupOf(GFontSet::GFontKind nKind, const char *lpszLanguage) {
    // A kind outside 0 to 3 takes the small font's row, which keeps the table index in bounds.
    const int32_t nRow = nKind >= GFontSet::kFontSmall && nKind <= GFontSet::kFontBigNews ? nKind : GFontSet::kFontSmall;
    return kFonts[nRow][groupOf(lpszLanguage)];
}

} // namespace

namespace GFontSet {

// The caller owns the font and ends it with deleteFont. The picture pointers are copied out of
// GGame::_lpGfx at this call, so a page loaded afterwards does not reach the font.
GText *makeFont(GFontKind nKind, const char *lpszLanguage) {
    const FontSetup &setup = setupOf(nKind, lpszLanguage);
    GText *lpFont = new GText();
    lpFont->setFontTable(setup.lpTable);
    for (int32_t nPage = 0; nPage < 2; nPage++) {
        const FontPage &page = setup.page[nPage];
        // The slot keeps the null picture and zero kerning that the GText constructor gave it.
        if (page.nGfx < 0)
            continue;
        lpFont->setKGraphic(GGame::_lpGfx[page.nGfx], nPage);
        lpFont->setGlobalKerning(nPage, page.fKerning);
        lpFont->setYOffset(nPage, page.nYOffset);
    }
    return lpFont;
}

void deleteFont(GText *&lpFont) {
    if (!lpFont)
        return;
    // The pages belong to the graphics table.
    lpFont->setKGraphic(nullptr, 1);
    lpFont->setKGraphic(nullptr, 0);
    delete lpFont;
    lpFont = nullptr;
}

// For kFontSmall, "japanese" selects row 0, column 1 and gives picture 1; "english" selects column
// 0, whose second page is kNoPage, and gives -1.
int32_t ownPagePicture(GFontKind nKind, const char *lpszLanguage) { return setupOf(nKind, lpszLanguage).page[1].nGfx; }

} // namespace GFontSet
