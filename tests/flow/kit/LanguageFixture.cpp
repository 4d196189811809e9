// One shipped language on the generated data set (see LanguageFixture.h).

#include "LanguageFixture.h"

#include "GGame.h"
#include "GLevel.h"
#include "KMiscTools.h"

#include <cstdio>

namespace flowtest {

// The base set-up runs first because it resets KResource, and the data set is mounted on that
// fresh state.
void LanguageFixture::SetUp() {
    FlowFixture::SetUp();
    KMiscTools::setGameFolder(ORV_BUNDLE_DIR);
    useStatePath();
    GFlow::mountGameData();
    snprintf(_options.szLanguage, sizeof(_options.szLanguage), "%s", language());
    // GGame gets the address of a fixture member, not ownership, so TearDown has to clear it
    // before the fixture goes.
    GGame::_lpOptions = &_options;
    GFlow::loadTexts(language());
    GGame::_lpFontSmall = GFlow::makeFont(GFlow::kFontSmall, language());
    GGame::_lpFontBig = GFlow::makeFont(GFlow::kFontBig, language());
    GGame::_lpFontSmallNews = GFlow::makeFont(GFlow::kFontSmallNews, language());
    GGame::_lpFontBigNews = GFlow::makeFont(GFlow::kFontBigNews, language());
    _lpRoot = std::make_unique<KWidget>(&_window);
    GGame::_lpWidRoot = _lpRoot.get();
}

// Takes down in reverse order: widgets, then fonts, then the options pointer, and the base's
// resource cleanup last.
void LanguageFixture::TearDown() {
    _lpRoot.reset();
    GGame::_lpWidRoot = nullptr;
    for (GText **lpFont : {&GGame::_lpFontSmall, &GGame::_lpFontBig, &GGame::_lpFontSmallNews, &GGame::_lpFontBigNews})
        GFlow::deleteFont(*lpFont);
    GGame::_lpOptions = nullptr;
    FlowFixture::TearDown();
}

GText *LanguageFixture::font(GFlow::GFontKind nKind) {
    switch (nKind) {
    case GFlow::kFontBig:
        return GGame::_lpFontBig;
    case GFlow::kFontSmallNews:
        return GGame::_lpFontSmallNews;
    case GFlow::kFontBigNews:
        return GGame::_lpFontBigNews;
    // kFontSmall lands here, as does any value without a case.
    default:
        return GGame::_lpFontSmall;
    }
}

// The caller owns the level, but its root is borrowed from the fixture, so the level should be
// gone before TearDown.
std::unique_ptr<GLevel> LanguageFixture::makeLevel(int32_t nSlot, int32_t nLevel) {
    auto lpLevel = std::make_unique<GLevel>(nullptr);
    lpLevel->_lpWidRoot = _lpRoot.get();
    lpLevel->_nActiveState = nSlot;
    lpLevel->resetState(nSlot);
    // Written after the reset, so that the reset cannot undo it.
    lpLevel->state().nLevel = nLevel;
    return lpLevel;
}

} // namespace flowtest
