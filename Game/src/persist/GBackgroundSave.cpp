// The background save: one thread per save, started after the previous one has been joined.

#include "GBackgroundSave.h"

#include "GOptionsFile.h"
#include "GPlayersFile.h"
#include "GSaveStatus.h"
#include "GSavedGameFile.h"
#include "KSafeFile.h"
#include "KSysThread.h"

#include <cstdlib>

namespace {

enum : int32_t { kGame = 1, kPlayers = 2, kOptions = 4, kAll = kGame | kPlayers | kOptions };

KSysThread *g_lpThread = nullptr;

void commitPrepared(void *, int32_t nFiles) {
    if (nFiles & kGame)
        GSavedGameFile::commitSave();
    if (nFiles & kPlayers)
        GPlayersFile::commitSave();
    if (nFiles & kOptions)
        GOptionsFile::commitSave();
    GSaveStatus::ended();
}

} // namespace

namespace GBackgroundSave {

void saveAll() {
    // A program that ends while a save runs (an error box's exit) lets the save finish first,
    // before the buffers' paths are destroyed.
    static const bool bWaitsAtExit = std::atexit(wait) == 0;
    (void)bWaitsAtExit;
    wait();
    int32_t nFiles = (GSavedGameFile::prepareSave() ? kGame : 0) | (GPlayersFile::prepareSave() ? kPlayers : 0) |
                     (GOptionsFile::prepareSave() ? kOptions : 0);
    GSaveStatus::began();
    // A file that could not be made ready (no state folder, no player) is not saved: for the
    // player, a write that failed.
    if (nFiles != kAll)
        GSaveStatus::written(false);
    if (!nFiles) {
        GSaveStatus::ended();
        return;
    }
    g_lpThread = new KSysThread(commitPrepared, nullptr, nFiles);
    if (!g_lpThread->isStarted()) {
        // No thread to be had: the files are written here and now.
        delete g_lpThread;
        g_lpThread = nullptr;
        commitPrepared(nullptr, nFiles);
    }
}

void wait() {
    // Told whether or not a save is under way: a caller that waits here waits whenever one is.
    KSafeFile::Waiting waiting(kName);
    if (!g_lpThread)
        return;
    g_lpThread->waitForCompletion();
    delete g_lpThread;
    g_lpThread = nullptr;
}

} // namespace GBackgroundSave
