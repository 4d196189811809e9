// The help tests' set-up.

#include "HelpFixture.h"

#include "GApp.h"
#include "GFont.h"
#include "GParticleSystem.h"
#include "GRandom.h"

#include <algorithm>
#include <cstring>

namespace helptest {

namespace {

// Ids of the pictures replaced by fakes. SetUp fills these slots of the picture table, and fake()
// throws for an id that is not listed, so a test that looks at another picture has to add its id
// here.
constexpr int32_t kPictureIds[] = {21,  30,  111, 121, 122, 123, 125, 126, 127, 128,
                                   129, 130, 132, 133, 136, 138, 139, 140};

} // namespace

void HelpFixture::SetUp() {
    // Taken before createHelpWidgets, which moves blocks for some languages; TearDown copies them
    // back so that the next test starts from the same table.
    std::copy(std::begin(GGame::_helpSquare), std::end(GGame::_helpSquare), _savedSquares);
    GGame::_lpOptions = &_options;
    _lpRoot = std::make_unique<KWidget>(&_window);
    GGame::_lpWidRoot = _lpRoot.get();
    KWidget::_nXMouse = KWidget::_nYMouse = -1;
    for (int32_t nId : kPictureIds) {
        // The fixture owns the fake through _pictures; the game's table only borrows it, and
        // TearDown clears the slot before deleting.
        _pictures[nId] = new FakeGraphic(512, 512);
        GGame::_lpGfx[nId] = _pictures[nId];
    }
    _small.setFontTable(g_fontSmallData);
    GGame::_lpFontSmall = &_small;
    for (uint32_t i = 0; i < GApp::kMessageCount; i++)
        GApp::_lpszGameText[i] = GApp::_lpszIdTable[i];
    _lpPanel = new KWidgetGraphic(_lpRoot.get(), 0, 0, 800, 600, 1.0f);
    _lpPanel->setLayer(3);
    GGame::createHelpWidgets(_lpPanel);
    // Seeded before the restart, so that random draws made from resetHelp on repeat from run to
    // run.
    GRandom::seed(1);
    GGame::resetHelp();
}

void HelpFixture::TearDown() {
    GGame::destroyHelpWidgets();
    _lpRoot.reset();
    GGame::_lpWidRoot = nullptr;
    GParticleSystem::destroyList(_listA);
    GParticleSystem::destroyList(_listB);
    for (auto &entry : _pictures) {
        GGame::_lpGfx[entry.first] = nullptr;
        delete entry.second;
    }
    GGame::_lpFontSmall = nullptr;
    GGame::_lpOptions = nullptr;
    for (const char *&lpszText : GApp::_lpszGameText)
        lpszText = nullptr;
    std::copy(std::begin(_savedSquares), std::end(_savedSquares), GGame::_helpSquare);
}

bool HelpFixture::frame(double fElapsed, float fPanelY) {
    return GGame::doHelp(fPanelY, fElapsed, 1.0f, _listA, _listB);
}

void HelpFixture::run(double fMillis, double fStep, const std::function<void()> &fn) {
    // A step that does not divide the time overshoots: 100 ms in steps of 16 plays seven frames
    // and ends at 112. The small tolerance keeps rounding in the summed clock from adding a frame.
    const double fEnd = now() + fMillis;
    while (now() < fEnd - 1e-9) {
        frame(fStep);
        if (fn)
            fn();
    }
}

} // namespace helptest
