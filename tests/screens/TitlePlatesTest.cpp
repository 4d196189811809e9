// The title plates of the full-screen panels (players, scores, credits, help, rating and the
// workshop): one picture serves every language and the game writes no title on its plate, so
// the plate carries an emblem. Each picture of the build's data set drawn as the screens draw
// it, whole over the game screen, and its plate read back.

#include "ScreenTestKit.h"

#include "GGame.h"
#include "KGraphic.h"
#include "KWindow.h"

#include <gtest/gtest.h>

namespace {

using screentest::gamePixel;

class TitlePlates : public screentest::ScreenTest {};

TEST_F(TitlePlates, EveryPanelsPlateCarriesAnEmblem) {
    // Each panel's picture and the top edge of its panel; the plate straddles that edge in the
    // middle, 300 wide, from 18 above it to 34 below.
    const struct {
        int32_t nId;
        const char *lpszName;
        float fPanelTop;
    } panels[] = {{27, "players", 50}, {28, "scores", 50}, {29, "credits", 50},
                  {30, "help", 50},    {31, "rating", 50}, {145, "workshop", 100}};
    for (const auto &panel : panels) {
        SCOPED_TRACE(panel.lpszName);
        loadPicture(panel.nId);
        KGraphic *lpPicture = GGame::_lpGfx[panel.nId];
        ASSERT_NE(lpPicture, nullptr);
        _lpWindow->window()->setWorldView(0, 0, 0, 1, true);
        lpPicture->blitSplicedRectFxF(0, 0, 800, 600, 0, 0, 0, 1, false, false);
        const gfxtest::Frame frame = grab();
        dump(std::string("plate_") + panel.lpszName);

        // The plate's face beside its middle, where no emblem reaches; inside its rim, the
        // pixels far from that face are the emblem's.
        const float y0 = panel.fPanelTop - 8, y1 = panel.fPanelTop + 24;
        const uint32_t face = gamePixel(frame, 400 - 138, panel.fPanelTop + 8);
        int32_t nEmblem = 0, nAll = 0;
        for (float y = y0; y < y1; y++)
            for (float x = 400 - 132; x < 400 + 132; x++) {
                nAll++;
                if (gfxtest::channelDistance(gamePixel(frame, x, y), face) > 60)
                    nEmblem++;
            }
        EXPECT_GT(nEmblem, nAll / 25) << "the plate is blank: " << nEmblem << " of " << nAll << " pixels";
    }
}

} // namespace
