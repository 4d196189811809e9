// The world map: its view, its markers and their reveal as tables, and whole runs on the
// generated data set: a fresh game's intro, the airship flying after a win, the two buttons.

#include "ScreenTestKit.h"

#include "GBezier.h"
#include "GGame.h"
#include "GLevel.h"
#include "GMapAirship.h"
#include "GMapMarkers.h"
#include "GMapView.h"
#include "KWindow.h"

#include <cmath>

namespace {

using screentest::ScreenTest;

TEST_F(ScreenTest, MapFreshGameRevealsTheMarkersThenZoomsIn) {
    onFrame = [this](int32_t nFrame) {
        if (nFrame % 25 == 0)
            dump("map_intro_" + std::to_string(nFrame));
        if (nFrame == 600)
            tap(519 + 94, 487 + 30);
    };
    EXPECT_EQ(GGame::showMapScreen(), 1);
}

} // namespace
