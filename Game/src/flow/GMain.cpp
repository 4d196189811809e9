// The game's entry: the log, opened before the shell starts, then the game object, the check
// that there is a desktop to show the game on, the options, the language, the window, then the
// whole game in GGame::play.

#include "GStartup.h"

#include "GApp.h"
#include "GGame.h"
#include "GOptions.h"
#include "KDebug.h"
#include "KDisplayCheck.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KSysiPhone.h"
#include "KOrientation.h"
#include "KWindow.h"
#include "TesselMain.h"

#include <cstdio>
#include <string>

namespace {

/** The one game object, from its making to the end of the entry. */
GGame *g_lpGame = nullptr;

/** What a start without a desktop says, in the log (which shows it on stderr too). */
constexpr const char *kNoDesktopLine =
    "no display: Orvalune HD needs a desktop session; SDL_VIDEODRIVER=offscreen runs it without one";

constexpr const char *kNoDisplayTitle = "Orvalune HD error";
constexpr const char *kNoDisplayText =
    "Display could not be created.\nPlease close other applications and try again.\nOrvalune HD may not support your "
    "computer.";

void passNamesToTexts(KWindow *lpWindow) {
    char szAdapter[256] = {};
    lpWindow->getAdapterName(szAdapter, sizeof(szAdapter));
    szAdapter[sizeof(szAdapter) - 1] = '\0';
    GApp::setDisplayName(szAdapter);
    GApp::setOSName(KMiscTools::getOSVersion());
}

void deleteGame() {
    GGame *lpGame = g_lpGame;
    g_lpGame = nullptr;
    delete lpGame;
}

} // namespace

bool GStartup::openLog() {
    if (KQRN::isLogOpen())
        return true;
    char szFolder[sizeof(GGame::_szGameStatePath)];
    if (!GGame::makeStateFolder(szFolder, sizeof(szFolder)))
        return false;
    const std::string szPath = std::string(szFolder) + "/log.txt";
    KQRN::enableLog(szPath.c_str(), kTitle, kVersion, true);
    return KQRN::isLogOpen();
}

void tesselStartLog() { GStartup::openLog(); }

int tesselMain(int, char **) {
    KMiscTools::initMiscTools();
    const bool bLog = GStartup::openLog();
    g_lpGame = new GGame();

    // Without a desktop nobody would ever see the game: it says why and ends as a failure.
    if (kHasNoDisplay()) {
        KQRN::logMessage("%s", kNoDesktopLine);
        if (!bLog)
            fprintf(stderr, "%s\n", kNoDesktopLine);
        deleteGame();
        KDebug::terminate(KDebug::kFailureStatus);
    }

    GOptions options;
    GStartup::readOptions(options);
    GStartup::chooseLanguage(options, KSysiPhone::getDeviceLanguages());
    if (!options.bDisableShield)
        KSysDebug::catchExceptions(sysExceptionHandler);

    options.nRendererUsed = options.nRenderer;
    KWindow *lpWindow = KQRN::createKWindow(options.nRenderer, false, false);
    if (!lpWindow || !lpWindow->createGameWindow(GStartup::kScreenWidth, GStartup::kScreenHeight,
                                                 GStartup::windowDepth(options), GStartup::isWindowed(options),
                                                 GStartup::kTitle, K_ORIENTATION_LANDSCAPE_RIGHT)) {
        KQRN::logMessage("Game: the game window cannot be created");
        KMiscTools::alertBox(kNoDisplayTitle, kNoDisplayText, "Ok", nullptr);
        delete lpWindow;
        deleteGame();
        // Without a display the game has failed: the program says so in its status.
        KDebug::terminate(KDebug::kFailureStatus);
    }

    lpWindow->setMaxFrameRate(0);
    passNamesToTexts(lpWindow);
    GGame::play(lpWindow, &options);

    delete lpWindow;
    deleteGame();
    return 0;
}
