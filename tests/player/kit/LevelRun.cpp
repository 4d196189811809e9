// Levels run in the headless host, with what the runs saw.

#include "LevelRun.h"

#include "GBody.h"
#include "GLevel.h"
#include "KEvent.h"
#include "ShotPlanner.h"

#include <algorithm>
#include <functional>

namespace levelplayer {

namespace {

constexpr int32_t kHiddenLayer = 32767;
constexpr int32_t kStopBonus = 1;
/** The scripted finger's pace and where it touches. */
constexpr uint32_t kTapMillis = 700;
constexpr double kTapY = 300;

/** The chain's balls on the path, summed up so that any move of one changes it; -1 when no
 *  ball lies on the path in view. */
double chainPrint(const GState &s) {
    double fPrint = 0;
    bool bAny = false;
    for (int32_t w = 0; w < std::clamp(s._nWaveCount, 0, GState::kMaxWaves); w++) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 3)
            continue;
        for (int32_t b = 0; b < std::clamp(wave.nBalls, 0, GWave::kMaxBalls); b++) {
            const GBall &ball = wave.ball[b];
            if (ball.nState != 0 || ball.nLayer == kHiddenLayer)
                continue;
            bAny = true;
            fPrint += ball.fDistance * (b + 1);
        }
    }
    return bAny ? fPrint : -1;
}

/** The chain should move: the level plays, nothing holds it (a stop bonus, the tutorial's
 *  lessons) and it is not yet decided. */
bool shouldMove(const GLevel &level, const GState &s) {
    return level._nPhase == G_PHASE_PLAYING && !level._bPaused && !s.bTutorial && s.bonus[0].nKind != kStopBonus &&
           !s.bWon[0] && !s.bGameOverStarted[0];
}

bool isOver(const GLevel &level) { return level._nResult != -1 || level._nPhase == G_PHASE_RESULT_CARD; }

/** Watches one game of a level, frame by frame. */
class Watch {
public:
    Watch(LevelHost &host, LevelOutcome &outcome) : _host(host), _outcome(outcome), _nStart(host.now()) {}

    /** After a frame: the decision, the chain's reach and whether it stood still. */
    void afterFrame() {
        const GState &s = _host.level().state();
        if (_nDecided == 0 && (s.bWon[0] || s.bGameOverStarted[0]))
            _nDecided = _host.now();
        if (_nDecided == 0)
            _outcome.row.reach = std::max(_outcome.row.reach, chainFront(s));
        const double fPrint = chainPrint(s);
        const bool bStill = shouldMove(_host.level(), s) && fPrint >= 0 && fPrint == _fLastPrint;
        _fStill = bStill ? _fStill + LevelHost::kFrameMillis / 1000.0 : 0;
        _outcome.fLongestStandstill = std::max(_outcome.fLongestStandstill, _fStill);
        _fLastPrint = fPrint;
    }
    /** The game's row once it is over (or stopped). */
    void finish() {
        const GState &s = _host.level().state();
        _outcome.row.result = s.bWon[0] ? "won" : s.bGameOverStarted[0] ? "lost" : "unfinished";
        _outcome.row.seconds = ((_nDecided ? _nDecided : _host.now()) - _nStart) / 1000.0;
        _outcome.row.score = s.nScore[0];
        _outcome.nItemsReleased += s.nStat[5];
        _outcome.nItemsCaught += s.nStat[2];
    }

private:
    LevelHost &_host;
    LevelOutcome &_outcome;
    uint32_t _nStart;
    uint32_t _nDecided = 0;
    double _fLastPrint = -1;
    double _fStill = 0;
};

/** Runs games of level n until fSeconds of game time are spent: one game, or (bAgain) a new
 *  game each time one ends. look() moves the fingers before every frame. */
LevelOutcome run(LevelHost &host, int32_t nLevel, uint32_t nSeed, double fSeconds, bool bAgain,
                 const std::function<void()> &look) {
    LevelOutcome outcome;
    outcome.row.level = nLevel;
    const int32_t nAssertions = host.assertions();
    const uint32_t nLimit = uint32_t(fSeconds * 1000), nStart = host.now();
    do {
        host.begin(nLevel, nSeed + uint32_t(outcome.nBegun));
        outcome.nBegun++;
        outcome.row.reach = 0;
        Watch watch(host, outcome);
        while (host.aborted().empty() && !isOver(host.level()) && host.now() - nStart < nLimit) {
            look();
            host.frame();
            watch.afterFrame();
        }
        watch.finish();
        host.end();
        outcome.nBodiesLeft = std::max(outcome.nBodiesLeft, GBody::getBodyCount());
    } while (bAgain && host.aborted().empty() && host.now() - nStart < nLimit);
    outcome.szAborted = host.aborted();
    outcome.nAssertions = host.assertions() - nAssertions;
    return outcome;
}

} // namespace

LevelOutcome playLevel(LevelHost &host, int32_t nLevel, uint32_t nSeed, const PlayerRules &rules, double fMaxSeconds) {
    LevelPlayer player(rules);
    LevelOutcome outcome = run(host, nLevel, nSeed, fMaxSeconds, false, [&] { player.look(host.level(), host.now(), host); });
    outcome.row.shots = player.shots();
    outcome.nSwaps = player.swaps();
    outcome.nPresses = player.presses();
    return outcome;
}

LevelOutcome tapLevel(LevelHost &host, int32_t nLevel, uint32_t nSeed, double fSeconds) {
    uint32_t nNextTap = host.now() + kTapMillis, nTaps = nSeed;
    LevelOutcome outcome = run(host, nLevel, nSeed, fSeconds, true, [&] {
        if (host.now() < nNextTap)
            return;
        nNextTap += kTapMillis;
        nTaps++;
        if (nTaps % 5 == 0) {
            host.touch(K_TOUCH_BEGAN, 400, kTapY, 2, 1);
            host.touch(K_TOUCH_ENDED, 400, kTapY, 2, 1);
            return;
        }
        // A walk over the screen's width that visits every part of it.
        const double x = 20 + double((nTaps * 337) % 761);
        host.touch(K_TOUCH_BEGAN, x, kTapY, 1, 1);
        host.touch(K_TOUCH_ENDED, x, kTapY, 1, 1);
    });
    outcome.row.shots = int32_t(nTaps - nSeed) * 4 / 5;
    return outcome;
}

} // namespace levelplayer
