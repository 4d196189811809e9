/*
 * Finds the runs of balls that have to explode, explodes them and takes them out of the chain.
 * matchBalls drives the rest: it scans one moving wave into a local list of index ranges, hands
 * each range to GExplosion, and after the last wave cuts the exploding blocks into waves of state
 * 4 and removes those that have burnt out. The ranges are plain ball indexes, so the cutting has
 * to wait until the explosions are through. A scan uses up the touched marks, so a second scan of
 * the same wave would miss them.
 */
#include "GChainMatching.h"

#include "GExplosion.h"
#include "GWaveOrder.h"
#include "GWaveTable.h"

#include <algorithm>
#include <cstring>

namespace GChainMatching {

namespace {

constexpr int32_t kPowerBall = 6;
constexpr int32_t kBonusScanner = 3, kBonusColorBand = 4;
constexpr double kBandHalf = 18;

// The run being built along a wave.
struct Building {
    int32_t nColor = -1;
    int32_t nFirst = 0;
    bool bPlayer = false, bScanner = false, bBand = false;
    int32_t nShooter = -1;

    void startAt(const GBall &ball, int32_t i, bool bTouched) {
        // With -1 the run takes no power ball and no ordinary colour, so a ball of kind 5 or an
        // exploding one separates its neighbours.
        nColor = ball.nKind == 5 || ball.nState != 0 ? -1 : ball.nColor;
        nFirst = i;
        bPlayer = ball.nKind == 3 || bTouched;
        bScanner = bBand = false;
        nShooter = ball.nReserved;
    }
};

bool joins(const Building &run, const GBall &ball, const Bonus &bonus, bool bInBand) {
    if (ball.nState != 0 || ball.nKind == 5) return false;
    // The run's colour is that of its last ball, so a power ball opens it to whatever follows:
    // colours 1, 6, 2 join into one run of three.
    if (run.nColor == kPowerBall || ball.nColor == run.nColor || (run.nColor != -1 && ball.nColor == kPowerBall))
        return true;
    // This lets a ball of the band's colour in whatever the run's colour is; scanWave then
    // restarts the run at it if the colours differ.
    return bonus.bColorBand && ball.nColor == bonus.nBandColor && bInBand;
}

}  // namespace

Bonus runningBonus(const GState &s) {
    const GBonusSlot &slot = s.bonus[1];
    Bonus bonus;
    bonus.bScanner = slot.nKind == kBonusScanner;
    bonus.bColorBand = slot.nKind == kBonusColorBand;
    bonus.nBandColor = slot.nColor;
    bonus.fBandY = slot.fSweep;
    return bonus;
}

int32_t scanWave(GState &s, int32_t nWave, const Bonus &bonus, Run *lpRuns) {
    GWave &wave = s._wave[nWave];
    const int32_t n = GWaveOrder::balls(wave);
    int32_t nRuns = 0;
    Building run;
    auto end = [&](int32_t nEnd) {
        const bool bFlagged = run.bPlayer || run.bScanner || run.bBand;
        // nEnd is exclusive: a flagged run from 4 to 7 has three balls and counts, one from 4 to 6
        // only if the band flagged it.
        if (bFlagged && (nEnd - run.nFirst >= 3 || run.bBand) && nEnd > run.nFirst && nRuns < GWave::kMaxBalls)
            lpRuns[nRuns++] = Run{run.nFirst, nEnd, run.bPlayer, run.nShooter};
    };
    for (int32_t i = 0; i < n; i++) {
        GBall &ball = wave.ball[i];
        const bool bTouched = ball.bMatchMark;
        ball.bMatchMark = 0;
        const double y = GPoint(ball.pos).y;
        // The test is half open: a ball at y 100 is in the band for fBandY from 82 up to, but not
        // including, 118.
        const bool bInBand = bonus.fBandY >= y - kBandHalf && bonus.fBandY < y + kBandHalf;
        if (!joins(run, ball, bonus, bInBand)) {
            end(i);
            run.startAt(ball, i, bTouched);
            continue;
        }
        if (ball.nKind == 3 || bTouched) run.bPlayer = true;
        if (bonus.bScanner && bInBand) run.bScanner = true;
        if (bonus.bColorBand && (ball.nColor == bonus.nBandColor || ball.nColor == kPowerBall) && bInBand) {
            run.bBand = true;
            if (ball.nColor != run.nColor && run.nColor != kPowerBall) {
                // The band's colour starts a run of its own here.
                run.nFirst = i;
                run.bPlayer = ball.nKind == 3 || bTouched;
                run.bScanner = bonus.bScanner;
                run.nShooter = -1;
            }
        }
        if (ball.nKind == 3 && ball.nReserved != -1) run.nShooter = ball.nReserved;
        run.nColor = ball.nColor;
        // Unflagged runs count here too, so the flag can be set without an explosion.
        if (i - run.nFirst + 1 >= 3) s.bRunOfThree = 1;
    }
    // No further ball comes to close the last run.
    end(n);
    return nRuns;
}

namespace {

// Without room in the table the block's balls leave the wave at once (their particles are
// already flying).
void dropBlock(GWave &wave, int32_t nFirst, int32_t nEnd) {
    const int32_t n = GWaveOrder::balls(wave);
    // The ranges may overlap, hence memmove: with 10 balls and block 3 to 6, balls 6 to 9 move
    // down to 3 and 7 remain.
    std::memmove(&wave.ball[nFirst], &wave.ball[nEnd], sizeof(GBall) * size_t(n - nEnd));
    wave.nBalls = n - (nEnd - nFirst);
}

// Cuts the first block of exploding balls out of wave w into a dying wave; false when the wave
// has none left.
bool cutBlock(GState &s, int32_t w) {
    GWave &wave = s._wave[w];
    const int32_t n = GWaveOrder::balls(wave);
    int32_t nFirst = 0;
    while (nFirst < n && wave.ball[nFirst].nState != 1) nFirst++;
    if (nFirst == n) return false;
    int32_t nEnd = nFirst;
    while (nEnd < n && wave.ball[nEnd].nState == 1) nEnd++;
    if (nEnd == n && nFirst == 0) {
        wave.nState = 4;
        return false;
    }
    // A block with live balls on both sides needs two new waves, one at either end of the wave
    // just one.
    const int32_t nCuts = nEnd < n && nFirst > 0 ? 2 : 1;
    if (GWaveOrder::count(s) + nCuts > GState::kMaxWaves) {
        dropBlock(wave, nFirst, nEnd);
        return true;
    }
    if (nEnd == n) {
        GWaveTable::splitWave(s, w, nFirst);
        s._wave[w].nState = 4;
        return false;
    }
    // Of 10 balls with 3 to 5 exploding, 6 to 9 stay at w, 3 to 5 end up at w + 1 and die, and 0
    // to 2 follow at w + 2.
    GWaveTable::splitWave(s, w, nEnd);
    if (nFirst > 0) GWaveTable::splitWave(s, w + 1, nFirst);
    s._wave[w + 1].nState = 4;
    return true;
}

}  // namespace

void splitDyingBlocks(GState &s) {
    for (int32_t w = GWaveOrder::count(s) - 1; w >= 0; w--) {
        // A cut leaves the front part at this index, which may hold further blocks; every cut
        // takes exploding balls out of it, so this ends.
        for (int32_t nCuts = 0; nCuts < GWave::kMaxBalls && GWaveOrder::isMovingWithBalls(s._wave[w]); nCuts++)
            if (!cutBlock(s, w)) break;
    }
}

void removeDeadWaves(GState &s) {
    for (int32_t w = GWaveOrder::count(s) - 1; w >= 0; w--) {
        const GWave &wave = s._wave[w];
        if (wave.nState != 4) continue;
        bool bBurning = false;
        // A ball leaves state 1 when its explosion reaches the last frame in GChainMotion; a dying
        // wave without balls goes at once.
        for (int32_t i = 0; i < GWaveOrder::balls(wave) && !bBurning; i++) bBurning = wave.ball[i].nState == 1;
        if (!bBurning) GWaveTable::removeWave(s, w);
    }
}

bool matchBalls(GState &s, int32_t nSlot, GChainEffects &effects) {
    s.bRunOfThree = 0;
    const Bonus bonus = runningBonus(s);
    bool bExploded = false;
    Run runs[GWave::kMaxBalls];
    for (int32_t w = 0; w < GWaveOrder::count(s); w++) {
        if (!GWaveOrder::isMovingWithBalls(s._wave[w])) continue;
        const int32_t nRuns = scanWave(s, w, bonus, runs);
        for (int32_t r = 0; r < nRuns; r++) {
            const Run &run = runs[r];
            // explodeBalls stores the shooter as the wave's owner, so a later run here without a
            // shooter of its own is credited to the previous one.
            const int32_t nShooter = run.nShooter != -1 ? run.nShooter : s._wave[w].nOwner;
            if (run.bByPlayer) {
                // The counters rise before the explosion because its points and particle size are
                // worked out from them.
                s.bChainAlive[0] = 1;
                s.nCombo[0]++;
                s.nChain[0]++;
            }
            GExplosion::explodeBalls(s, w, run.nFirst, run.nEnd, run.bByPlayer, nShooter, nSlot, effects);
            bExploded = true;
        }
    }
    splitDyingBlocks(s);
    removeDeadWaves(s);
    if (bExploded) effects.pickLauncherColors();
    if (s.nInPlay != 0) s.fProgress = std::clamp(double(s.nExploded) / s.nInPlay, 0.0, 1.0);
    return bExploded;
}

}  // namespace GChainMatching
