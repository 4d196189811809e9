// The floating reward texts: made where something was earned, kept readable on the screen,
// raised and faded every tick, and drawn in the small font.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelUi.h"
#include "GReward.h"
#include "GText.h"

#include <cstdio>
#include <initializer_list>

namespace {

/** A reward text's height for placement and overlap. */
constexpr double kRewardHeight = 26;
constexpr double kScreenRight = 800;

// Strict comparisons: texts that only touch at an edge do not overlap.
bool overlaps(const GReward &a, const GReward &b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + kRewardHeight && b.y < a.y + kRewardHeight;
}

/** Keeps lpMoved inside the screen, moving its partner by the same amount. */
void keepOnScreen(GReward *lpMoved, GReward *lpPartner) {
    if (!lpMoved)
        return;
    // The top limit is one text height, not zero: y = 10 gives dy = 16, and the partner moves down
    // by 16 too, which keeps the pair's spacing.
    double dy = lpMoved->y < kRewardHeight ? kRewardHeight - lpMoved->y : 0;
    lpMoved->y += dy;
    if (lpPartner)
        lpPartner->y += dy;
}

void keepInsideX(GReward *lpMoved, GReward *lpPartner, bool bRightEdge) {
    if (!lpMoved)
        return;
    double dx = 0;
    if (!bRightEdge && lpMoved->x < 0)
        dx = -lpMoved->x;
    else if (bRightEdge && lpMoved->x > kScreenRight - lpMoved->width)
        dx = kScreenRight - lpMoved->width - lpMoved->x;
    lpMoved->x += dx;
    if (lpPartner)
        lpPartner->x += dx;
}

} // namespace

// The list owns the returned text until moveRewards deletes it, so the pointer must not be kept
// beyond that. The width is measured on the copy, after any cut to the buffer's size.
GReward *GLevel::addReward(const GRectangle &rect, const char *lpszText) {
    auto *lpReward = new GReward();
    snprintf(lpReward->szText, sizeof(lpReward->szText), "%s", lpszText ? lpszText : "");
    lpReward->width = GLevelUi::textWidth(GGame::_lpFontSmall, lpReward->szText);
    lpReward->x = rect.x1 + (rect.x2 - rect.x1 - lpReward->width) / 2;
    lpReward->y = rect.y1 - 13;
    // Drawing caps this at 1, so at 0.01 a tick the text stays solid for about 100 ticks and fades
    // over the next 100.
    lpReward->fAlpha = 2.0f;
    lpReward->bFastFade = false;
    _rewards.addToTail(lpReward);
    return lpReward;
}

// Either text may be null. The right edge is checked last, so it wins over the left when a pair is
// too wide for the screen.
void GLevel::fixRewards(GReward *lpA, GReward *lpB) {
    keepOnScreen(lpA, lpB);
    keepOnScreen(lpB, lpA);
    keepInsideX(lpA, lpB, false);
    keepInsideX(lpB, lpA, false);
    keepInsideX(lpA, lpB, true);
    keepInsideX(lpB, lpA, true);
    for (GReward *lpNew : {lpA, lpB}) {
        if (!lpNew)
            continue;
        // The two are also tested against each other, so a pair that overlaps is marked as well.
        for (GReward *lpOther = _rewards._lpHead; lpOther; lpOther = static_cast<GReward *>(lpOther->_lpNext))
            if (lpOther != lpNew && overlaps(*lpOther, *lpNew))
                lpOther->bFastFade = true;
    }
}

void GLevel::moveRewards() {
    for (GReward *lpReward = _rewards._lpHead; lpReward;) {
        auto *lpNext = static_cast<GReward *>(lpReward->_lpNext);
        lpReward->y -= 0.1;
        bool bGone = false;
        if (lpReward->bFastFade) {
            // Skips what is left of the solid time: 2.0 drops to 0.9 at once, then 0.1 a tick,
            // gone in about ten ticks.
            if (lpReward->fAlpha > 1.0f)
                lpReward->fAlpha = 0.9f;
            else if (lpReward->fAlpha > 0.1f)
                lpReward->fAlpha -= 0.1f;
            else
                bGone = true;
        } else if (lpReward->fAlpha > 0.01f) {
            lpReward->fAlpha -= 0.01f;
        } else {
            bGone = true;
        }
        if (bGone) {
            _rewards.remove(lpReward);
            delete lpReward;
        }
        lpReward = lpNext;
    }
}

void GLevel::blitRewards() {
    GText *lpFont = GGame::_lpFontSmall;
    if (!lpFont)
        return;
    for (GReward *lpReward = _rewards._lpHead; lpReward; lpReward = static_cast<GReward *>(lpReward->_lpNext)) {
        lpFont->setBlend(lpReward->fAlpha < 1.0f ? lpReward->fAlpha : 1.0f);
        lpFont->drawStringFromLeft(lpReward->szText, static_cast<float>(lpReward->x), static_cast<float>(lpReward->y),
                                   0, 1, false);
    }
    // The font is shared, so the last reward's fade must not stay on it.
    lpFont->setBlend(1);
}
