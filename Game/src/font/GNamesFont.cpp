// The font of the player's own names (see GNamesFont.h).

#include "GNamesFont.h"

#include "GFontSet.h"
#include "GGame.h"
#include "GText.h"

#include <cstring>

namespace {

/** The language whose small font has the names' page. */
constexpr const char *kNamesLanguage = "japanese";

} // namespace

GNamesFont::GNamesFont(const char *lpszLanguage) {
    _lpFont = GGame::_lpFontSmall;
    // Here the game's own font is only borrowed: _lpOwnFont stays null, so the destructor does not
    // delete it.
    if (lpszLanguage && strcmp(lpszLanguage, kNamesLanguage) == 0)
        return;
    const int32_t nPage = GFontSet::ownPagePicture(GFontSet::kFontSmall, kNamesLanguage);
    if (nPage < 0)
        return;
    // Loading comes before makeFont, which copies the picture pointer. Only a page loaded here is
    // recorded, so one that was already loaded outlives this object.
    if (!GGame::_lpGfx[nPage]) {
        GGame::load(nPage, false);
        _nLoadedPage = nPage;
    }
    _lpFont = _lpOwnFont = GFontSet::makeFont(GFontSet::kFontSmall, kNamesLanguage);
}

GNamesFont::~GNamesFont() {
    // The font goes before its page, so it never holds an unloaded picture.
    if (_lpOwnFont)
        GFontSet::deleteFont(_lpOwnFont);
    if (_nLoadedPage >= 0)
        GGame::unload(_nLoadedPage);
}

bool GNamesFont::isNeededFor(const char *lpszText) {
    GText *lpSmall = GGame::_lpFontSmall;
    if (!lpSmall || !lpszText)
        return false;
    // The loop has no step of its own because getCharIndex moves p past each character.
    for (const char *p = lpszText; *p;) {
        int32_t nPage = 0;
        if (lpSmall->getCharIndex(p, nPage, false) < 0)
            return true;
    }
    return false;
}
