#pragma once
// A single-line text field: a bevelled box, a text in a bitmap font, a cursor, and editing by
// the character and key events sent to the widget with keyboard focus. The player's-music
// panel uses it to show song, album and artist. Text is measured and drawn per UTF-8
// character; the cursor is a byte index that always stands on a character boundary.

#include "KWidget.h"

class GText;
class KGraphic;

class KWidgetEdit : public KWidget {
public:
    static constexpr uint32_t kBufferSize = 512;
    /** Accepted characters (_nAccept bits). */
    static constexpr int32_t kAcceptDigits = 1, kAcceptLetters = 2, kAcceptOther = 4, kUpperCase = 8,
                             kLeadingSpace = 16;
    /** Key codes of key events. */
    static constexpr int32_t kKeyLeft = 0, kKeyRight = 3, kKeyEnter = 7, kKeyBackspace = 22, kKeyDelete = 102;

    KWidgetEdit(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor);
    ~KWidgetEdit() override;

    void setFont(GText *lpFont, float fHeight);
    /** r, g, b, a of the normal colour, then of the colour under the pointer; 0 to 255. */
    void setBgColors(uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint8_t rOver, uint8_t gOver, uint8_t bOver,
                     uint8_t aOver, bool bBevel);
    /** Keeps at most 511 bytes; the cursor goes to the end. */
    void setText(const char *lpszText);
    /** How wide a text stands in the field at a zoom: its characters measured alone, as the
     *  field draws them. */
    float textWidth(const char *lpszText, float fZoom) const;
    /** The widest text the field shows whole from its start with the cursor at the text's end:
     *  its text area less the cursor's place before the text. */
    float textRoom() const { return _fWidth - kTextMargin - kTextLeft; }

    bool handleEvent(KEvent *lpEvent, bool &bHandled) override;
    void blit(float x, float y, float fLocalX, float fLocalY, float fWidth, float fHeight, float fBlend) override;

    KGraphic *_lpBoxGraphic = nullptr;
    float _fColor[4] = {1, 0, 1, 1};
    float _fColorOver[4] = {1, 0, 1, 1};
    float _fCursorColor[4] = {1, 1, 1, 1};
    uint32_t _nMaxLength = kBufferSize - 1;
    int32_t _nAccept = kAcceptDigits | kAcceptLetters | kAcceptOther | kLeadingSpace;
    bool _bFocused = false;
    bool _bEnterPressed = false;
    uint32_t _nCursor = 0;
    uint32_t _nLength = 0;
    /** Width of each character, stored at its first byte; 0 for the bytes that follow. */
    float _fCharWidth[kBufferSize] = {};
    char _szText[kBufferSize] = {};
    GText *_lpFont = nullptr;
    float _fFontHeight = 0;
    float _fTextKerning = 0;
    float _fTextZoom = 1;
    /** How far the text stands below the middle of the field's line (KWidgetFit::fitFieldText
     *  sets it so that a shown name's letters stand in the middle of the field). */
    float _fTextShiftY = 0;
    bool _bBevel = true;

private:
    void insertChar(unsigned char c);
    void handleKey(int32_t nKey);
    /** Bytes of the character that starts at a byte index. */
    uint32_t charLength(uint32_t nIndex) const;
    /** Index of the first byte of the character before a byte index. */
    uint32_t previousChar(uint32_t nIndex) const;
    void eraseChar(uint32_t nIndex);
    /** The text starts this far into the field; its area is the field's width less kTextMargin. */
    static constexpr float kTextLeft = 4, kTextMargin = 20;
    static constexpr uint32_t kCharBuffer = 8;
    /** Copies the character at a byte index as a string; returns its length in bytes. */
    uint32_t copyChar(uint32_t nIndex, char (&szChar)[kCharBuffer]) const;
    void measureChars();
    void drawBox(float x, float y, float w, float h, float fBlend);
};
