#pragma once
// Reading a UTF-8 text one line at a time for a given width: the line ends at the text's end, at
// a line feed (a paragraph end), when its width has reached the width (the character that
// crosses it is taken first) or once it holds more than 510 bytes. A line that overflows in a
// language that breaks at spaces goes back to its last space or tab; in a language without
// spaces between its words, to the best place between two characters (GLineBreaks.h); one
// without such a place, to before the character that crossed the width. So does a line that the
// text's end or a line feed ends past the width: no line is wider than the width, but a line of
// one character. Every paragraph and bubble text of the game is broken this way; the callers
// draw the lines.

#include <cstdint>

class GText;

struct GTextLine {
    /** A line ends once it holds more than this many bytes. */
    static constexpr int32_t kMaxBytes = 510;
    /** The most bytes one character takes: its lead byte and six continuation bytes. */
    static constexpr int32_t kMaxCharBytes = 7;
    /** Room for a line that passed kMaxBytes by a whole character, and its terminator. */
    static constexpr int32_t kBufferSize = kMaxBytes + 1 + kMaxCharBytes + 1;

    enum End : int32_t {
        kTextEnd,      // the text's terminator follows
        kParagraphEnd, // a line feed follows (also after a full line)
        kOverflow,     // the line reached the width
        kFull,         // the line passed kMaxBytes
    };

    char szText[kBufferSize];
    int32_t nBytes;
    /** The width of the line's characters, each measured alone where it stands (see charWidth). */
    float fWidth;
    End nEnd;
    /** The line went back to a break point (a space or tab, or in a language without spaces
     *  the start of the next word); the text continues there. */
    bool bCut;
    /** Nothing in the line but spaces and tabs. */
    bool bBlank;
    /** Nothing but spaces and tabs in any byte read for the line, the ones given back to the
     *  text at a cut included. */
    bool bBlankRead;
    /** The text's terminator came right after the line: nothing of the text is left. */
    bool bTextEnd;

    /** Reads the line at the cursor with the font, kerning and zoom, and moves the cursor past
     *  it: past one line feed, space or carriage return that follows, and past the tab at which
     *  the line was cut when bSkipCutTab; never past the terminator. In a language that breaks
     *  at spaces each space counts fSpaceGrowth wider than it measures (the room a paragraph
     *  gives it between two words). */
    void read(const char *&lpszCursor, GText *lpFont, float fKerning, float fZoom, float fMaxWidth,
              bool bBreakAtSpaces, bool bSkipCutTab, float fSpaceGrowth = 0);

    /** The number of bytes of the UTF-8 character at p (its lead byte and at most six
     *  continuation bytes); 0 at the terminator. */
    static int32_t charBytes(const char *p);
    /** One character's width measured alone, with the pen movement before it as inside a line
     *  when bInLine (as it stands at a line's start, without it, when not); 0 without a glyph. */
    static float charWidth(GText *lpFont, const char *p, int32_t nBytes, float fKerning, float fZoom, bool bInLine);
};
