// A mine looks like a mine: the minigame's mine and a colour balloon drawn in play from the
// generated data set, and the mine of world 1's start card, each read back as a silhouette (the
// frame drawn with the balloon sheet and without it) and told apart by their outlines: seen from
// its middle, a mine's outline rises to a spike at least six times round, a balloon's at most at
// its string.

#include "GLevel.h"
#include "GMinigame.h"
#include "GfxWindow.h"
#include "KGraphic.h"
#include "KWidget.h"
#include "MinigameStart.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

using gfxtest::Frame;
using screentest::gamePixel;
using screentest::ScreenTest;

constexpr int32_t kBackground = 147;
constexpr int32_t kBalloonSheet = 148;

/** The pixels where two frames differ, in a square of game pixels. */
struct Silhouette {
    double x1, y1;
    int32_t nSize;
    std::vector<bool> bSet;

    Silhouette(const Frame &with, const Frame &without, double x, double y, int32_t nHalf)
        : x1(x - nHalf), y1(y - nHalf), nSize(2 * nHalf), bSet(size_t(nSize) * nSize) {
        for (int32_t j = 0; j < nSize; j++)
            for (int32_t i = 0; i < nSize; i++)
                bSet[size_t(j) * nSize + i] =
                    gfxtest::channelDistance(gamePixel(with, x1 + i, y1 + j), gamePixel(without, x1 + i, y1 + j)) > 40;
    }
    bool at(double x, double y) const {
        const int32_t i = int32_t(std::floor(x - x1)), j = int32_t(std::floor(y - y1));
        return i >= 0 && j >= 0 && i < nSize && j < nSize && bSet[size_t(j) * nSize + i];
    }
    /** How many spikes its outline has: seen from its centroid every 3 degrees, the farthest
     *  point set, and the peaks of that distance that stand 8 pixels above the lowest within 30
     *  degrees on either side (a run of equal peaks counts once). */
    int32_t spikes() const {
        double cx = 0, cy = 0;
        int32_t n = 0;
        for (int32_t j = 0; j < nSize; j++)
            for (int32_t i = 0; i < nSize; i++)
                if (bSet[size_t(j) * nSize + i]) {
                    cx += x1 + i + 0.5;
                    cy += y1 + j + 0.5;
                    n++;
                }
        if (n < 100)
            return -1;
        cx /= n;
        cy /= n;
        constexpr int32_t kRays = 120;
        std::vector<double> reach(kRays, 0);
        for (int32_t k = 0; k < kRays; k++) {
            const double a = k * 2 * std::numbers::pi / kRays;
            for (double r = 0; r < nSize / 2.0; r += 0.5)
                if (at(cx + r * std::cos(a), cy + r * std::sin(a)))
                    reach[size_t(k)] = r;
        }
        auto ray = [&](int32_t k) { return reach[size_t((k + kRays) % kRays)]; };
        int32_t nSpikes = 0;
        bool bLastPeak = false;
        for (int32_t k = 0; k < kRays + 1; k++) {
            bool bPeak = true;
            double fLowest = ray(k);
            for (int32_t d = -10; d <= 10; d++) {
                bPeak = bPeak && (std::abs(d) > 3 || ray(k + d) <= ray(k));
                fLowest = std::min(fLowest, ray(k + d));
            }
            bPeak = bPeak && ray(k) - fLowest >= 8;
            if (bPeak && !bLastPeak && k < kRays)
                nSpikes++;
            bLastPeak = bPeak;
        }
        return nSpikes;
    }
};

class MineLook : public ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        for (int32_t nId : {11, 25, 26, 53, 130, kBackground, kBalloonSheet})
            loadPicture(nId);
    }

    /** A scene drawn twice, with the balloon sheet (kept by name in $ORV_SCREEN_DUMP when that is
     *  set) and without it. */
    std::pair<Frame, Frame> withAndWithoutTheSheet(const std::string &szName, const std::function<void()> &drawScene) {
        _lpWindow->window()->setWorldView(0, 0, 0, 1, true);
        drawScene();
        const Frame with = grab();
        dump(szName);
        KGraphic *lpSheet = GGame::_lpGfx[kBalloonSheet];
        GGame::_lpGfx[kBalloonSheet] = nullptr;
        _lpWindow->window()->setWorldView(0, 0, 0, 1, true);
        drawScene();
        GGame::_lpGfx[kBalloonSheet] = lpSheet;
        return {with, grab()};
    }
};

TEST_F(MineLook, InPlayAMineHasSpikesAndABalloonNone) {
    game().nLevel = 4;
    GMinigame minigame(_lpWindow->window());
    double fLag = 0;
    ASSERT_TRUE(onscreentest::startMinigamePlay(minigame, fLag));
    // A still mine and a still colour balloon of each kind, upright, alone on the playfield.
    GMinigameState &s = minigame.state();
    for (GMinigameBalloon &b : s.balloons)
        b.nState = 0;
    const double y = 200;
    for (int32_t nType = 0; nType <= GMinigameState::kMine; nType++) {
        GMinigameBalloon &b = s.balloons[nType];
        b.nState = 1;
        b.nType = nType;
        b.fX = 70 + 130 * nType;
        b.fY = y;
        b.fAngle = -std::numbers::pi / 2;
        b.fAlpha = b.fScale = 1;
        b.fGlow = 0;
        b.bRing = 0;
    }
    const auto [with, without] = withAndWithoutTheSheet("minigame_mine_in_play", [&] {
        if (KGraphic *lpBackground = GGame::_lpGfx[kBackground])
            lpBackground->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1, false, false);
        minigame.blitBalloons();
    });
    for (int32_t nType = 0; nType <= GMinigameState::kMine; nType++) {
        const int32_t nSpikes = Silhouette(with, without, 70 + 130 * nType, y, 56).spikes();
        if (nType == GMinigameState::kMine)
            EXPECT_GE(nSpikes, 6) << "the mine";
        else
            EXPECT_LE(nSpikes, 2) << "balloon " << nType;
    }
    minigame.end();
}

TEST_F(MineLook, TheStartCardShowsTheMineWithItsSpikes) {
    game().nLevel = 1;
    GMinigame minigame(_lpWindow->window());
    minigame.createStartupCard();
    ASSERT_NE(minigame._lpStartupCard, nullptr);
    // The card slid in; a moment of the demonstration before the balloon is hit.
    minigame._lpStartupCard->_fX = 0;
    minigame._fDemoClock = 1000;
    const auto [with, without] = withAndWithoutTheSheet("minigame_mine_on_the_card", [&] {
        GGame::_lpGammaGraphics->drawRect(-1, -1, 801, 601, 0, 0, 0, 1);
        minigame.blitDemo(0);
    });
    // The right frame of the card, where the mine bobs.
    const float w = GGame::_lpGfx[25]->getWidth(), h = GGame::_lpGfx[25]->getHeight();
    const double x0 = (800 - w) / 2, y0 = (600 - GGame::_lpGfx[53]->getHeight() / 4 - h) / 2;
    EXPECT_GE(Silhouette(with, without, x0 + w - 173, y0 + 183, 60).spikes(), 6);
    // The balloon of the left frame has none.
    EXPECT_LE(Silhouette(with, without, x0 + 173, y0 + 183, 60).spikes(), 2);
    minigame.destroyStartupCard();
}

} // namespace
