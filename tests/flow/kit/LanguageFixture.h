#pragma once
// One of the shipped languages on the build's generated data set: the bundle mounted, the
// language's texts loaded as the game loads them, the options naming it, its four fonts with the
// glyph tables, kernings and offsets the game gives them in GGame's registry, and a widget root
// on a window that only has a size for the panels and cards to be built on. The fonts' pages are
// not loaded: they measure, they do not draw.

#include "FakeWindow.h"
#include "FlowFixture.h"
#include "GGameFlow.h"
#include "GOptions.h"
#include "KWidget.h"

#include <cstdint>
#include <memory>

class GLevel;
class GText;

namespace flowtest {

class LanguageFixture : public FlowFixture, public ::testing::WithParamInterface<const char *> {
protected:
    void SetUp() override;
    void TearDown() override;

    const char *language() const { return GetParam(); }
    /** One of the language's four fonts, as GGame holds it. */
    static GText *font(GFlow::GFontKind nKind);
    /** A level object on the fixture's widget root, slot nSlot of a new game active at level
     *  nLevel (the object holds two level records: too big for the stack). */
    std::unique_ptr<GLevel> makeLevel(int32_t nSlot, int32_t nLevel);

    GOptions _options;
    FakeWindow _window;
    std::unique_ptr<KWidget> _lpRoot;
};

} // namespace flowtest
