// Level loading benchmark: the mean time to load one of the game's 111 levels as a level starts
// (its row of the level table, the level file, the ball and launcher path files with their
// arc-length tables, overlays, switches and puzzles), against the time it takes only to read the
// same files and take their text apart (every ini line indexed, every number of a path file
// converted): the limit of this work. Headless: the level measures with the picture files.

#include "GGame.h"
#include "GLevel.h"
#include "GOptions.h"
#include "GResourceArchiveManagerVRX.h"
#include "KIniReader.h"
#include "KMiscTools.h"
#include "KResource.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kLevels = 111;
constexpr double kTargetRatio = 3.0;
constexpr double kTargetMillis = 5.0;

using Clock = std::chrono::steady_clock;

double millisSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

/** The files one level reads, found once before timing. */
struct LevelFiles {
    std::string szLevel;
    std::vector<std::string> paths;
};

/** Converts every number of a path file's text: what any reader of it must do at least. */
double tokenizePath(const char *lpszText) {
    double fSum = 0;
    for (const char *p = lpszText; *p;) {
        char *lpszEnd = nullptr;
        float f = strtof(p, &lpszEnd);
        if (lpszEnd != p) {
            fSum += f;
            p = lpszEnd;
        } else {
            p++;
        }
    }
    return fSum;
}

/** The reference: read the level file and index it, read each path file and convert its
 *  numbers. */
double readTextOnly(const LevelFiles &files) {
    double fSum = 0;
    KIniReader reader;
    reader.setIni(GGame::getPath(files.szLevel.c_str(), G_PATH_CONFIG));
    char szValue[260];
    reader.getString("assets", "path", szValue, sizeof(szValue));
    fSum += szValue[0];
    for (const std::string &szPath : files.paths) {
        unsigned char *lpData = nullptr;
        uint32_t nSize = 0;
        if (!KResource::loadResource(GGame::getPath(szPath.c_str(), G_PATH_CONFIG), lpData, nSize))
            continue;
        std::string szText(reinterpret_cast<const char *>(lpData), nSize);
        delete[] lpData;
        fSum += tokenizePath(szText.c_str());
    }
    return fSum;
}

/** One level as a new level starts it in slot 1, in a fresh physics world as every level
 *  has. */
void loadLevel(GLevel &level, int32_t nLevel) {
    GBody::cleanupAll();
    GBody::initializeAll();
    GState &s = level.state();
    s.nLevel = nLevel;
    s.bInProgress = 0;
    level.readLevelTable();
    char szName[64];
    snprintf(szName, sizeof(szName), "level%d.ini", s.nLevelFile);
    level.setup();
    level.readLevel(szName);
}

} // namespace

int main(int argc, char **argv) {
    int nRounds = argc > 1 ? atoi(argv[1]) : 3;
    nRounds = nRounds < 1 ? 1 : nRounds > 20 ? 20 : nRounds;
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    KResource::addArchiveManager(new GResourceArchiveManagerVRX());
    if (KResource::addArchive(ORV_BUNDLE_DIR "/data_ipad.gpk", 0, nullptr) != K_RES_OK) {
        fprintf(stderr, "cannot mount %s/data_ipad.gpk\n", ORV_BUNDLE_DIR);
        return 1;
    }
    GOptions options;
    GGame::_lpOptions = &options;
    GBody::initializeAll();
    auto level = std::make_unique<GLevel>(nullptr);
    level->_nActiveState = 1;

    // The files of every level, from a first load (which also warms the file cache).
    std::vector<LevelFiles> files;
    for (int32_t nLevel = 1; nLevel <= kLevels; nLevel++) {
        loadLevel(*level, nLevel);
        const GState &s = level->state();
        LevelFiles entry;
        entry.szLevel = "level" + std::to_string(s.nLevelFile) + ".ini";
        entry.paths = {s.szBallPath, s.szLauncherPath};
        files.push_back(entry);
    }

    double fBestLoad = 1e9, fBestText = 1e9, fSink = 0;
    for (int nRound = 0; nRound < nRounds; nRound++) {
        auto start = Clock::now();
        for (int32_t nLevel = 1; nLevel <= kLevels; nLevel++)
            loadLevel(*level, nLevel);
        double fLoad = millisSince(start) / kLevels;
        start = Clock::now();
        for (const LevelFiles &entry : files)
            fSink += readTextOnly(entry);
        double fText = millisSince(start) / kLevels;
        printf("round %d: level load %.3f ms, text alone %.3f ms, ratio %.2f\n", nRound, fLoad, fText, fLoad / fText);
        fBestLoad = fLoad < fBestLoad ? fLoad : fBestLoad;
        fBestText = fText < fBestText ? fText : fBestText;
    }
    printf("level load (best mean of %d levels) %.3f ms (target at most %.1f ms), text alone %.3f ms: ratio %.2f "
           "(target at most %.1f)\n",
           kLevels, fBestLoad, kTargetMillis, fBestText, fBestLoad / fBestText, kTargetRatio);
    level->cleanup();
    level.reset();
    GBody::cleanupAll();
    GGame::_lpOptions = nullptr;
    return fSink == -1 ? 1 : 0;
}
