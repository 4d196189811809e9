// Focus changes: a loss pauses what plays and saves what must survive (nothing during the
// start-up, the options in the menus, the saved game, the players file and the options during
// play, in that order, on the save thread, which the main thread does not wait for); a gain only
// restarts the frame clock.

#include "FlowFixture.h"

#include "GBackgroundSave.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMinigame.h"
#include "GOptions.h"
#include "SaveWatch.h"
#include "SoundTestKit.h"

#include <sys/inotify.h>
#include <unistd.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

/** The names files get in the state folder (the crash-safe writer renames each new file into
 *  place), in the order they land. */
class LandedFiles {
public:
    explicit LandedFiles(const std::string &szFolder) {
        _nFd = inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
        if (_nFd >= 0)
            inotify_add_watch(_nFd, szFolder.c_str(), IN_MOVED_TO);
    }
    ~LandedFiles() {
        if (_nFd >= 0)
            close(_nFd);
    }
    Strings names() {
        Strings result;
        alignas(inotify_event) char buffer[8192];
        ssize_t nRead;
        while (_nFd >= 0 && (nRead = read(_nFd, buffer, sizeof(buffer))) > 0) {
            for (char *lpAt = buffer; lpAt < buffer + nRead;) {
                const inotify_event *lpEvent = reinterpret_cast<const inotify_event *>(lpAt);
                if (lpEvent->len)
                    result.push_back(lpEvent->name);
                lpAt += sizeof(inotify_event) + lpEvent->len;
            }
        }
        return result;
    }

private:
    int _nFd = -1;
};

class FocusTest : public flowtest::FlowFixture {
protected:
    void SetUp() override {
        FlowFixture::SetUp();
        useStatePath();
        GGame::_lpOptions = &_options;
        GGame::resetPlayers();
        snprintf(GGame::_player[0].szName, sizeof(GGame::_player[0].szName), "%s", "Player");
        GGame::_nActivePlayer = 0;
    }
    void TearDown() override {
        GBackgroundSave::wait();
        g_bPlaying = false;
        GGame::_bPauseReq = false;
        GGame::_lpMinigame = nullptr;
        GGame::_lpLevel = nullptr;
        GGame::_lpOptions = nullptr;
        GGame::resetPlayers();
        FlowFixture::TearDown();
    }

    GOptions _options;
};

TEST_F(FocusTest, LossSavesWhatTheMomentNeedsInOrder) {
    auto lpLevel = std::make_unique<GLevel>(nullptr);
    auto lpMinigame = std::make_unique<GMinigame>(nullptr);
    lpLevel->_state[1].nLevel = 9; // a game under way
    struct Case {
        const char *lpszName;
        bool bObjects, bPlaying;
        Strings landed;
        int nLogLines;
    };
    const Case cases[] = {
        {"during the start-up: nothing", false, false, {}, 0},
        {"in the menus: the options only", true, false, {"options.ini"}, 0},
        {"in play: the game, the players, the options", true, true, {"player.gam", "players.dat", "options.ini"}, 1},
    };
    size_t nWaits = 0;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.lpszName);
        GGame::_lpLevel = c.bObjects ? lpLevel.get() : nullptr;
        GGame::_lpMinigame = c.bObjects ? lpMinigame.get() : nullptr;
        lpLevel->_bFocusPauseReq = false;
        lpMinigame->_bPauseReq = false;
        GGame::_bPauseReq = false;
        g_bPlaying = c.bPlaying;
        LandedFiles landed(statePath());
        soundtest::LogCapture log;

        auto lpWatch = std::make_unique<orvtest::SaveWatch>();
        GGame::handleFocus(false);
        // What it hands to the save thread is written there: the main thread goes on at once.
        const std::vector<orvtest::SaveWatch::Wait> waits = lpWatch->waitsOfThisThread();
        lpWatch.reset();
        nWaits += waits.size();
        EXPECT_EQ(orvtest::SaveWatch::whileSaving(waits), 0u)
            << "the main thread waited for the save: " << orvtest::SaveWatch::describe(waits);
        GBackgroundSave::wait();
        EXPECT_EQ(landed.names(), c.landed);
        EXPECT_EQ(log.count("Game: deactivated, saving game state"), c.nLogLines);
        EXPECT_TRUE(GGame::_bPauseReq);
        EXPECT_EQ(lpLevel->_bFocusPauseReq, c.bObjects);
        EXPECT_EQ(lpMinigame->_bPauseReq, c.bObjects);
    }
    EXPECT_GT(nWaits, 0u) << "the saves' waits for a save before them, told to the watcher";
    // What the focus loss in play wrote is the game as it stood.
    lpLevel->resetState(1);
    GGame::restoreGame();
    EXPECT_EQ(lpLevel->_state[1].nLevel, 9);
}

TEST_F(FocusTest, GainOnlyRestartsTheFrameClock) {
    auto lpLevel = std::make_unique<GLevel>(nullptr);
    GGame::_lpLevel = lpLevel.get();
    g_bPlaying = true;
    GGame::_fFrameTime[3] = 900;
    LandedFiles landed(statePath());
    GGame::handleFocus(true);
    GBackgroundSave::wait();
    EXPECT_EQ(GGame::_fFrameTime[3], 14);
    EXPECT_TRUE(landed.names().empty());
    EXPECT_FALSE(GGame::_bPauseReq);
    EXPECT_FALSE(lpLevel->_bFocusPauseReq);
}

} // namespace
