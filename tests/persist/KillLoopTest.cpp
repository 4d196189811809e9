// A game saving in a loop is killed at random moments and as a write begins, 200 times at least and
// on until enough random kills fell inside a write, enough kills as a write began left it
// unfinished and enough saves completed between kills: after each kill the saved game and the
// players file load as the last complete version (never a mix of two, never an older one, never
// none once one was complete).

#include "CreationWatch.h"
#include "PersistFixture.h"
#include "RoundsUntil.h"
#include "SavedGameSamples.h"

#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <random>
#include <thread>

namespace {

/** The rounds: at least these; then on until the counts below are reached, within the bounds. */
constexpr int kLeastRounds = 200;
constexpr int kMostRounds = 5000;
constexpr double kMostSeconds = 300;
/** Kills inside a write (a writer's temporary file left): at a random moment, and as a write
 *  began; and saves completed between two kills. The writes are short against the span of the
 *  random kills, and a busy machine keeps most random moments out of them (one round in 40 to 200
 *  here beside busy cores): one is needed, and the kills as a write began make up the rest. */
constexpr int kLeastRandomInsideWrites = 1;
constexpr int kLeastAtWrites = 10;
constexpr int kLeastAdvances = 10;
/** Where in the record the version is stamped besides the score: inside waves that the game
 *  does not use, spread over the whole record. */
constexpr int32_t kStampWaves[] = {3, 40, 80, 120, 149};

class KillLoopTest : public persisttest::PersistFixture {
protected:
    GState &slot() { return _lpLevel->_state[1]; }

    /** Version v of the game and of the players. */
    void stamp(int32_t v) {
        slot().nScore[0] = v;
        for (int32_t w : kStampWaves)
            slot()._wave[w].nOwner = v;
        _lpMinigame->_state[1].nStat[6] = v;
        GGame::_player[0].nScore[0] = static_cast<uint32_t>(v);
        GGame::_highScore[1][9].nScore = static_cast<uint32_t>(v);
    }

    /** The version of the restored game, -1 when it is a fresh game or not one version. */
    int32_t gameVersion() {
        GGame::restoreGame();
        int32_t v = slot().nScore[0];
        if (slot().nLevel != 17)
            return -1;
        for (int32_t w : kStampWaves)
            if (slot()._wave[w].nOwner != v)
                return -1;
        return _lpMinigame->_state[1].nStat[6] == v ? v : -1;
    }

    /** The version of the restored players, -1 for the defaults or not one version. */
    int32_t playersVersion() {
        GGame::resetPlayers();
        GGame::restorePlayers();
        uint32_t v = GGame::_player[0].nScore[0];
        return strcmp(GGame::_player[0].szName, "Player") == 0 && GGame::_highScore[1][9].nScore == v
                   ? static_cast<int32_t>(v)
                   : -1;
    }

    /** Saves versions from nFirst on for ever, telling each one that is complete on the pipe. */
    [[noreturn]] void saveForEver(int32_t nFirst, int nPipe) {
        for (int32_t v = nFirst;; v++) {
            stamp(v);
            GGame::saveGame();
            GGame::savePlayers();
            if (write(nPipe, &v, sizeof(v)) != sizeof(v))
                _exit(1);
        }
    }

    /** Removes the writers' temporary files left by a kill; how many there were. */
    int removeLeftovers() {
        int nCount = 0;
        for (const std::string &name : files())
            if (name.find(".tmp-") != std::string::npos) {
                std::filesystem::remove(path(name));
                nCount++;
            }
        return nCount;
    }
};

TEST_F(KillLoopTest, SavesKilledAtAnyMomentLeaveTheLastCompleteVersion) {
    // Kills of the process are what is tested here, not power cuts: a memory folder keeps the
    // rounds quick.
    useMemoryFolder();
    persisttest::makeLevel(slot(), 1);
    persisttest::makeMinigame(_lpMinigame->_state[1], 1);
    // One timed save (after a first one that warmed the buffers) sets the span of the kill times,
    // so that kills fall before, inside and after the writes on this machine (2 to 40 ms, so
    // that the test stays quick). Half the rounds count that span from the child's first
    // complete version rather than from its start: on a busy machine a child may not even have
    // begun to write after the whole span, and those rounds still kill it in the middle of its
    // loop of saves. And as a busy machine may still let none of those kills fall inside a write,
    // every fourth round kills the child as soon as the write after its first complete version
    // has begun (its temporary file shows in the folder).
    stamp(0);
    GGame::saveGame();
    GGame::savePlayers();
    auto start = std::chrono::steady_clock::now();
    GGame::saveGame();
    GGame::savePlayers();
    auto nSaveMicros =
        std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start).count();
    std::mt19937 random(17);
    std::uniform_int_distribution<long> delay(0, std::clamp<long>(nSaveMicros, 2000, 40000));

