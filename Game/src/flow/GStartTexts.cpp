// The texts at start: the language file, the channel, and the check that every named message
// has a text.

#include "GGameFlow.h"

#include "GApp.h"
#include "GGame.h"
#include "KQRN.h"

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

} // namespace GFlow
