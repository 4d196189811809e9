// The registry's test set-up.

#include "GGameFixture.h"

#include "GMusicPlayeriOS.h"
#include "KDebug.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KResource.h"

#include <cstring>
#include <fstream>

namespace ggametest {

namespace {

// Gives each test a fresh registry and makes fatal exits observable. The exit handler throws
// instead of ending the process, and the box's text is then read back from a log file that stays
// open across tests. Because that log only grows, the helpers look for the last error or count
// matching lines over the whole run.
orvtest::TempDir g_logDir;

/** The log goes to a file of the test program's own, so that error boxes can be read back. */
const std::string &logPath() {
    // The static initialiser runs once, so logging is enabled on the first call and later calls
    // only return the path.
    static const std::string g_szPath = [] {
        std::string szPath = g_logDir.file("log.txt");
        KQRN::enableLog(szPath.c_str(), "test", "1", false);
        return szPath;
    }();
    return g_szPath;
}

void throwOnExit(int32_t nStatus) { throw GameAborted{nStatus}; }

} // namespace

std::string lastAbortText() {
    static const std::string kMark = "Game: fatal error: ";
    std::ifstream in(logPath());
    std::string szLine, szText;
    bool bInside = false;
    // The box's text may span lines: keep everything after the last mark.
    while (std::getline(in, szLine)) {
        size_t nAt = szLine.find(kMark);
        if (nAt != std::string::npos) {
            szText = szLine.substr(nAt + kMark.size());
            // Colons at positions 2 and 5, as in "12:34:56 ...", mark the start of a new log entry
            // and so the end of the box's text. The length test comes first, which keeps both
            // index reads in range.
            bInside = true;
        } else if (bInside && szLine.size() > 10 && szLine[2] == ':' && szLine[5] == ':') {
            bInside = false;
        } else if (bInside) {
            szText += "\n" + szLine;
        }
    }
    return szText;
}

int logLinesWith(const std::string &szText) {
    std::ifstream in(logPath());
    std::string szLine;
    int nCount = 0;
    // A line counts once however often it holds the text. Counts include earlier tests, so compare
    // a count taken before with one taken after.
    while (std::getline(in, szLine))
        nCount += szLine.find(szText) != std::string::npos;
    return nCount;
}

void resetRegistry(GOptions &options) {
    // Everything loaded is freed first, while the window and options pointers are still set; they
    // are replaced below.
    GGame::unload(-1);
    GMusicPlayeriOS::stopBackgroundMusic();
    options = GOptions();
    GGame::_lpOptions = &options;
    GGame::_lpKWindow = nullptr;
    GGame::_lpGammaGraphics = nullptr;
    GGame::_lpFontSmall = nullptr;
    GGame::_bCanSfxLoadingFail = false;
    GGame::_nCurMusic = -1;
    for (int32_t &nVolume : GGame::_nMusicFadingVolume)
        nVolume = 100;
    GGame::_bOS3MusicPlayerActivated = false;
    GGame::_bPauseReq = false;
    GGame::_lpClockSource = nullptr;
    GGame::_lpSleepFunction = nullptr;
    memset(GGame::_mapWorld, 0, sizeof(GGame::_mapWorld));
}

void GGameFixture::SetUp() {
    logPath();
    KDebug::setExitHandler(throwOnExit);
    KMiscTools::setGameFolder(_dir.path().c_str());
    KResource::cleanup();
    KResource::initialize();
    resetRegistry(_options);
}

void GGameFixture::TearDown() {
    resetRegistry(_options);
    // The options record is a member of the fixture and dies with it, so the registry must not
    // keep its address.
    GGame::_lpOptions = nullptr;
    KDebug::setExitHandler(nullptr);
    KResource::cleanup();
}

void GGameFixture::writeData(const std::string &szName, const std::string &szContent) {
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(orvtest::writeFile(_dir.file(szName), szContent));
}

} // namespace ggametest
