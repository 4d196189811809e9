// A level played to its end in the headless host, with what the run saw.

#include "LevelRun.h"

#include "GBody.h"
#include "GLevel.h"
#include "ShotPlanner.h"

#include <algorithm>

namespace levelplayer {

namespace {

constexpr int32_t kHiddenLayer = 32767;
constexpr int32_t kStopBonus = 1;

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

} // namespace

LevelOutcome playLevel(LevelHost &host, int32_t nLevel, uint32_t nSeed, const PlayerRules &rules, double fMaxSeconds) {
    LevelOutcome outcome;
    outcome.row.level = nLevel;
    const int32_t nAssertions = host.assertions();
    host.begin(nLevel, nSeed);
    LevelPlayer player(rules);
    GLevel &level = host.level();
    const uint32_t nStart = host.now();
    const uint32_t nLimit = uint32_t(fMaxSeconds * 1000);
    uint32_t nDecided = 0;
    double fLastPrint = -1, fStill = 0;
    while (host.aborted().empty() && level._nResult == -1 && level._nPhase != G_PHASE_RESULT_CARD &&
           host.now() - nStart < nLimit) {
        player.look(level, host.now(), host);
        host.frame();
        const GState &s = level.state();
        if (nDecided == 0 && (s.bWon[0] || s.bGameOverStarted[0]))
            nDecided = host.now();
        if (nDecided == 0)
            outcome.row.reach = std::max(outcome.row.reach, chainFront(s));
        const double fPrint = chainPrint(s);
        fStill = shouldMove(level, s) && fPrint >= 0 && fPrint == fLastPrint ? fStill + LevelHost::kFrameMillis / 1000.0 : 0;
        outcome.fLongestStandstill = std::max(outcome.fLongestStandstill, fStill);
        fLastPrint = fPrint;
    }
    const GState &s = level.state();
    outcome.row.result = s.bWon[0] ? "won" : s.bGameOverStarted[0] ? "lost" : "unfinished";
    outcome.row.seconds = ((nDecided ? nDecided : host.now()) - nStart) / 1000.0;
    outcome.row.shots = player.shots();
    outcome.row.score = s.nScore[0];
    outcome.nSwaps = player.swaps();
    for (int32_t k = 0; k < 6; k++)
        outcome.nShotsOfKind[k] = player.shotsOfKind(k);
    outcome.nExploded = s.nExploded;
    outcome.nItemsReleased = s.nStat[5];
    outcome.nItemsCaught = s.nStat[2];
    outcome.nRunsExploded = player.runsExploded();
    host.end();
    outcome.szAborted = host.aborted();
    outcome.nBodiesLeft = GBody::getBodyCount();
    outcome.nAssertions = host.assertions() - nAssertions;
    return outcome;
}

} // namespace levelplayer
