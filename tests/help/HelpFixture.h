#pragma once
// The help panel under test without a display: a widget root on a fake window, the panel's
// pictures as recording fakes, the real small font's glyph table (no page, so nothing is drawn
// of the text), every message text set to its name, and the demonstration restarted on a
// seeded generator. run() plays frames of a fixed length.

#include "FakeGraphic.h"
#include "FakeWindow.h"
#include "GGame.h"
#include "GHelpDemo.h"
#include "GOptions.h"
#include "GText.h"
#include "KWidget.h"
#include "KWidgetGraphic.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>

namespace helptest {

class HelpFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Frames of fStep milliseconds until the clock has run fMillis more; fn runs after each. */
    void run(double fMillis, double fStep, const std::function<void()> &fn = {});
    /** One frame; the Done button's answer. */
    bool frame(double fElapsed, float fPanelY = 0);
    FakeGraphic &fake(int32_t nId) { return *_pictures.at(nId); }
    GHelpDemo &demo() { return helpDemo(); }
    /** The clock of the demonstration. */
    double now() { return helpDemo().fHelpMillis; }

    GOptions _options;
    FakeWindow _window;
    std::unique_ptr<KWidget> _lpRoot;
    KWidgetGraphic *_lpPanel = nullptr;
    GText _small;
    std::map<int32_t, FakeGraphic *> _pictures;
    KList<GParticleSystem> _listA, _listB;
    GGame::GHelpSquare _savedSquares[GGame::kHelpSquares] = {};
};

} // namespace helptest
