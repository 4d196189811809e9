// The interface tests' set-up.

#include "InterfaceFixture.h"

#include "GApp.h"
#include "GGame.h"

#include <cmath>
#include <initializer_list>

namespace leveltest {

namespace {

/** The picture ids and sizes the interface draws with. */
struct FakePicture {
    int32_t nId;
    float fWidth, fHeight;
};

constexpr FakePicture kPictures[] = {
    {12, 512, 512},  {21, 256, 512}, {22, 128, 160}, {25, 588, 414}, {26, 242, 155}, {30, 800, 600},
    {53, 800, 192},  {55, 247, 224}, {56, 440, 230}, {57, 500, 330}, {58, 588, 414}, {59, 320, 440},
    {60, 384, 192},  {121, 512, 512}, {123, 512, 512}, {131, 19, 19}, {136, 200, 170}, {137, 200, 170},
};

constexpr uint16_t kFirstWide = 0x3041, kLastWide = 0x3096;

/** The fixed-width glyph table: page column 10 x (code - 32) for ASCII and 0x1E, 20 x index
 *  for the wide glyphs after them. */
const std::vector<GFont> &glyphTable() {
    // Built once and never changed afterwards, because the fonts keep working from the raw pointer
    // that SetUp hands them.
    static const std::vector<GFont> g_table = [] {
        std::vector<GFont> table;
        auto add = [&](uint16_t nCode, int16_t nX, int16_t nAdvance) {
            // The right column is inclusive: 'A', code 65, covers columns 330 to 339.
            table.push_back(GFont{nCode, nX, 0, static_cast<int16_t>(nX + nAdvance - 1), 19, nAdvance, 20, 0, 0, 0});
        };
        for (uint16_t c = 32; c < 127; c++)
            add(c, static_cast<int16_t>(10 * (c - 32)), 10);
        // ASCII ends at column 949, so 950 is the first free one and stays clear of the wide
        // glyphs from 1000 on.
        add(0x1E, 950, 10);
        for (uint16_t c = kFirstWide; c <= kLastWide; c++)
            add(c, static_cast<int16_t>(1000 + 20 * (c - kFirstWide)), 20);
        // setFontTable gets a pointer without a length, so an all-zero entry closes the table.
        table.push_back(GFont{0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
        return table;
    }();
    return g_table;
}

// The inverse of glyphTable, and has to change with it: column 330 gives 32 + 33, an 'A', and
// column 1040 gives 0x3041 + 2.
uint32_t codeAtColumn(float fColumn) {
    int nColumn = static_cast<int>(std::lround(fColumn));
    if (nColumn == 950)
        return 0x1E;
    if (nColumn >= 1000)
        return kFirstWide + static_cast<uint32_t>((nColumn - 1000) / 20);
    return 32 + static_cast<uint32_t>(nColumn / 10);
}

} // namespace

void InterfaceFixture::SetUp() {
    LevelFixture::SetUp();
    _lpRoot = std::make_unique<KWidget>(&_window);
    GGame::_lpWidRoot = _lpRoot.get();
    _level->_lpWidRoot = _lpRoot.get();
    // Starts the pointer outside the window, so no widget lies under it before a test clicks.
    KWidget::_nXMouse = KWidget::_nYMouse = -1;
    for (const FakePicture &picture : kPictures)
        GGame::_lpGfx[picture.nId] = new FakeGraphic(picture.fWidth, picture.fHeight);
    GGame::_lpGammaGraphics = new FakeGraphic(800, 600);
    for (GText *lpFont : {&_small, &_big}) {
        lpFont->setFontTable(glyphTable().data());
        lpFont->setKGraphic(&_page, 0);
    }
    GGame::_lpFontSmall = &_small;
    GGame::_lpFontBig = &_big;
    GGame::_lpBatch = &_batch;
    for (uint32_t i = 0; i < GApp::kMessageCount; i++)
        GApp::_lpszGameText[i] = GApp::_lpszIdTable[i];
}

void InterfaceFixture::TearDown() {
    // The level holds a pointer to the widget root, so it goes first; the base class's own reset
    // then finds it empty.
    _level.reset();
    _lpRoot.reset();
    GGame::_lpWidRoot = nullptr;
    delete GGame::_lpGammaGraphics;
    GGame::_lpGammaGraphics = nullptr;
    GGame::_lpFontSmall = GGame::_lpFontBig = nullptr;
    GGame::_lpBatch = nullptr;
    // Some of these may point into _texts, which dies with the fixture.
    for (const char *&lpszText : GApp::_lpszGameText)
        lpszText = nullptr;
    LevelFixture::TearDown();
}

// The id has to lie in the message range starting at kFirstMessage; it is not checked here.
void InterfaceFixture::setMessage(uint32_t nId, const std::string &szText) {
    // A list never moves its strings, so pointers handed out by earlier calls stay valid when
    // another text is added.
    _texts.push_back(szText);
    GApp::_lpszGameText[nId - GApp::kFirstMessage] = _texts.back().c_str();
}

void InterfaceFixture::setLanguage(const char *lpszName) {
    snprintf(_options.szLanguage, sizeof(_options.szLanguage), "%s", lpszName);
}

std::vector<DrawnGlyph> InterfaceFixture::drawnGlyphs() const {
    std::vector<DrawnGlyph> glyphs;
    // Adding 0.5 brings a recorded source column of 329.5 back to 330, the start of 'A'; the pen's
    // x gets the same shift, its y none.
    for (const FakeCall &call : _batch.named("blitFastRectFxF"))
        glyphs.push_back({codeAtColumn(call.fArgs[0] + 0.5f), call.fArgs[4] + 0.5f, call.fArgs[5]});
    return glyphs;
}

std::string InterfaceFixture::drawnText() const {
    std::string szText;
    // One character per glyph keeps the text as long as the glyph list; 0x1E passes through
    // unchanged.
    for (const DrawnGlyph &glyph : drawnGlyphs())
        szText += glyph.nCode < 128 ? static_cast<char>(glyph.nCode) : '#';
    return szText;
}

void InterfaceFixture::click(KWidget *lpButton) {
    // On null this leaves only click; the calling test runs on with a recorded failure.
    ASSERT_NE(lpButton, nullptr);
    float x = lpButton->_fWidth / 2, y = lpButton->_fHeight / 2;
    // Positions are relative to the parent, so they are summed up to the root: a button 40 wide at
    // 100 in a parent at 200 is hit at 20 + 100 + 200 = 320.
    for (KWidget *w = lpButton; w; w = w->_lpParent) {
        x += w->_fX;
        y += w->_fY;
    }
    // The move comes first, so that the press arrives with the pointer already over the button.
    for (int32_t nType : {K_EVENT_MOUSEMOVE, K_EVENT_MOUSEDOWN, K_EVENT_MOUSEUP}) {
        KEvent event = makeKEvent(nType);
        event.nMouseX = static_cast<int32_t>(x);
        event.nMouseY = static_cast<int32_t>(y);
        KWidget::dispatchEvent(&event);
    }
}

void InterfaceFixture::frame(double fMillis, int32_t nLayer) {
    // The time is set, not added up, and has to be in place before the drawing that steps the
    // animations.
    KWidget::_fElapsedMillis = fMillis;
    KWidget::blitAllWidgets(nLayer);
}

} // namespace leveltest
