// The tutorial's bubbles as the player reads them: every message in its bubble, drawn by the
// level on a real headless window with the data set's frame picture and font, and read back.
// The text must stand out from the bubble it sits on by a contrast of at least 4.5 to 1 (the
// ratio of the lighter to the darker relative luminance, each plus 0.05, as for text on the
// web).

#include "GLevel.h"
#include "GTutorialPlacements.h"
#include "KWindow.h"
#include "ScreenTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

using screentest::gamePixel;

constexpr double kLeastContrast = 4.5;

/** The relative luminance of a pixel word (sRGB channels). */
double luminance(uint32_t nPixel) {
    auto linear = [](uint32_t nChannel) {
        const double c = (nChannel & 0xff) / 255.0;
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(nPixel) + 0.7152 * linear(nPixel >> 8) + 0.0722 * linear(nPixel >> 16);
}

double contrast(double a, double b) { return (std::max(a, b) + 0.05) / (std::min(a, b) + 0.05); }

class TutorialBubbleLook : public screentest::ScreenTest {
protected:
    void SetUp() override {
        ScreenTest::SetUp();
        if (HasFatalFailure())
            return;
        loadPicture(60);
        loadPicture(22);
        GGame::_lpLevel->state().bTutorial = 1;
        GGame::_lpLevel->createTutorial();
    }
};

TEST_F(TutorialBubbleLook, EveryMessageStandsOutFromItsBubble) {
    GLevel &level = *GGame::_lpLevel;
    for (const GTutorialPlacement &place : kTutorialPlacements) {
        SCOPED_TRACE(place.nMessage);
        GState &s = level.state();
        s.bubble[0] = s.bubble[1] = GTutorialBubble{};
        level.showTutorial(place.nMessage);
        s.bubble[0].fAlpha = 1;
        // A grey scene behind: the bubble's own face must carry its text.
        KWindow *lpWindow = _lpWindow->window();
        lpWindow->setClearColor(0.5f, 0.5f, 0.5f, 1);
        lpWindow->setWorldView(0, 0, 0, 1, true);
        level.blitTutorial();
        const gfxtest::Frame frame = grab();
        dump("bubble_" + std::to_string(place.nMessage));

        // Over the text's lines (above the row of an OK button) most pixels are the bubble's
        // face: the median; the text's strongest ink is the pixel farthest from it.
        const GTutorialBubble &bubble = s.bubble[0];
        const float fTextBottom = bubble.fY + bubble.fHeight - 48 - (bubble.bOk ? 40 : 0);
        std::vector<double> area;
        for (float y = bubble.fY + 40; y < fTextBottom; y++)
            for (float x = bubble.fX + 42; x < bubble.fX + bubble.fWidth - 46; x++)
                area.push_back(luminance(gamePixel(frame, x, y)));
        ASSERT_FALSE(area.empty());
        std::vector<double> sorted = area;
        std::nth_element(sorted.begin(), sorted.begin() + static_cast<long>(sorted.size() / 2), sorted.end());
        const double fFace = sorted[sorted.size() / 2];
        double fInk = fFace;
        for (double f : area)
            if (std::fabs(f - fFace) > std::fabs(fInk - fFace))
                fInk = f;
        EXPECT_GE(contrast(fInk, fFace), kLeastContrast)
            << "text luminance " << fInk << " on a bubble of luminance " << fFace;
    }
}

} // namespace
