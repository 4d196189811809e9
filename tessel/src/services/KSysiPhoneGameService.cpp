// KSysiPhone's game-service calls over the installed KGameServiceBackend. Results go out as
// K_EVENT_GAME_CENTER events on the main thread; a downloaded list replaces the previous one
// there, right before its event, so that the game reads a list that no other thread is changing.

#include "KSysiPhone.h"

#include "KEvent.h"
#include "KGameServiceBackend.h"
#include "KGameServiceLocal.h"
#include "KQRN.h"
#include "KSysiPhoneInternal.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace {

/** The program's game service from before main on: the local one, until something else is
 *  installed. It is set here, beside the calls that use it, so that every program that calls
 *  them has it. */
std::atomic<KGameServiceBackend *> g_lpBackend{&KGameServiceLocal::getDefault()};

std::mutex g_listsMutex;
std::vector<KGameServiceAchievement> g_achievements;
std::vector<KGameServiceDescription> g_descriptions;

thread_local KSysiPhoneAchievementDescr g_descr;

/** The installed service when the player is signed in, else null. */
KGameServiceBackend *signedInBackend() {
    KGameServiceBackend *lpBackend = g_lpBackend;
    return lpBackend && lpBackend->isAuthenticated() ? lpBackend : nullptr;
}

/** Copies at most nSize - 1 bytes of UTF-8 text and terminates it, never cutting a character
 *  in two. */
void copyUtf8(char *lpszDest, size_t nSize, const std::string &source) {
    size_t nLength = source.size();
    if (nLength > nSize - 1) {
        // Step back over continuation bytes (10xxxxxx) to the start of the cut character.
        nLength = nSize - 1;
        while (nLength > 0 && (static_cast<unsigned char>(source[nLength]) & 0xC0) == 0x80)
            nLength--;
    }
    memcpy(lpszDest, source.data(), nLength);
    lpszDest[nLength] = '\0';
}

} // namespace

void KSysiPhone::setGameService(KGameServiceBackend *lpBackend) {
    g_lpBackend = lpBackend;
    std::lock_guard<std::mutex> guard(g_listsMutex);
    g_achievements.clear();
    g_descriptions.clear();
}

bool KSysiPhone::isGameCenterAvailable() {
    return g_lpBackend.load() != nullptr;
}

void KSysiPhone::gameCenterAuthenticatePlayer() {
    KGameServiceBackend *lpBackend = g_lpBackend;
    if (!lpBackend) {
        KQRN::logMessage("iPhone: game service unavailable");
        return;
    }
    if (lpBackend->authenticate())
        gameCenterAuthenticated();
    else
        gameCenterAuthFailure("sign-in refused");
}

void KSysiPhone::gameCenterAuthenticated() {
    KSysiPhoneInternal::postGameServiceEvent(K_GAMECENTER_SIGNED_IN, 0, nullptr);
}

void KSysiPhone::gameCenterAuthFailure(const char *) {
    KSysiPhoneInternal::postGameServiceEvent(K_GAMECENTER_SIGN_IN_FAILED, 0, nullptr);
}

void KSysiPhone::gameCenterUploadScore(const char *lpszCategory, int64_t nScore) {
    if (KGameServiceBackend *lpBackend = signedInBackend())
        lpBackend->reportScore(lpszCategory ? lpszCategory : "", nScore);
}

void KSysiPhone::gameCenterUploadAchievement(const char *lpszIdentifier, double fPercentComplete) {
    if (KGameServiceBackend *lpBackend = signedInBackend())
        lpBackend->reportAchievement(lpszIdentifier ? lpszIdentifier : "", fPercentComplete);
}

void KSysiPhone::gameCenterDownloadAchievements() {
    KGameServiceBackend *lpBackend = signedInBackend();
    if (!lpBackend)
        return;
    std::vector<KGameServiceAchievement> list;
    if (!lpBackend->loadAchievements(list))
        list.clear();
    auto nCount = static_cast<int32_t>(list.size());
    KSysiPhoneInternal::postGameServiceEvent(K_GAMECENTER_ACHIEVEMENTS, nCount, [list = std::move(list)]() mutable {
        std::lock_guard<std::mutex> guard(g_listsMutex);
        g_achievements = std::move(list);
    });
}

void KSysiPhone::gameCenterDownloadAchievementsDescr() {
    KGameServiceBackend *lpBackend = signedInBackend();
    if (!lpBackend)
        return;
    std::vector<KGameServiceDescription> list;
    if (!lpBackend->loadDescriptions(list))
        list.clear();
    auto nCount = static_cast<int32_t>(list.size());
    KSysiPhoneInternal::postGameServiceEvent(K_GAMECENTER_DESCRIPTIONS, nCount, [list = std::move(list)]() mutable {
        std::lock_guard<std::mutex> guard(g_listsMutex);
        g_descriptions = std::move(list);
    });
}

const char *KSysiPhone::gameCenterGetDownloadedAchievementId(int32_t nIndex) {
    std::lock_guard<std::mutex> guard(g_listsMutex);
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= g_achievements.size())
        return nullptr;
    return g_achievements[static_cast<size_t>(nIndex)].szIdentifier.c_str();
}

double KSysiPhone::gameCenterGetDownloadedAchievementCompletion(int32_t nIndex) {
    std::lock_guard<std::mutex> guard(g_listsMutex);
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= g_achievements.size())
        return -1.0;
    return g_achievements[static_cast<size_t>(nIndex)].fPercentComplete;
}

KSysiPhoneAchievementDescr *KSysiPhone::gameCenterGetDownloadedAchievementsDescr(int32_t nIndex) {
    std::lock_guard<std::mutex> guard(g_listsMutex);
    if (nIndex < 0 || static_cast<size_t>(nIndex) >= g_descriptions.size())
        return nullptr;
    const KGameServiceDescription &entry = g_descriptions[static_cast<size_t>(nIndex)];
    memset(&g_descr, 0, sizeof(g_descr));
    copyUtf8(g_descr.szIdentifier, sizeof(g_descr.szIdentifier), entry.szIdentifier);
    copyUtf8(g_descr.szTitle, sizeof(g_descr.szTitle), entry.szTitle);
    copyUtf8(g_descr.szUnachievedDescription, sizeof(g_descr.szUnachievedDescription),
             entry.szUnachievedDescription);
    copyUtf8(g_descr.szAchievedDescription, sizeof(g_descr.szAchievedDescription), entry.szAchievedDescription);
    return &g_descr;
}

int64_t KSysiPhone::gameCenterGetBestScore(const char *lpszCategory) {
    int64_t nScore = 0;
    KGameServiceBackend *lpBackend = signedInBackend();
    if (!lpBackend || !lpBackend->loadBestScore(lpszCategory ? lpszCategory : "", nScore))
        return 0;
    return nScore;
}

void KSysiPhone::gameCenterShowLeaderboard(const char *lpszCategory, bool bAllTime) {
    if (KGameServiceBackend *lpBackend = signedInBackend())
        lpBackend->showLeaderboard(lpszCategory ? lpszCategory : "", bAllTime);
}

void KSysiPhone::gameCenterShowAchievements() {
    if (KGameServiceBackend *lpBackend = signedInBackend())
        lpBackend->showAchievements();
}

// The stand-in views return at once, so there is nothing to take down.
void KSysiPhone::gameCenterLeaderboardDismissed() {}
void KSysiPhone::gameCenterAchievementsDismissed() {}
