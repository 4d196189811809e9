// Falling bonus items in the level: made, dropped by chance, moved with their sparkles each
// tick, and turned into a flash when a launcher catches one.

#include "GLevel.h"

#include "GCatchableRules.h"
#include "GCatchableSparkles.h"
#include "GGame.h"
#include "GLevelIds.h"
#include "GParticleSystem.h"
#include "KSysDebug.h"

namespace {

constexpr int32_t kSoundAppears = 8;
constexpr double kRingPeriod = 75;
constexpr double kGlintPeriod = 50;
constexpr double kTrailPeriod = 25;
constexpr float kCaughtAlpha = 0.5f;

bool isCoin(int32_t nKind) { return nKind == GCatchableRules::kCoin || nKind == GCatchableRules::kFiveCoins; }

} // namespace

// The first parameter is unused; the item goes to the shared record whoever it was meant for.
int32_t GLevel::addCatchable(int32_t, GPoint &point, int32_t nKind) {
    return GCatchableRules::add(state(), point, nKind);
}

void GLevel::dropCatchable(int32_t, const GRectangle &rect) {
    // A negative result means that no item was made, and then no sound plays.
    if (GCatchableRules::drop(state(), rect) >= 0)
        GGame::playSfx(kSoundAppears, true, 100);
}

void GLevel::moveCatchables() {
    GState &s = state();
    KList<GParticleSystem> &explosions = _particles[GLevelIds::kExplosionList];
    KList<GParticleSystem> &upper = _particles[GLevelIds::kUpperList];
    for (int32_t i = 0; i < GState::kMaxCatchables; i++) {
        GCatchable &item = s._catchable[i];
        GCatchableRules::moveItem(item, _fElapsedMillis, s._nFreeze != 0);
        // Copied after the move, so that new sparkles start where the item is now and not where it
        // was a tick ago.
        const GPoint pos = item.pos;
        if (item.nState == 1) {
            double fTimer = item.fSparkleTimer;
            // Each period added back pays for one emission, so a long tick catches up: a ring
            // timer at -100 goes to -25 and then 50, which makes two rings.
            for (; fTimer < 0; fTimer += isCoin(item.nKind) ? kGlintPeriod : kRingPeriod) {
                if (isCoin(item.nKind))
                    GCatchableSparkles::glints(upper, explosions, pos, false);
                else
                    GCatchableSparkles::ring(_trails[i]);
            }
            item.fSparkleTimer = fTimer;
        }
        // Unlike the sparkles above, the trail also runs for a caught item in state 2.
        if (item.nState != 0) {
            // Without a trail the timer is written back as 0, so a trail that starts later has no
            // old time to make up for.
            double fTimer = item.bTrail ? item.fTrailTimer : 0;
            for (; fTimer < 0; fTimer += kTrailPeriod)
                GCatchableSparkles::glints(upper, explosions, pos, true);
            item.fTrailTimer = fTimer;
        }
        GCatchableRules::fadeCaught(item);
        // The sparkles of a slot age out even once its item is gone.
        GParticleSystem::moveList(_trails[i], pos);
    }
    // Called once per tick, after the loop, and not once per slot.
    GCatchableRules::coolDown(s, _fElapsedMillis);
}

void GLevel::explodeCatchable(int32_t nLauncher, int32_t nItem) {
    GState &s = state();
    const bool bItem = nItem >= 0 && nItem < GState::kMaxCatchables;
    KAssert(bItem);
    // The assert alone may not stop execution, so the index is tested again before it reaches the
    // array.
    if (!bItem)
        return;
    const bool bLauncher = nLauncher >= 0 && nLauncher < 2 && s.launcher[nLauncher].nState != -1;
    KAssert(bLauncher);
    GCatchable &item = s._catchable[nItem];
    // State 2 ends the ring and the coin glints in moveCatchables, while blitCatchables goes on
    // drawing the token because its state is not 0. The alpha set next is the half-transparent
    // start of the fade.
    item.nState = 2;
    item.fAlpha = kCaughtAlpha;
    // The item's own fall speed is passed on, since the burst's drift is derived from it.
    GCatchableSparkles::catchFlash(_particles[GLevelIds::kExplosionList], _particles[GLevelIds::kUpperList], item.pos,
                                   item.fSpeedY);
    // The launcher glows a moment.
    if (nLauncher >= 0 && nLauncher < 2)
        s.launcher[nLauncher].fRecoil = 1.0f;
}
