// The game service's eight achievements: earning one (once a game, reported at once when the
// service is ready, with a banner), bringing the service in step with what this game earned
// once the player has signed in, and taking the service's titles and texts.

#include "GLevel.h"

#include "GGCNotification.h"
#include "GGame.h"
#include "KQRN.h"
#include "KSysiPhone.h"

#include <cstring>

namespace {

constexpr double kComplete = 100.0;

/** Copies at most nSize - 1 bytes of a UTF-8 text, never cutting a character in two. */
void copyText(char *lpszDest, size_t nSize, const char *lpszSrc) {
    size_t nLength = strnlen(lpszSrc, nSize);
    if (nLength >= nSize) {
        nLength = nSize - 1;
        while (nLength > 0 && (static_cast<unsigned char>(lpszSrc[nLength]) & 0xC0) == 0x80)
            nLength--;
    }
    memcpy(lpszDest, lpszSrc, nLength);
    lpszDest[nLength] = '\0';
}

} // namespace

void GLevel::completeAchievement(int32_t nIndex) {
    if (nIndex < 0 || nIndex >= kAchievements)
        return;
    GState &s = state();
    if (s.bAchievement[nIndex])
        return;
    s.bAchievement[nIndex] = 1;
    KQRN::logMessage("Game: achievement %d earned", nIndex + 1);
    if (!GGame::_bGameCenterReady)
        return; // the next synchronisation reports it
    KSysiPhone::gameCenterUploadAchievement(g_szGameCenterAchievementId[nIndex], kComplete);
    GGCNotification::notify(g_szGameCenterAchievementTitle[nIndex], g_szGameCenterAchievementName[nIndex]);
}

void GLevel::updateGameCenterAchievements(int32_t nCount) {
    bool bKnown[kAchievements] = {};
    bool bComplete[kAchievements] = {};
    for (int32_t i = 0; i < nCount; i++) {
        const char *lpszId = KSysiPhone::gameCenterGetDownloadedAchievementId(i);
        if (!lpszId)
            continue;
        for (int32_t k = 0; k < kAchievements; k++) {
            if (strcmp(lpszId, g_szGameCenterAchievementId[k]) != 0)
                continue;
            bKnown[k] = true;
            bComplete[k] = KSysiPhone::gameCenterGetDownloadedAchievementCompletion(i) >= kComplete;
        }
    }
    const GState &s = state();
    for (int32_t k = 0; k < kAchievements; k++) {
        bool bEarned = s.bAchievement[k] != 0;
        if (!bKnown[k])
            KSysiPhone::gameCenterUploadAchievement(g_szGameCenterAchievementId[k], bEarned ? kComplete : 0.0);
        else if (!bComplete[k] && bEarned)
            KSysiPhone::gameCenterUploadAchievement(g_szGameCenterAchievementId[k], kComplete);
    }
}

void GLevel::setGameCenterAchievementsDescr(int32_t nCount) {
    for (int32_t i = 0; i < nCount; i++) {
        const KSysiPhoneAchievementDescr *lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(i);
        if (!lpDescr)
            continue;
        for (int32_t k = 0; k < kAchievements; k++) {
            if (strcmp(lpDescr->szIdentifier, g_szGameCenterAchievementId[k]) != 0)
                continue;
            copyText(g_szGameCenterAchievementTitle[k], sizeof(g_szGameCenterAchievementTitle[k]), lpDescr->szTitle);
            copyText(g_szGameCenterAchievementName[k], sizeof(g_szGameCenterAchievementName[k]),
                     lpDescr->szAchievedDescription);
            break;
        }
    }
}
