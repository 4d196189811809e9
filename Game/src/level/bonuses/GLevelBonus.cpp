// A caught falling item gives its bonus: the bonus starts in its group's slot (a busy group
// drops the item), coins pay at once, the time bonuses flag the chain, and a text and a sound
// announce it.

#include "GLevel.h"

#include "GApp.h"
#include "GGame.h"
#include "GLauncherShots.h"
#include "GLevelUi.h"
#include "GReward.h"

#include <cstdio>

namespace {

/** What each bonus kind does once its slot is taken. */
enum GBonusKind : int32_t {
    kSlow = 0,
    kStop = 1,
    kRewind = 2,
    kChainScanner = 3,
    kColorScanner = 4,
    kSpeedShot = 5,
    kPowerBall = 6,
    kSoul = 7,
    kImpact = 8,
    kAccuracyShot = 9,
    kOneCoin = 10,
    kFiveCoins = 11,
    kRainbowHammer = 12,
    kImpactHammer = 13,
};

constexpr int32_t kCoinGroup = 5;
constexpr int32_t kFirstSpecialBall = 6;
constexpr int32_t kNextBall = 5;
/** The launcher's state while its shot flies. */
/** Above this the finger covers the bottom of the screen: the texts show higher. */
constexpr double kLowFinger = 500;

/** The announcement of a kind that is not a coin. */
uint32_t announcement(int32_t nKind) {
    return nKind >= kRainbowHammer ? G_MSG_BONUS_RAINBOW_HAMMER + static_cast<uint32_t>(nKind - kRainbowHammer)
                                   : G_MSG_BONUS_SLOW + static_cast<uint32_t>(nKind);
}

} // namespace

void GLevel::activateBonus(int32_t nLauncher, int32_t nItem) {
    if (nLauncher < 0 || nLauncher > 1 || nItem < 0 || nItem >= GState::kMaxCatchables)
        return;
    GState &s = state();
    const GCatchable &item = s._catchable[nItem];
    int32_t nKind = item.nKind;
    if (nKind < 0 || nKind >= GState::kBonusKinds)
        return;
    int32_t nGroup = _nBonusGroup[nKind];
    GLauncher &launcher = s.launcher[nLauncher];
    GBonusSlot &slot = s.bonus[nGroup];
    if (launcher.nState == -1 || slot.nKind != -1)
        return; // the item is lost

    slot.nKind = nKind;
    slot.nLauncher = nLauncher;
    slot.nScanId = -1;
    slot.fSweep = -10000;
    int32_t nLoaded = launcher.nBallKind[0];
    int32_t nNext = launcher.nBallKind[kNextBall];
    slot.nColor = nLoaded >= kFirstSpecialBall && nNext >= 0 ? nNext : nLoaded;
    if (nGroup != kCoinGroup)
        s._bBonusUsed[nKind] = 1;

    bool bInFlight = launcher.nState == GLauncherShots::kFlying;
    switch (nKind) {
    case kSlow:
    case kStop:
    case kRewind:
        slot.fTimer = 5000;
        break;
    case kChainScanner:
    case kColorScanner:
        slot.fTimer = 0;
        slot.fSweep = 0;
        slot.nScanId = getBonusId();
        break;
    case kSpeedShot:
        slot.fTimer = 10000;
        launcher.fShotSpeed = 2.0 * s.nUpgrade[1] + 11;
        break;
    case kAccuracyShot:
        slot.fTimer = 15000;
        break;
    case kPowerBall:
    case kSoul:
    case kImpact:
    case kRainbowHammer:
    case kImpactHammer:
        // The special ball goes into the next ball while a shot flies, else into the loaded
        // one; the hammers are balls 9 and 10.
        slot.fTimer = 0;
        launcher.nBallKind[bInFlight ? kNextBall : 0] = nKind >= kRainbowHammer ? nKind - 3 : nKind;
        updateCursor(nLauncher);
        break;
    case kOneCoin:
    case kFiveCoins: {
        bool bOne = nKind == kOneCoin;
        addToScore(0, bOne ? 1000 : 5000);
        addToCoins(0, bOne ? 1 : 5);
        slot.nKind = slot.nLauncher = slot.nScanId = slot.nColor = -1;
        slot.fTimer = 0;
        break;
    }
    default:
        break;
    }

    if (slot.nKind != -1 && _nBonusGroup[slot.nKind] == 0) {
        for (int32_t w = 0; w < GState::kMaxWaves; w++) {
            GWave &wave = s._wave[w];
            if (wave.nState == 3 || wave.nState == 4)
                wave.bTimeBonus = 1;
        }
    }

    // The announcement over the item, higher while the finger is low on the screen.
    double fHalf = item.fRadius;
    GPackedPoint pos = item.pos;
    GRectangle rect;
    rect.x1 = pos.x - fHalf;
    rect.y1 = pos.y - fHalf + 20;
    rect.x2 = pos.x + fHalf;
    rect.y2 = pos.y + fHalf + 20;
    if (_input[0].y > kLowFinger) {
        rect.y1 -= 45;
        rect.y2 -= 45;
    }
    GReward *lpFirst = nullptr;
    GReward *lpLast = nullptr;
    if (nKind == kOneCoin || nKind == kFiveCoins) {
        bool bOne = nKind == kOneCoin;
        char szText[256];
        snprintf(szText, sizeof(szText), GLevelUi::message(bOne ? G_MSG_BONUS_COIN_SINGULAR : G_MSG_BONUS_COIN_PLURAL),
                 bOne ? 1 : 5);
        lpFirst = addReward(rect, szText);
        rect.y1 -= 26;
        rect.y2 -= 26;
        lpLast = addReward(rect, bOne ? "1000" : "5000");
    } else {
        lpLast = addReward(rect, GLevelUi::message(announcement(nKind)));
    }
    fixRewards(lpLast, lpFirst);
    GGame::playSfx(14 + nKind, true, 100);
}
