// The banners (achievements, and the game's own notices): a queue of texts and the one banner
// shown at a time.

#include "GGCNotification.h"

#include "GGame.h"
#include "GText.h"
#include "KGraphic.h"
#include "KQRN.h"

#include <algorithm>
#include <cstdio>
#include <deque>

namespace {

// Banners wait in a first-in, first-out queue whose front element is the one on screen. notify
// copies the texts in at the back; blitOverlay ages only the front banner and removes it when its
// time is up, so those behind it keep their full showing time.
struct GBanner {
    char szTitle[256];
    char szMessage[256];
    double fShown = 0;
};

std::deque<GBanner> g_banners;

} // namespace

void GGCNotification::notify(const char *lpszTitle, const char *lpszMessage) {
    KQRN::logMessage("Game: banner \"%s\": %s", lpszTitle ? lpszTitle : "", lpszMessage ? lpszMessage : "");
    // The size includes the banner on screen, so at most seven wait behind it; the new one is
    // dropped.
    if (static_cast<int32_t>(g_banners.size()) >= kMaxQueued) {
        KQRN::logMessage("Game: too many banners waiting, one is dropped");
        return;
    }
    GBanner banner;
    snprintf(banner.szTitle, sizeof(banner.szTitle), "%s", lpszTitle ? lpszTitle : "");
    snprintf(banner.szMessage, sizeof(banner.szMessage), "%s", lpszMessage ? lpszMessage : "");
    g_banners.push_back(banner);
}

void GGCNotification::blitOverlay() {
    if (g_banners.empty())
        return;
    GBanner &banner = g_banners.front();
    banner.fShown += GGame::getElapsed();
    if (banner.fShown >= kShowMillis) {
        // The reference dies with the pop, so this call draws nothing and the next banner starts
        // on the following one.
        g_banners.pop_front();
        return;
    }
    // In, still, out.
    double fIn = std::min(banner.fShown / kSlideMillis, 1.0);
    double fOut = std::min((kShowMillis - banner.fShown) / kSlideMillis, 1.0);
    float fSlide = static_cast<float>(std::min(fIn, fOut));
    float x = (800 - kWidth) / 2;
    // At 150 ms fSlide is 0.5 and y is 8 - 0.5 * 66 = -25; at 0 it is -58, just above the screen.
    float y = kTop - (1 - fSlide) * (kHeight + kTop);
    if (KGraphic *lpPanel = GGame::_lpGammaGraphics) {
        lpPanel->drawRect(x - 2, y - 2, x + kWidth + 2, y + kHeight + 2, 0.85f, 0.65f, 0.25f, 0.9f);
        lpPanel->drawRect(x, y, x + kWidth, y + kHeight, 0.05f, 0.07f, 0.18f, 0.92f);
    }
    if (GText *lpFont = GGame::_lpFontSmall) {
        lpFont->drawStringCentered(banner.szTitle, x, x + kWidth, y + 4, 0, 1);
        lpFont->drawStringCentered(banner.szMessage, x, x + kWidth, y + 30, 0, 0.75f);
    }
}

int32_t GGCNotification::count() { return static_cast<int32_t>(g_banners.size()); }

// The pointer leads into the queue and is valid only until that banner is popped or cleared.
const char *GGCNotification::currentTitle() { return g_banners.empty() ? "" : g_banners.front().szTitle; }

void GGCNotification::reset() { g_banners.clear(); }
