// The text field: its limits, the accepted characters and keys, keyboard focus, the bevelled
// box and scrolling that keeps the cursor visible.

#include "FakeBatch.h"
#include "FakeGraphic.h"
#include "GGame.h"
#include "GText.h"
#include "KWidgetEdit.h"
#include "WidgetFixture.h"

#include <string>
#include <vector>

namespace {

// Both glyphs advance by 10, so places are easy to work out. The second is e acute, one character
// of two bytes in UTF-8; its cell starts at column 10, which tells in a recorded draw which glyph
// it was.
const GFont g_editFont[] = {
    {'a', 0, 0, 9, 19, 10, 20, 0, 0, 0},
    {0xE9, 10, 0, 19, 19, 10, 20, 0, 0, 0},
    {0, 0, 0, 0, 0, 0, 0, 0, 0, 0},
};

} // namespace

// Characters and keys go through the static dispatchEvent and not to the field itself, so a test
// must press on the field first to give it the keyboard focus.
class EditTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        _lpEdit = new KWidgetEdit(_lpRoot.get(), 100, 100, 100, 40, 1);
        // Without a window the factory makes no box picture: a recording one stands in.
        EXPECT_EQ(_lpEdit->_lpBoxGraphic, nullptr);
        _lpEdit->_lpBoxGraphic = new FakeGraphic();
        _font.setFontTable(g_editFont);
        _font.setKGraphic(&_page, 0);
        // The batch is a member of the fixture but the pointer to it is static, so TearDown must
        // clear it before the fixture goes.
        GGame::_lpBatch = &_batch;
    }
    void TearDown() override {
        GGame::_lpBatch = nullptr;
        WidgetTest::TearDown();
    }
    // The cast holds only because SetUp put a FakeGraphic there.
    FakeGraphic &box() { return *static_cast<FakeGraphic *>(_lpEdit->_lpBoxGraphic); }
    void typeChar(char c) {
        KEvent event = makeKEvent(K_EVENT_CHAR);
        // The cast keeps bytes above 0x7F from turning negative where char is signed.
        event.cChar = static_cast<uint8_t>(c);
        KWidget::dispatchEvent(&event);
    }
    void key(int32_t nKey) {
        KEvent event = makeKEvent(K_EVENT_KEYDOWN);
        event.nKeyCode = nKey;
        KWidget::dispatchEvent(&event);
    }

    KWidgetEdit *_lpEdit = nullptr;
    GText _font;
    FakeGraphic _page;
    FakeBatch _batch;
};

TEST_F(EditTest, SetTextKeepsAtMost511Bytes) {
    _lpEdit->setText(std::string(600, 'x').c_str());
    EXPECT_EQ(_lpEdit->_nLength, 511u);
    EXPECT_EQ(_lpEdit->_nCursor, 511u);
    // The closing zero sits at index 511, so the buffer needs 512 bytes for 511 of text.
    EXPECT_EQ(_lpEdit->_szText[511], 0);
    // Gives the field the focus; without it the refusal of the character would prove nothing.
    press(110, 110);
    typeChar('y');
    EXPECT_EQ(_lpEdit->_nLength, 511u) << "a full field refuses characters";
}

TEST_F(EditTest, AcceptedCharactersFollowTheAcceptBits) {
    // One character typed at the end of lpszBefore, and the text expected afterwards.
    struct Case {
        int32_t nAccept;
        const char *lpszBefore;
        char c;
        const char *lpszAfter;
    };
    // The rows with a space show that its place matters: 3 refuses it at the start but takes it
    // after a letter, while 23, which is 1 + 2 + 4 + 16, takes it at the start too. Adding 8 turns
    // q into Q. Delete (0x7F) and tab are refused even with 23.
    const Case cases[] = {
        {23, "", ' ', " "},     {3, "", ' ', ""},     {3, "a", ' ', "a "},  {3, "", '#', ""},
        {4, "", '#', "#"},      {2, "", '7', ""},     {1, "", '7', "7"},    {4, "", 'q', "q"},
        {2 | 8, "", 'q', "Q"},  {23, "", 0x7F, ""},   {23, "", '\t', ""},
    };
    press(110, 110);
    for (const Case &c : cases) {
        _lpEdit->_nAccept = c.nAccept;
        _lpEdit->setText(c.lpszBefore);
        typeChar(c.c);
        EXPECT_STREQ(_lpEdit->_szText, c.lpszAfter) << "accept " << c.nAccept << " char " << int(c.c);
    }
}

