// The texts at start: the language file, the channel, the check that every named message has a
// text, and the options' language following the texts that were loaded.

#include "GGameFlow.h"

#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "KQRN.h"

#include <cstdio>
#include <cstring>

namespace GFlow {

void loadTexts(const char *lpszLanguage) {
    GApp::setLanguage(lpszLanguage);
    GGame::readChannel();
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++) {
        uint32_t nIndex = nId - GApp::kFirstMessage;
        const char *lpszName = GApp::_lpszIdTable[nIndex];
        if (!lpszName[0] || GApp::getMessage(nId))
            continue;
        // getMessage has reported the missing text; its name stands in, so that every text the
        // screens draw or format exists.
        KQRN::logMessage("Game: message %s shows its name", lpszName);
        GApp::_lpszGameText[nIndex] = lpszName;
    }
}

void followLoadedLanguage(GOptions &options) {
    if (strcmp(options.szLanguage, GApp::_szLangName) != 0)
        snprintf(options.szLanguage, sizeof(options.szLanguage), "%s", GApp::_szLangName);
}

} // namespace GFlow
