// The text field's editing: focus, cursor placement by pointer, accepted characters and keys.

#include "KWidgetEdit.h"

#include "KGraphic.h"
#include "KQRN.h"

#include <cstring>

namespace {

// Holds the text as UTF-8 bytes with a byte cursor and edits it from the pointer, character and
// key events that handleEvent sorts. Cursor keys and deletions work on whole characters by
// skipping continuation bytes, 0x80 to 0xBF, while typed input is limited to printable ASCII, one
// byte each. Placing the cursor by pointer relies on the character widths stored when the field
// was last drawn.
bool isContinuation(unsigned char c) { return c >= 0x80 && c <= 0xBF; }

} // namespace

KWidgetEdit::KWidgetEdit(KWidget *lpParent, float x, float y, float fWidth, float fHeight, float fBlendingFactor)
    : KWidget(lpParent, x, y, fWidth, fHeight, fBlendingFactor) {
    // Owned by the field and deleted in the destructor; it draws both the box and the cursor bar.
    _lpBoxGraphic = KQRN::createKGraphic();
    setState(K_WIDGET_NORMAL);
}

KWidgetEdit::~KWidgetEdit() {
    delete _lpBoxGraphic;
    _lpBoxGraphic = nullptr;
}

void KWidgetEdit::setFont(GText *lpFont, float fHeight) {
    _lpFont = lpFont;
    _fFontHeight = fHeight;
}

void KWidgetEdit::setBgColors(uint8_t r, uint8_t g, uint8_t b, uint8_t a, uint8_t rOver, uint8_t gOver,
                              uint8_t bOver, uint8_t aOver, bool bBevel) {
    const uint8_t nBytes[8] = {r, g, b, a, rOver, gOver, bOver, aOver};
    for (int32_t i = 0; i < 4; i++) {
        _fColor[i] = nBytes[i] / 255.0f;
        _fColorOver[i] = nBytes[i + 4] / 255.0f;
    }
    _bBevel = bBevel;
}

void KWidgetEdit::setText(const char *lpszText) {
    // strncpy writes no terminator when the text fills the limit, so the zeroed buffer supplies
    // it. This holds while _nMaxLength stays below kBufferSize.
    std::memset(_szText, 0, sizeof(_szText));
    if (lpszText)
        std::strncpy(_szText, lpszText, _nMaxLength);
    _nLength = static_cast<uint32_t>(std::strlen(_szText));
    _nCursor = _nLength;
}

uint32_t KWidgetEdit::charLength(uint32_t nIndex) const {
    uint32_t nEnd = nIndex + 1;
    while (nEnd < _nLength && isContinuation(static_cast<unsigned char>(_szText[nEnd])))
        nEnd++;
    return nEnd - nIndex;
}

// Returns 0 when already at the start, so the left key needs no check of its own.
uint32_t KWidgetEdit::previousChar(uint32_t nIndex) const {
    while (nIndex > 0) {
        nIndex--;
        if (!isContinuation(static_cast<unsigned char>(_szText[nIndex])))
            break;
    }
    return nIndex;
}

void KWidgetEdit::eraseChar(uint32_t nIndex) {
    uint32_t nBytes = charLength(nIndex);
    // The tail moves down with its terminator and the freed bytes at the buffer's end are zeroed.
    // Erasing the two-byte character at index 1 of a four-byte text moves byte 3 to index 1 and
    // leaves a length of 2.
    std::memmove(_szText + nIndex, _szText + nIndex + nBytes, kBufferSize - nIndex - nBytes);
    std::memset(_szText + kBufferSize - nBytes, 0, nBytes);
    _nLength -= nBytes;
}

void KWidgetEdit::insertChar(unsigned char c) {
    if (_nLength >= _nMaxLength || c < 0x20 || c > 0x7E)
        return;
    bool bLetter = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
    bool bDigit = c >= '0' && c <= '9';
    bool bAccepted = (_nAccept & kAcceptOther) || (bDigit && (_nAccept & kAcceptDigits)) ||
                     (bLetter && (_nAccept & kAcceptLetters));
    // Once there is text, a space passes whatever _nAccept says. As the first character it needs
    // kLeadingSpace or kAcceptOther.
    if (c == ' ' && (_nLength > 0 || (_nAccept & kLeadingSpace)))
        bAccepted = true;
    if (!bAccepted)
        return;
    if ((_nAccept & kUpperCase) && c >= 'a' && c <= 'z')
        c = static_cast<unsigned char>(c - 'a' + 'A');
    // The tail must move up before the new byte is written, or the character at the cursor would
    // be lost.
    std::memmove(_szText + _nCursor + 1, _szText + _nCursor, _nLength - _nCursor);
    _szText[_nCursor] = static_cast<char>(c);
    _nLength++;
    _nCursor++;
    _szText[_nLength] = 0;
}

void KWidgetEdit::handleKey(int32_t nKey) {
    switch (nKey) {
    case kKeyLeft:
        _nCursor = previousChar(_nCursor);
        break;
    case kKeyRight:
        if (_nCursor < _nLength)
            _nCursor += charLength(_nCursor);
        break;
    case kKeyBackspace:
        if (_nCursor > 0 && _nLength > 0) {
            _nCursor = previousChar(_nCursor);
            eraseChar(_nCursor);
        }
        break;
    case kKeyDelete:
        if (_nCursor < _nLength)
            eraseChar(_nCursor);
        break;
    case kKeyEnter:
        _bEnterPressed = true;
        break;
    default:
        break;
    }
}

bool KWidgetEdit::handleEvent(KEvent *lpEvent, bool &bHandled) {
    switch (lpEvent->nType) {
    case K_EVENT_WIDGET_FOCUS:
        // Focus events carry gain or loss in the pointer's x field, not a position.
        _bFocused = lpEvent->nMouseX != K_FOCUS_LOST;
        bHandled = true;
        break;
    case K_EVENT_MOUSEDOWN:
        if (static_cast<float>(lpEvent->nMouseY) < _fFontHeight) {
            // The cursor goes before the character under the pointer, or to the end.
            float fRight = 0;
            uint32_t i = 0;
            for (; i < _nLength; i++) {
                fRight += _fCharWidth[i];
                // With widths 10, 8 and 12 and a pointer x of 15, the right edges run 10, 18, so
                // the cursor lands at index 1. The continuation test keeps it off the middle of a
                // character.
                if (fRight >= static_cast<float>(lpEvent->nMouseX) &&
                    !isContinuation(static_cast<unsigned char>(_szText[i])))
                    break;
            }
            _nCursor = i;
        }
        bHandled = true;
        break;
    case K_EVENT_CHAR:
        insertChar(lpEvent->cChar);
        bHandled = true;
        break;
    case K_EVENT_KEYDOWN:
        handleKey(lpEvent->nKeyCode);
        bHandled = true;
        break;
    default:
        break;
    }
    // The base class sees the event as well, for hover and press states, and its result is what
    // the caller gets.
    return KWidget::handleEvent(lpEvent, bHandled);
}