TEST_F(EditTest, KeysMoveTheCursorAndDeleteWholeCharacters) {
    press(110, 110);
    // The e acute is two bytes, so the text is 5 bytes long. The literal is split because a c
    // straight after \xA9 would be read as one more hex digit.
    _lpEdit->setText("ab\xC3\xA9"
                     "c");
    key(KWidgetEdit::kKeyDelete);
    EXPECT_EQ(_lpEdit->_nLength, 5u) << "delete at the end changes nothing";
    key(KWidgetEdit::kKeyLeft);
    // The cursor is at byte 4, behind the e acute. One backspace takes both its bytes and leaves
    // the cursor at 2.
    key(KWidgetEdit::kKeyBackspace);
    EXPECT_STREQ(_lpEdit->_szText, "abc");
    EXPECT_EQ(_lpEdit->_nCursor, 2u);
    key(KWidgetEdit::kKeyLeft);
    key(KWidgetEdit::kKeyLeft);
    // The third step left has nowhere to go: from 2 the cursor reaches 0 and stays there.
    key(KWidgetEdit::kKeyLeft);
    key(KWidgetEdit::kKeyBackspace);
    EXPECT_STREQ(_lpEdit->_szText, "abc") << "backspace at 0 changes nothing";
    key(KWidgetEdit::kKeyDelete);
    EXPECT_STREQ(_lpEdit->_szText, "bc");
    // Typing inserts at the cursor and moves it on to 1, so of the three steps right below only
    // two have an effect.
    typeChar('x');
    EXPECT_STREQ(_lpEdit->_szText, "xbc");
    key(KWidgetEdit::kKeyRight);
    key(KWidgetEdit::kKeyRight);
    key(KWidgetEdit::kKeyRight);
    EXPECT_EQ(_lpEdit->_nCursor, 3u);
    EXPECT_FALSE(_lpEdit->_bEnterPressed);
    key(KWidgetEdit::kKeyEnter);
    EXPECT_TRUE(_lpEdit->_bEnterPressed);
}

TEST_F(EditTest, FocusFollowsPressesAndShowsTheCursor) {
    auto *lpOther = new KWidgetEdit(_lpRoot.get(), 300, 100, 100, 40, 1);
    _lpEdit->setFont(&_font, 20);
    press(110, 110);
    release(110, 110);
    EXPECT_TRUE(_lpEdit->_bFocused);
    // The focus is one static pointer, so at most one field holds it at a time.
    EXPECT_EQ(KWidget::_lpWidKbdFocus, _lpEdit);
    frame(16);
    EXPECT_EQ(box().named("drawRect").size(), 10u) << "9 box rectangles and the cursor";

    // The focus moves at the press, without waiting for the release.
    press(310, 110);
    EXPECT_FALSE(_lpEdit->_bFocused);
    EXPECT_TRUE(lpOther->_bFocused);
    box().clear();
    frame(16);
    // The cursor's rectangle is gone. The other field's drawing does not count here, as box() is
    // this field's own picture.
    EXPECT_EQ(box().named("drawRect").size(), 9u);
}

TEST_F(EditTest, BoxWithAndWithoutBevel) {
    // Two colours of four bytes each, the plain one and the one under the pointer, then the bevel
    // switch. The recorded colours are these divided by 255.
    _lpEdit->setBgColors(255, 0, 0, 255, 0, 255, 0, 128, true);
    frame(16);
    auto rects = box().named("drawRect");
    ASSERT_EQ(rects.size(), 9u);
    // The first rectangle is the top edge, one pixel high, in half the red; rectangle 4 is a lower
    // edge in the full red. The last is the face, 2 pixels in from each side, and it alone is
    // fully opaque.
    EXPECT_EQ(rects[0].fArgs, (std::vector<float>{100, 100, 200, 101, 0.5f, 0, 0, 0.8f}));
    EXPECT_EQ(rects[4].fArgs, (std::vector<float>{102, 138, 200, 139, 1, 0, 0, 0.8f}));
    EXPECT_EQ(rects[8].fArgs, (std::vector<float>{102, 102, 198, 138, 1, 0, 0, 1}));

    // Under the pointer: the second colour; without bevel: one rectangle.
    _lpEdit->setBgColors(255, 0, 0, 255, 0, 255, 0, 128, false);
    moveTo(110, 110);
    box().clear();
    frame(16);
    rects = box().named("drawRect");
    ASSERT_EQ(rects.size(), 1u);
    EXPECT_EQ(rects[0].fArgs, (std::vector<float>{100, 100, 200, 140, 0, 1, 0, 128 / 255.0f}));
}

TEST_F(EditTest, LongTextScrollsToKeepTheCursorVisible) {
    _lpEdit->setFont(&_font, 20);
    // Fifteen characters but sixteen bytes: a width measured by bytes would be 160 and scroll too
    // far.
    _lpEdit->setText("aaaaaaaaaaaaaa\xC3\xA9");
    frame(16);
    // 15 characters of 10 pixels, area 80 wide: scroll 4 + 150 - 80 = 74. Characters 8 to 14
    // start at 6 to 66 pixels into the area; those scrolled off on the left are not drawn.
    auto quads = _batch.named("blitFastRectFxF");
    // Character 7 would start at 70 - 74 = -4, across the area's left edge, and is left out whole,
    // not cut.
    ASSERT_EQ(quads.size(), 7u);
    EXPECT_FLOAT_EQ(quads[0].fArgs[4], 100 + 4 + 6 - 0.5f);
    EXPECT_FLOAT_EQ(quads[6].fArgs[0], 10 - 0.5f) << "the last character is the e acute, measured whole";

    // A press on the text puts the cursor before the character under the pointer.
    press(115, 105);
    EXPECT_EQ(_lpEdit->_nCursor, 1u);
    // Row 125 is still inside the field, which ends at 140, so the press does reach it.
    press(115, 125);
    EXPECT_EQ(_lpEdit->_nCursor, 1u) << "below the line the cursor stays";
}
