// The pictures loaded before the loading screen: the font pages of the language, the channel
// picture, the cursor, the loading screen's own pictures and the particles (ids 0 to 11).

#include "GGameFlow.h"

#include "GGame.h"
#include "GGameLoader.h"

#include <cstring>

namespace {

constexpr int32_t kLastStartPicture = 11;

struct LanguagePages {
    const char *lpszLanguage;
    int32_t nPages[3];
};

// The font pages of the languages with their own characters: small, big and news pages.
const LanguagePages kPages[] = {
    {"japanese", {1, 2, 38}},
    {"korean", {3, 4, 39}},
    {"chinesesi", {5, 6, 40}},
};

} // namespace

namespace GFlow {

void loadStartPictures(const char *lpszLanguage) {
    for (const LanguagePages &language : kPages) {
        if (lpszLanguage && strcmp(lpszLanguage, language.lpszLanguage) == 0)
            for (int32_t nId : language.nPages)
                GGame::_gfx[nId].bStart = true;
    }
    for (int32_t nId = 0; nId <= kLastStartPicture; nId++) {
        if (!GResources::isPictureId(nId))
            continue;
        GGame::load(nId, true);
        GLoader::finishPicture(nId);
    }
}

} // namespace GFlow
