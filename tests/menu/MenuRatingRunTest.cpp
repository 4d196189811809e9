// The program run through its main menu with a publisher library that offers the rating: the
// rating button opens its panel; the panel's close button sends it away and the button stays;
// "rate now" sends the usage event, opens the library's rating prompt and takes the rating
// button away for the rest of the visit, also after the next full-screen panel. The close button
// stands clear of the panel's rim.

#include "ArtLayout.h"
#include "MenuRunFixture.h"
#include "RatingPublisher.h"
#include "WidgetClearance.h"

#include "GVrxLib.h"
#include "KImage.h"
#include "KWidget.h"
#include "KWidgetButton.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace menutest;

/** Whether a press at the rating button's place would reach a button. */
bool ratingButtonTakesAPress() {
    return dynamic_cast<KWidgetButton *>(KWidget::pointerTargetAt(static_cast<int32_t>(kRatingX),
                                                                  static_cast<int32_t>(kRatingY))) != nullptr;
}

class MenuRatingRun : public MenuRunFixture {
protected:
    void SetUp() override {
        MenuRunFixture::SetUp();
        GVrxLib::setBackend(&_publisher);
    }
    void TearDown() override {
        GVrxLib::setBackend(nullptr);
        MenuRunFixture::TearDown();
    }

    RatingPublisher _publisher;
    std::unique_ptr<KImage> _rating, _background;
    std::vector<bool> _buttonSeen;
    /** Where the resting panel's close button left ink. */
    textfit::Rect _closeInk;
};

/** The rating panel's picture: the panel painted in it, rim included. */
textfit::Rect ratingPanelOutline() {
    for (const artlayout::Panel &panel : artlayout::kPanels)
        if (std::strcmp(panel.lpszName, "ratingbg.jpg") == 0)
            return {panel.panel.x1, panel.panel.y1, panel.panel.x2, panel.panel.y2};
    return {};
}

TEST_F(MenuRatingRun, RateNowPromptsOnceAndTakesTheButtonAwayCloseKeepsIt) {
    at(0, [this] {
        _rating = loadPicture("ratingbg.jpg");
        _background = loadPicture("menubg_device.jpg");
    });
    tap(300, 600, 300);
    at(2000, [this] { _buttonSeen.push_back(ratingButtonTakesAPress()); });
    // The panel, then its close button.
    tap(2500, kRatingX, kRatingY);
    grab(3500, "panel");
    at(3500, [this] {
        if (auto *lpClose = dynamic_cast<KWidgetButton *>(
                KWidget::pointerTargetAt(static_cast<int32_t>(kRatingCloseX), static_cast<int32_t>(kRatingCloseY))))
            _closeInk = clearance::inkOf(*lpClose);
    });
    tap(4000, kRatingCloseX, kRatingCloseY);
    grab(5000, "closed");
    at(5000, [this] { _buttonSeen.push_back(ratingButtonTakesAPress()); });
    // Again, and "rate now".
    tap(5500, kRatingX, kRatingY);
    grab(6500, "panelAgain");
    tap(7000, 400, 400);
    grab(8000, "rated");
    at(8000, [this] { _buttonSeen.push_back(ratingButtonTakesAPress()); });
    // Help opens and closes: the rating button does not come back.
    tap(8500, 404, 366);
    tap(10000, 400, 517);
    at(11500, [this] { _buttonSeen.push_back(ratingButtonTakesAPress()); });
    // A press where it was opens nothing.
    tap(12000, kRatingX, kRatingY);
    grab(13000, "pressedWhereItWas");
    at(13100, [this] { _script.pushQuit(); });

    EXPECT_EQ(runProgram(), 0);
    EXPECT_TRUE(flowtest::alerts().empty());

    ASSERT_TRUE(_rating && _background);
    ASSERT_EQ(_frames.size(), 5u);
    auto ratingPanel = [&](const std::string &szFrame) {
        return correlation(_frames[szFrame], *_rating, 0, 0, 0, 0, 800, 150);
    };
    auto background = [&](const std::string &szFrame) {
        return distance(_frames[szFrame], *_background, 0, 0, 60, 250, 50, 100);
    };
    EXPECT_GT(ratingPanel("panel"), 0.8);
    // The close button stands under the panel's corner, off its rim.
    ASSERT_FALSE(_closeInk.empty());
    const float fRoom = clearance::roomApart(_closeInk, ratingPanelOutline());
    printf("the close button keeps %.0f pixels from the panel\n", fRoom);
    EXPECT_GE(fRoom, clearance::kLeastRoom) << "the close button lies over the panel's rim";
    EXPECT_LT(background("closed"), 8) << "the close button sent the panel away";
    EXPECT_GT(ratingPanel("panelAgain"), 0.8);
    EXPECT_LT(background("rated"), 8) << "rate now sent the panel away";
    EXPECT_LT(background("pressedWhereItWas"), 8);
    EXPECT_EQ(_buttonSeen, (std::vector<bool>{true, true, false, false}));
    EXPECT_EQ(std::count(_publisher._events.begin(), _publisher._events.end(), "Rate Now Button"), 1);
    EXPECT_EQ(_publisher._nPrompts, 1);
}

} // namespace
