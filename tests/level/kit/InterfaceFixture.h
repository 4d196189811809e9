#pragma once
// The level's interface under test: a widget root on a fake 800 x 600 window, the pictures the
// interface draws with as recording fakes of their real sizes, two fonts of fixed-width glyphs
// drawing into a recording batch, and every message text set to its name (with a few set by
// the test).

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "FakeWindow.h"
#include "GText.h"
#include "KWidget.h"
#include "LevelFixture.h"

#include <memory>
#include <string>
#include <list>
#include <vector>

namespace leveltest {

/** The fixed-width font: every ASCII glyph and the second full stop 0x1E 10 wide, the CJK glyphs
 *  (U+3041 to U+3096) 20 wide; a glyph's page column tells its character. */
constexpr float kGlyphAdvance = 10;
constexpr float kWideGlyphAdvance = 20;

/** One glyph quad read back from the batch: the character and the pen position. */
struct DrawnGlyph {
    uint32_t nCode;
    float x, y;
};

class InterfaceFixture : public LevelFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    /** Sets a message's text for this test (the text is kept). */
    void setMessage(uint32_t nId, const std::string &szText);
    /** Sets the game's language name. */
    void setLanguage(const char *lpszName);
    /** The recording fake of a picture id. */
    FakeGraphic &fake(int32_t nId) { return *static_cast<FakeGraphic *>(GGame::_lpGfx[nId]); }
    /** The glyphs drawn into the batch since the last clear, in order. */
    std::vector<DrawnGlyph> drawnGlyphs() const;
    /** The text drawn since the last clear, glyph after glyph. */
    std::string drawnText() const;
    /** A press and release on a button's centre through the game's event callback. */
    static void click(KWidget *lpButton);
    /** One frame: the widget clock advances and a layer is drawn (its animations step). */
    static void frame(double fMillis, int32_t nLayer);

    FakeWindow _window;
    std::unique_ptr<KWidget> _lpRoot;
    FakeBatch _batch;
    FakeGraphic _page;
    GText _small, _big;
    std::list<std::string> _texts;
};

} // namespace leveltest
