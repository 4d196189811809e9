// A puzzle grid in time: the hits of the scanner and the impact rings, the pod period that
// closes the cells now and then, each cell's timers, spin, glow and fading, and the blast of a
// solved group's grid, cell after cell.

#include "GPuzzle.h"

#include "GPuzzleEffects.h"
#include "GRandom.h"
#include "GStateFormat.h"

#include <cmath>
#include <numbers>

namespace {

// Advances a grid by one tick and blows it up. The scanner and impact rings hit first and the
// animation follows, so a cell they break starts fading in the same tick. The blast itself just
// sets burst delays, which later animation calls run down. Millisecond timers fall by the elapsed
// time, while the step constants apply once per call, however long the tick was.
constexpr int32_t kSoundExplodes = 11;
constexpr double kStep = 0.075;
constexpr double kOpenStep = 0.0075;
constexpr float kFadeStep = 0.085f;
constexpr double kBurstStep = 10;
constexpr double kBurstSpread = 500;
constexpr double kFirstBurst = 0.01;

/** A fading value: down by a step, and 0 once it is no more than the step. */
float fadeDown(float f) { return f <= kFadeStep ? 0.0f : f - kFadeStep; }

} // namespace

// The countdown falls, so closing starts below 2000: the pulse climbs to 2 at 1000, stands at 1
// from there down to 500, then sinks to 0. A fully open cell cannot be hit while the pulse is
// above 0.5, that is between countdowns 1750 and 250.
double GPuzzle::pulseAt(double fCountdown, double fPeriod) {
    if (fPeriod <= 0 || fCountdown >= 2000)
        return 0;
    if (fCountdown < 500)
        return fCountdown / 500;
    if (fCountdown < 1000)
        return 1;
    return (2000 - fCountdown) / 500;
}

void GPuzzle::move(GState &state, GPuzzleEffects &effects, double fElapsed) {
    if (usedRows() == 0)
        return;
    checkScannerCollision(state, effects);
    for (int32_t nLauncher = 0; nLauncher < 2; nLauncher++)
        for (int32_t nImpact = 0; nImpact < 5; nImpact++)
            checkImpactBombCollision(state, effects, nLauncher, nImpact);
    animate(effects, fElapsed);
}

void GPuzzle::animate(GPuzzleEffects &effects, double fElapsed) {
    if (usedRows() == 0)
        return;
    if (fCountdown <= fElapsed)
        fCountdown = fPeriod;
    else
        fCountdown -= fElapsed;
    fPulse = pulseAt(fCountdown, fPeriod);

    for (int32_t r = 0; r < usedRows(); r++) {
        for (int32_t c = 0; c < usedColumns(); c++) {
            GPuzzleCell &cell = cells[r][c];
            cell.fMissTimer -= fElapsed;
            // Misses add up only inside this window. Once it runs out the count restarts, so the
            // next miss is a first one again and does not close the cell.
            if (cell.fMissTimer <= 0) {
                cell.fMissTimer = 0;
                cell.nMisses = 0;
            }
            cell.fDrift = cell.fDrift > kStep ? cell.fDrift - kStep : 0;
            cell.fCloseTimer = cell.fCloseTimer > fElapsed ? cell.fCloseTimer - fElapsed : 0;
            if (cell.fCloseTimer > 0)
                cell.fClosing = cell.fClosing + kStep < 1 ? cell.fClosing + kStep : 1;
            else
                cell.fClosing = cell.fClosing > kStep ? cell.fClosing - kStep : 0;
            cell.fOpen = cell.fOpen + kOpenStep < 1 ? cell.fOpen + kOpenStep : 1;
            // The period starts once the last cell has opened.
            if (cell.fOpen < 1)
                fCountdown = 0;
            cell.fAngle += cell.fSpin;
            if (cell.fAngle >= 360)
                cell.fAngle -= 360;
            cell.fGlow = static_cast<float>((std::sin(cell.fAngle * std::numbers::pi / 180) + 1) * 0.2);
            cell.fMissFlash = fadeDown(cell.fMissFlash);
            if (cell.nState == 2) {
                cell.fFade = fadeDown(cell.fFade);
                // fadeDown ends on exactly 0, which makes this comparison reliable; from 1 it
                // takes 12 ticks. The cell leaves nRemaining here and not at the hit, so a grid
                // counts as solved only after its last cell has faded.
                if (cell.fFade == 0) {
                    cell.nColor = -1;
                    cell.nState = 0;
                    if (nRemaining > 0 && --nRemaining == 0) {
                        nLastColumn = c;
                        nLastRow = r;
                    }
                }
            }
            if (cell.fBurstDelay > 0) {
                // A delay of 35 goes to 25, 15 and 5, then bursts on the fourth call.
                if (cell.fBurstDelay <= kBurstStep) {
                    cell.fBurstDelay = 0;
                    effects.burstCell(cellCentre(c, r));
                } else {
                    cell.fBurstDelay -= kBurstStep;
                }
            }
        }
    }
}

void GPuzzle::explode(GPuzzleEffects &effects) {
    if (usedRows() == 0)
        return;
    for (int32_t r = 0; r < usedRows(); r++)
        for (int32_t c = 0; c < usedColumns(); c++)
            if (cells[r][c].bBroken && !cells[r][c].bRemoved)
                cells[r][c].fBurstDelay = GRandom::thousandths() * kBurstSpread;
    // Must follow the loop, to replace the random delay: 0.01 is above 0 yet within one burst
    // step, so this cell bursts at the next animate call. The range test covers -1 and stray
    // values from a saved game.
    if (nLastColumn >= 0 && nLastColumn < usedColumns() && nLastRow >= 0 && nLastRow < usedRows())
        cells[nLastRow][nLastColumn].fBurstDelay = kFirstBurst;
    effects.playSound(kSoundExplodes);
}
