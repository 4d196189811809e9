// save: writes and restores a saved game (4,460,136 bytes) and the players file (13,816 bytes)
// with every check the game makes (digest, scrambling, ranges, the crash-safe writer's fsyncs
// and rename), and prints each as a ratio to a plain write-and-fsync (and a plain read) of the
// same bytes in the same run. Targets: at most 1.2 to write, 1.5 to restore. It also prints how
// long a focus-loss save (saved game, players file, options) holds the main thread.
//
// Usage: save [folder]   (default: a new folder under the current one, on its disk)

#include "GApp.h"
#include "GBackgroundSave.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GOptions.h"
#include "KMiscTools.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr int kRounds = 15;
constexpr double kWriteTarget = 1.2;
constexpr double kRestoreTarget = 1.5;
constexpr double kFrameMillis = 1000.0 / 60;

double millisOf(const std::function<void()> &work) {
    auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

/** The median of kRounds runs. */
double median(const std::function<void()> &work) {
    std::vector<double> times;
    for (int i = 0; i < kRounds; i++)
        times.push_back(millisOf(work));
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

void plainWrite(const std::string &szPath, const std::vector<uint8_t> &bytes) {
    int nFd = open(szPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (nFd < 0 || write(nFd, bytes.data(), bytes.size()) != ssize_t(bytes.size()) || fsync(nFd) != 0)
        fprintf(stderr, "plain write of %s failed\n", szPath.c_str());
    if (nFd >= 0)
        close(nFd);
}

void plainRead(const std::string &szPath, std::vector<uint8_t> &bytes) {
    int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd < 0 || read(nFd, bytes.data(), bytes.size()) != ssize_t(bytes.size()))
        fprintf(stderr, "plain read of %s failed\n", szPath.c_str());
    if (nFd >= 0)
        close(nFd);
}

/** Drops a file's pages from the page cache (they are clean after the writer's fsync), so that
 *  the next read comes from the disk. */
void evict(const std::string &szPath) {
    int nFd = open(szPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (nFd >= 0) {
        posix_fadvise(nFd, 0, 0, POSIX_FADV_DONTNEED);
        close(nFd);
    }
}

std::vector<uint8_t> fileBytes(const std::string &szPath) {
    std::vector<uint8_t> bytes(std::filesystem::file_size(szPath));
    plainRead(szPath, bytes);
    return bytes;
}

/** A game under way in level slot 1: some waves, a score, level 40. */
void makeGame(GLevel &level) {
    GState &s = level._state[1];
    s.nLevel = 40;
    s.nBestLevel = 40;
    s.nScore[0] = 123456;
    s.bInProgress = 1;
    s.nLevelFile = 1; // in the bench's data set (main)
    s.nBackground = 1;
    s._nWaveCount = 20;
    for (int32_t w = 0; w < s._nWaveCount; w++) {
        s._wave[w].nState = 3;
        s._wave[w].nBalls = 100;
        for (int32_t b = 0; b < 100; b++) {
            s._wave[w].ball[b].initialize();
            s._wave[w].ball[b].nColor = b % 6;
            s._wave[w].ball[b].fDistance = 33.0 * b;
        }
    }
}

bool report(const char *lpszWhat, double fMillis, double fPlainMillis, double fTarget) {
    double fRatio = fMillis / fPlainMillis;
    bool bMet = fRatio <= fTarget;
    printf("%-28s %8.2f ms   plain %8.2f ms   ratio %5.2f   target <= %.1f  %s\n", lpszWhat, fMillis, fPlainMillis,
           fRatio, fTarget, bMet ? "met" : "NOT MET");
    return bMet;
}

} // namespace

int main(int argc, char **argv) {
    std::string szFolder = argc > 1 ? argv[1] : std::string();
    bool bOwnFolder = szFolder.empty();
    if (bOwnFolder) {
        char szTemplate[] = "save-bench-XXXXXX";
        if (!mkdtemp(szTemplate))
            return 1;
        szFolder = std::filesystem::absolute(szTemplate).string();
    }
    snprintf(GGame::_szGameStatePath, sizeof(GGame::_szGameStatePath), "%s", szFolder.c_str());
    // The level file that the restore checks a level under way can start from.
    std::filesystem::create_directories(szFolder + "/data/config");
    std::ofstream(szFolder + "/data/config/level1.ini") << "[assets]\nbackground=1\n";
    KMiscTools::setGameFolder(szFolder.c_str());
    snprintf(GApp::_szChannelName, sizeof(GApp::_szChannelName), "%s", "bench");
    GGame::resetPlayers();
    snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
    GGame::_nActivePlayer = 0;
    GOptions options;
    GGame::_lpOptions = &options;
    auto *lpLevel = new GLevel(nullptr);
    lpLevel->_nActiveState = 1;
    auto *lpMinigame = new GMinigame(nullptr);
    GGame::_lpLevel = lpLevel;
    GGame::_lpMinigame = lpMinigame;
    makeGame(*lpLevel);

    const std::string szGame = szFolder + "/player.gam", szPlayers = szFolder + "/players.dat";
    GGame::saveGame();
    GGame::savePlayers();
    std::vector<uint8_t> gameBytes = fileBytes(szGame), playersBytes = fileBytes(szPlayers);
    const std::string szPlainGame = szFolder + "/plain.gam", szPlainPlayers = szFolder + "/plain.dat";

    printf("save: %zu-byte saved game, %zu-byte players file, median of %d rounds, in %s\n", gameBytes.size(),
           playersBytes.size(), kRounds, szFolder.c_str());
    bool bMet = true;
    bMet &= report("saved game: write", median([] { GGame::saveGame(); }),
                   median([&] { plainWrite(szPlainGame, gameBytes); }), kWriteTarget);
    bMet &= report("saved game: restore", median([] { GGame::restoreGame(); }),
                   median([&] { plainRead(szPlainGame, gameBytes); }), kRestoreTarget);
    bMet &= report("players file: write", median([] { GGame::savePlayers(); }),
                   median([&] { plainWrite(szPlainPlayers, playersBytes); }), kWriteTarget);
    bMet &= report("players file: restore", median([] { GGame::restorePlayers(); }),
                   median([&] { plainRead(szPlainPlayers, playersBytes); }), kRestoreTarget);
    if (lpLevel->_state[1].nLevel != 40)
        fprintf(stderr, "the saved game did not restore\n");

    // The same restores from the disk rather than from the page cache.
    bMet &= report("saved game: restore (disk)", median([&] {
                       evict(szGame);
                       GGame::restoreGame();
                   }),
                   median([&] {
                       evict(szPlainGame);
                       plainRead(szPlainGame, gameBytes);
                   }),
                   kRestoreTarget);
    if (lpLevel->_state[1].nLevel != 40)
        fprintf(stderr, "the saved game did not restore\n");

    // A focus loss during play: the saved game, the players file and the options, copied on the
    // main thread and written on a thread of their own; then until all three are on the disk.
    double fHeldMillis = 0;
    double fAllMillis = median([&] {
        fHeldMillis = millisOf([] { GBackgroundSave::saveAll(); });
        GBackgroundSave::wait();
    });
    double fSyncMillis = median([] {
        GGame::saveGame();
        GGame::savePlayers();
        GGame::saveOptions();
    });
    printf("focus-loss save holds the main thread %.2f ms (%.2f frames at 60 Hz); on the disk after %.2f ms "
           "(%.2f ms when written on the main thread)\n",
           fHeldMillis, fHeldMillis / kFrameMillis, fAllMillis, fSyncMillis);

    GGame::_lpLevel = nullptr;
    GGame::_lpMinigame = nullptr;
    delete lpMinigame;
    delete lpLevel;
    if (bOwnFolder)
        std::filesystem::remove_all(szFolder);
    return bMet ? 0 : 1;
}
