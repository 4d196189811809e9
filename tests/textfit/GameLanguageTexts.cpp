// The game's texts in its language (see GameLanguageTexts.h).

#include "GameLanguageTexts.h"

#include "GApp.h"
#include "GGame.h"
#include "KSysiPhone.h"

namespace textfit {

// Collects the texts from the game's live tables as they stand at the call, so the language and
// players must be loaded beforehand. Translated texts go through add, where printf conversions
// stand for any value; names and credits go through addName, literally.
LanguageTexts gameLanguageTexts() {
    LanguageTexts texts(GApp::_szLangName);
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++)
        if (const char *lpszText = GApp::_lpszGameText[nId - GApp::kFirstMessage])
            texts.add(lpszText);
    // The first null description ends the list.
    for (int32_t i = 0; const KSysiPhoneAchievementDescr *lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(i);
         i++) {
        texts.add(lpDescr->szTitle);
        texts.add(lpDescr->szUnachievedDescription);
        texts.add(lpDescr->szAchievedDescription);
    }
    for (const GPlayer &player : GGame::_player)
        if (player.szName[0])
            texts.addName(player.szName);
    for (const char *lpszCredit : GGame::_lpszCredit)
        if (lpszCredit)
            texts.addName(lpszCredit);
    return texts;
}

} // namespace textfit
