// The game service in the real shell, headless: two runs of the application shell in two
// processes of their own (this test program started again) over one user state folder. The
// first signs in, earns an achievement and posts a score; the second, a restart, finds them.
// The answers reach the game's window callback as KEvent 108, as the game receives them.

#include "KEvent.h"
#include "KQRN.h"
#include "KSysiPhone.h"
#include "KWindow.h"
#include "TestSupport.h"
#include "TesselAppDelegate.h"

#include <gtest/gtest.h>

#include <spawn.h>
#include <sys/wait.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

extern char **environ;

namespace {

constexpr const char *kModeVariable = "ORV_GAMESERVICE_SHELL_RUN";
constexpr const char *kResultVariable = "ORV_GAMESERVICE_SHELL_RESULT";
constexpr const char *kAchievement = "OrvaluneHDFull_achievement_03";

/** What one run saw, one line an answer, in the order they came. */
std::string g_szSeen;

bool recordShellEvent(KEvent *lpEvent) {
    if (lpEvent->nType != K_EVENT_GAME_CENTER)
        return false;
    char szLine[512];
    snprintf(szLine, sizeof(szLine), "kind %d count %d\n", lpEvent->nGameCenterKind, lpEvent->nGameCenterCount);
    g_szSeen += szLine;
    // The game reads the downloaded lists while it handles the event.
    for (int32_t i = 0; lpEvent->nGameCenterKind == K_GAMECENTER_ACHIEVEMENTS && i < lpEvent->nGameCenterCount; i++) {
        snprintf(szLine, sizeof(szLine), "achievement %s %g\n", KSysiPhone::gameCenterGetDownloadedAchievementId(i),
                 KSysiPhone::gameCenterGetDownloadedAchievementCompletion(i));
        g_szSeen += szLine;
    }
    for (int32_t i = 0; lpEvent->nGameCenterKind == K_GAMECENTER_DESCRIPTIONS && i < lpEvent->nGameCenterCount; i++) {
        KSysiPhoneAchievementDescr *lpDescr = KSysiPhone::gameCenterGetDownloadedAchievementsDescr(i);
        g_szSeen += std::string("title ") + (lpDescr ? lpDescr->szTitle : "none") + "\n";
    }
    return false;
}

/** The game's entry in the child: the window as the game makes it, then the game service's
 *  calls as the game makes them, each answer awaited frame by frame. */
int gameEntry(int, char **) {
    KWindow *lpWindow = KQRN::createKWindow(K_OPENGL, false, false);
    if (!lpWindow || !lpWindow->createGameWindow(800, 600, 32, true, "Orvalune HD", 1)) {
        delete lpWindow;
        return 1;
    }
    lpWindow->setQRNCallBack(recordShellEvent);
    auto waitForKind = [lpWindow](int32_t nKind) {
        std::string szKind = "kind " + std::to_string(nKind) + " ";
        for (int i = 0; i < 300 && g_szSeen.find(szKind) == std::string::npos; i++)
            lpWindow->flipBackBuffer();
    };
    if (KSysiPhone::isGameCenterAvailable()) {
        KSysiPhone::gameCenterAuthenticatePlayer();
        waitForKind(K_GAMECENTER_SIGNED_IN);
        KSysiPhone::gameCenterDownloadAchievements();
        waitForKind(K_GAMECENTER_ACHIEVEMENTS);
        KSysiPhone::gameCenterDownloadAchievementsDescr();
        waitForKind(K_GAMECENTER_DESCRIPTIONS);
        if (std::string(getenv(kModeVariable)) == "earn") {
            KSysiPhone::gameCenterUploadAchievement(kAchievement, 100.0);
            KSysiPhone::gameCenterUploadScore("OrvaluneHDScore", 4321);
        }
    }
    delete lpWindow;
    return 0;
}

/** Runs this program again as the child test below; its exit status. */
int runChild(const std::string &szMode, const std::string &szResult, const std::string &szStateHome,
             const std::string &szBundle) {
    const std::vector<std::string> settings = {std::string(kModeVariable) + "=" + szMode,
                                               std::string(kResultVariable) + "=" + szResult,
                                               "XDG_DATA_HOME=" + szStateHome,
                                               "ORV_BUNDLE_DIR=" + szBundle,
                                               "SDL_VIDEODRIVER=offscreen",
                                               "SDL_AUDIODRIVER=dummy"};
    std::vector<std::string> environment;
    for (char **lpEntry = environ; *lpEntry; lpEntry++) {
        std::string szEntry = *lpEntry;
        bool bReplaced = false;
        for (const std::string &szSetting : settings)
            bReplaced = bReplaced || szEntry.compare(0, szSetting.find('=') + 1, szSetting, 0, szSetting.find('=') + 1) == 0;
        if (!bReplaced)
            environment.push_back(szEntry);
    }
    environment.insert(environment.end(), settings.begin(), settings.end());
    std::vector<char *> envp;
    for (std::string &szEntry : environment)
        envp.push_back(szEntry.data());
    envp.push_back(nullptr);
    std::string szProgram = "/proc/self/exe";
    std::string szFilter = "--gtest_filter=GameServiceShell.ChildRun";
    std::string szBrief = "--gtest_brief=1";
    char *argv[] = {szProgram.data(), szFilter.data(), szBrief.data(), nullptr};
    pid_t nPid = 0;
    if (posix_spawn(&nPid, szProgram.c_str(), nullptr, nullptr, argv, envp.data()) != 0)
        return -1;
    int nStatus = 0;
    if (waitpid(nPid, &nStatus, 0) != nPid)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 128 + WTERMSIG(nStatus);
}

using orvtest::readText;

TEST(GameServiceShell, ChildRun) {
    const char *lpszMode = getenv(kModeVariable);
    if (!lpszMode)
        GTEST_SKIP() << "runs only as the child of AnAchievementEarnedInOneRunIsThereAfterARestart";
    g_szSeen.clear();
    int nStatus = tesselApplicationMain(0, nullptr, gameEntry);
    EXPECT_EQ(nStatus, 0);
    ASSERT_TRUE(orvtest::writeFile(getenv(kResultVariable), g_szSeen));
}

TEST(GameServiceShell, AnAchievementEarnedInOneRunIsThereAfterARestart) {
    orvtest::TempDir dir;
    const std::string szBundle = dir.file("bundle");
    ASSERT_TRUE(orvtest::writeFile(dir.file("bundle/Info.plist"),
                                   "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                                   "<key>enable_GLES2</key><string>yes</string></dict></plist>\n"));
    ASSERT_TRUE(orvtest::writeFile(dir.file("bundle/achievements.txt"),
                                   std::string(kAchievement) + "\tSharp shooter\tNot yet\tDone\n"));

    ASSERT_EQ(runChild("earn", dir.file("first.txt"), dir.file("xdg"), szBundle), 0);
    EXPECT_EQ(readText(dir.file("first.txt")), "kind 1 count 0\n"
                                               "kind 3 count 0\n"
                                               "kind 4 count 1\n"
                                               "title Sharp shooter\n");
    EXPECT_FALSE(readText(dir.file("xdg/Quillmoor Games/Orvalune HD/gameservice.txt")).empty());

    ASSERT_EQ(runChild("restart", dir.file("second.txt"), dir.file("xdg"), szBundle), 0);
    EXPECT_EQ(readText(dir.file("second.txt")), "kind 1 count 0\n"
                                                "kind 3 count 1\n"
                                                "achievement OrvaluneHDFull_achievement_03 100\n"
                                                "kind 4 count 1\n"
                                                "title Sharp shooter\n");
}

} // namespace