    orvtest::CreationWatch writes(_szFolder);
    ASSERT_TRUE(writes.isWatching());
    int32_t nGameOnDisk = 0, nPlayersOnDisk = 0; // as found after the round before
    int nRandomInsideWrites = 0, nAtWrites = 0, nAdvanced = 0;
    // Where the random kills fall is up to the machine's scheduler: a busy machine may let a fixed
    // number of rounds pass without one inside a write.
    orvtest::RoundsUntil rounds(kLeastRounds, kMostRounds, kMostSeconds,
                                {{"random kills inside a write", nRandomInsideWrites, kLeastRandomInsideWrites},
                                 {"kills as a write began that left it unfinished", nAtWrites, kLeastAtWrites},
                                 {"saves completed between kills", nAdvanced, kLeastAdvances}});
    for (int nRound = 0; rounds.next(); nRound++) {
        int nPipe[2];
        ASSERT_EQ(pipe(nPipe), 0);
        const int32_t nFirst = nGameOnDisk + 1;
        pid_t nChild = fork();
        ASSERT_GE(nChild, 0);
        if (nChild == 0) {
            close(nPipe[0]);
            saveForEver(nFirst, nPipe[1]);
        }
        close(nPipe[1]);
        int32_t nReported = -1, v;
        const bool bInTheLoop = nRound % 2 == 1, bAtAWrite = nRound % 4 == 3;
        if (bInTheLoop && read(nPipe[0], &v, sizeof(v)) == sizeof(v))
            nReported = v;
        bool bBegan = true;
        if (bAtAWrite) {
            writes.forget();
            bBegan = writes.waitFor(".tmp-", 30);
        } else {
            std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        }
        kill(nChild, SIGKILL);
        int nStatus = 0;
        ASSERT_EQ(waitpid(nChild, &nStatus, 0), nChild);
        ASSERT_TRUE(bBegan) << "round " << nRound << ": no write began";
        ASSERT_TRUE(WIFSIGNALED(nStatus)) << "round " << nRound << ": the saver ended by itself";
        while (read(nPipe[0], &v, sizeof(v)) == sizeof(v))
            nReported = v;
        close(nPipe[0]);

        // Each file holds the last version complete for it, or the one that was being saved
        // (the game is saved before the players, so the players never run ahead of it).
        const int32_t nLastGame = nReported >= 0 ? nReported : nGameOnDisk;
        const int32_t nLastPlayers = nReported >= 0 ? nReported : nPlayersOnDisk;
        const int32_t nInFlight = nReported >= 0 ? nReported + 1 : nFirst;
        int32_t nGame = gameVersion(), nPlayers = playersVersion();
        ASSERT_TRUE(nGame == nLastGame || nGame == nInFlight)
            << "round " << nRound << ": game version " << nGame << ", last complete " << nLastGame;
        ASSERT_TRUE(nPlayers == nLastPlayers || (nPlayers == nInFlight && nGame == nInFlight))
            << "round " << nRound << ": players version " << nPlayers << ", game " << nGame << ", last complete "
            << nLastPlayers;
        ASSERT_FALSE(exists("player.gam.bad") || exists("players.dat.bad")) << "round " << nRound;
        nAdvanced += nGame > nGameOnDisk;
        nGameOnDisk = nGame;
        nPlayersOnDisk = nPlayers;
        const bool bUnfinished = removeLeftovers() > 0;
        (bAtAWrite ? nAtWrites : nRandomInsideWrites) += bUnfinished ? 1 : 0;
    }
    // The kills did fall inside writes, at random moments and as writes began, and saves did
    // complete between kills, as often as needed.
    rounds.print();
    EXPECT_TRUE(rounds.reached()) << rounds.summary();
}

} // namespace
