// The help panel drawn for real on the generated data set, headless: a whole cycle of the
// demonstration with frames read back. Each event shows where it happens (a cell breaking,
// the chain's rear balls exploding, the exit's sparks, the entry bursting) and nowhere else.

#include "BundleFixture.h"

#include "GHelpDemo.h"
#include "GParticleSystem.h"
#include "GRandom.h"
#include "KImage.h"
#include "KImageHandler.h"
#include "KWidget.h"
#include "KWindow.h"

#include <GLES2/gl2.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

constexpr double kFrameMillis = 16;
constexpr int32_t kWidth = 800, kHeight = 600;

/** A frame read back, rows from the top. */
struct Snapshot {
    std::vector<uint32_t> pixels = std::vector<uint32_t>(static_cast<size_t>(kWidth) * kHeight);
    uint32_t at(int32_t x, int32_t y) const { return pixels[static_cast<size_t>(y) * kWidth + x]; }
};

/** The mean difference of the colour channels of two frames over a box. */
double meanDifference(const Snapshot &a, const Snapshot &b, int32_t x1, int32_t y1, int32_t x2, int32_t y2) {
    double fSum = 0;
    int32_t n = 0;
    for (int32_t y = y1; y < y2; y++)
        for (int32_t x = x1; x < x2; x++) {
            const uint32_t p = a.at(x, y), q = b.at(x, y);
            for (int32_t nShift : {0, 8, 16})
                fSum += std::abs(static_cast<int32_t>((p >> nShift) & 0xFF) - static_cast<int32_t>((q >> nShift) & 0xFF));
            n += 3;
        }
    return n ? fSum / n : 0;
}

class HelpRenderTest : public helptest::BundleFixture {
protected:
    void SetUp() override {
        BundleFixture::SetUp();
        if (HasFatalFailure())
            return;
        ASSERT_TRUE(openWindow());
        buildPanel();
        GRandom::seed(7);
        GGame::resetHelp();
    }

    /** Frames until the demonstration's clock reaches t; the last one is read back. */
    Snapshot runTo(double t) {
        Snapshot shot;
        while (helpDemo().fHelpMillis + kFrameMillis <= t + 1e-9)
            drawFrame(nullptr);
        drawFrame(&shot);
        return shot;
    }

    void drawFrame(Snapshot *lpShot) {
        KWindow *lpWindow = GGame::_lpKWindow;
        lpWindow->setWorldView(0, 0, 0, 1, true);
        KWidget::_fElapsedMillis = kFrameMillis;
        KWidget::blitAllWidgets(3);
        GParticleSystem::blitList(_listA);
        GGame::doHelp(0, kFrameMillis, 1, _listA, _listB);
        GParticleSystem::blitList(_listB);
        for (_fTicks += kFrameMillis; _fTicks >= 10; _fTicks -= 10) {
            GParticleSystem::moveList(_listA, GPoint{0, 0});
            GParticleSystem::moveList(_listB, GPoint{0, 0});
        }
        if (lpShot) {
            glReadPixels(0, 0, kWidth, kHeight, GL_RGBA, GL_UNSIGNED_BYTE, lpShot->pixels.data());
            // GL's rows run from the bottom.
            for (int32_t y = 0; y < kHeight / 2; y++)
                std::swap_ranges(lpShot->pixels.begin() + y * kWidth, lpShot->pixels.begin() + (y + 1) * kWidth,
                                 lpShot->pixels.begin() + (kHeight - 1 - y) * kWidth);
            save(*lpShot);
        }
        lpWindow->flipBackBuffer(false);
    }

    /** With ORV_HELP_FRAMES set to a folder, each read-back frame is also kept there as PNG. */
    void save(const Snapshot &shot) {
        const char *lpszFolder = getenv("ORV_HELP_FRAMES");
        if (!lpszFolder)
            return;
        KImage image;
        auto *lpPixels = new uint32_t[shot.pixels.size()];
        std::copy(shot.pixels.begin(), shot.pixels.end(), lpPixels);
        image.setPixels(kWidth, kHeight, true, lpPixels, false);
        unsigned char *lpBuffer = nullptr;
        uint32_t nSize = 0;
        if (image.encodeImage(K_IMAGE_PNG, lpBuffer, nSize, 0)) {
            char szName[512];
            snprintf(szName, sizeof(szName), "%s/help-%05d.png", lpszFolder, static_cast<int>(helpDemo().fHelpMillis));
            if (FILE *lpFile = fopen(szName, "wb")) {
                fwrite(lpBuffer, 1, nSize, lpFile);
                fclose(lpFile);
            }
        }
        delete[] lpBuffer;
    }

    double _fTicks = 0;
};

/** A corner of the panel where nothing of the demonstration ever moves. */
double quietCorner(const Snapshot &a, const Snapshot &b) { return meanDifference(a, b, 20, 540, 120, 590); }

TEST_F(HelpRenderTest, AWholeCycleShowsEachEventWhereItHappens) {
    const Snapshot start = runTo(100);
    // The panel's picture is drawn: the frame is not black.
    EXPECT_NE(start.at(400, 30) & 0xFFFFFF, 0u);

    // The chain's rear balls explode about 889 ms after the restart.
    const Snapshot beforeMatch = runTo(870);
    const GPoint rear = helpDemo().helpBall[0].pos;
    const Snapshot afterMatch = runTo(940);
    ASSERT_EQ(helpDemo().helpBall[0].nState, 1);
    const auto rx = static_cast<int32_t>(rear.x), ry = static_cast<int32_t>(rear.y);
    EXPECT_GT(meanDifference(beforeMatch, afterMatch, rx - 40, ry - 40, rx + 40, ry + 40), 6);
    EXPECT_LT(quietCorner(beforeMatch, afterMatch), 1);

    // The exit throws its second volley of sparks 1.5 s after the first.
    const Snapshot beforeSparks = runTo(1480);
    const Snapshot sparks = runTo(1580);
    EXPECT_GT(meanDifference(beforeSparks, sparks, 528, 386, 628, 486), 4);

    // A ball breaks the grid's cell at column 0, row 1.
    const Snapshot wholeGrid = runTo(2300);
    const Snapshot brokenGrid = runTo(2800);
    EXPECT_NE(helpDemo().helpPuzzle.cells[1][0].nState, 1);
    const double fBroken = meanDifference(wholeGrid, brokenGrid, 513, 197, 545, 229);
    // The cells beside it only glow on.
    const double fBeside = meanDifference(wholeGrid, brokenGrid, 585, 197, 617, 229);
    EXPECT_GT(fBroken, 3 * fBeside);

    // The ball entry bursts from 7 s on.
    const Snapshot beforeEntry = runTo(6980);
    const Snapshot entry = runTo(7100);
    EXPECT_GT(meanDifference(beforeEntry, entry, 550, 150, 610, 205), 6);
    EXPECT_LT(quietCorner(beforeEntry, entry), 1);

    // After a whole cycle of the grid, its cell is whole again.
    runTo(10050);
    EXPECT_EQ(helpDemo().helpPuzzle.cells[1][0].nState, 1);
}

} // namespace
