// The six bonus slots in time: scanner sweeps, timers, and what an ending bonus gives back.

#include "GBonusRules.h"

#include "GCatchableRules.h"
#include "KSysDebug.h"

#include <cstring>

namespace GBonusRules {

namespace {

constexpr int32_t kChainScanner = 3;
constexpr int32_t kColorScanner = 4;
constexpr int32_t kTimeGroup = 0;
constexpr double kSweepStep = 4;
constexpr double kScreenHeight = 600;

void freeSlot(GBonusSlot &slot) {
    slot.nKind = -1;
    slot.nLauncher = -1;
    slot.nScanId = -1;
    slot.nColor = -1;
    slot.fTimer = 0;
    slot.fSweep = -10000;
}

} // namespace

double shotSpeed(const GState &state, bool bSpeedShot) {
    return 2.0 * std::clamp(state.nUpgrade[1], 0, 5) + (bSpeedShot ? 11 : 7);
}

double scannerEnd(double fBarHeight) { return kScreenHeight - fBarHeight / 4; }

void moveSlots(GState &state, double fElapsed, double fScannerEnd) {
    for (GBonusSlot &slot : state.bonus) {
        const int32_t nKind = slot.nKind;
        if (nKind == -1)
            continue;
        if (!GCatchableRules::isKind(nKind)) {
            freeSlot(slot);
            continue;
        }
        KAssert(slot.nLauncher >= 0);
        if (nKind == kChainScanner || nKind == kColorScanner) {
            slot.fSweep += kSweepStep;
            if (slot.fSweep < fScannerEnd)
                continue;
        } else if (slot.fTimer > fElapsed) {
            slot.fTimer -= fElapsed;
            continue;
        }
        if (GCatchableRules::groupOf(nKind) == kTimeGroup)
            for (GWave &wave : state._wave)
                wave.bTimeBonus = wave.bBacking = 0;
        // Only the speed shot's own end slows its launcher's shots again: another bonus ending
        // meanwhile leaves a running speed shot alone. A slot without a launcher has none to
        // give back.
        if (nKind == kSpeedShot && (slot.nLauncher == 0 || slot.nLauncher == 1))
            state.launcher[slot.nLauncher].fShotSpeed = shotSpeed(state, false);
        freeSlot(slot);
    }
}

} // namespace GBonusRules
