#pragma once
// The game's texts: the message table loaded from the chosen language file, the few built-in
// English texts, the names used in reports, and UTF-8 case conversion for headings.
// Static members and functions only.

#include "GMessageIds.h"

#include <cstdint>

class GApp {
public:
    static constexpr uint32_t kFirstMessage = 1000;
    static constexpr uint32_t kLastMessage = 1377;
    static constexpr uint32_t kMessageCount = kLastMessage - kFirstMessage + 1;
    static constexpr uint32_t kBuiltInCount = 8;
    static constexpr int32_t kTextBufferSize = 65536;
    static constexpr int32_t kNameSize = 256;

    /** Message names by id - 1000, then a null entry. Ids without a name hold "" (never matched). */
    static const char *const _lpszIdTable[kMessageCount + 1];
    /** Loaded texts by id - 1000; null while an id has no text. */
    static const char *_lpszGameText[kMessageCount];
    static char _szGameTextBuf[kTextBufferSize];
    static char _szLangName[kNameSize];
    static char _szChannelName[kNameSize];
    static char _szOSName[kNameSize];
    static char _szDisplayName[kNameSize];

    /** Loads "data/<name>.lng". A language other than English whose file is missing, empty,
     *  unreadable, too large or holds an unknown or repeated name falls back to "english" with one
     *  log line; in the English file the same faults end the program through a box. A text the game formats whose printf placeholders differ from what the game passes
     *  is replaced by the English text of its message, with a log line (left out when that is no
     *  better); texts the game never formats are taken as they are. */
    static void setLanguage(const char *lpszName);
    /** Built-in texts below 1000, loaded texts from 1000 to 1377; null (and a report) otherwise. */
    static const char *getMessage(uint32_t nId);
    /** The printf conversions the game passes with a message, one letter each ('d' an int, 's' a
     *  text); "" for messages shown as they are. */
    static const char *getPlaceholders(uint32_t nId);
    /** Reads the printf conversions of a text into lpszOut (nOutSize bytes, letters as in
     *  getPlaceholders); false when the text holds a conversion the game never passes safely,
     *  or a width or precision of more than two digits. */
    static bool readPlaceholders(const char *lpszText, char *lpszOut, int32_t nOutSize);

    static void setChannel(const char *lpszName);
    static void setOSName(const char *lpszName);
    static void setDisplayName(const char *lpszName);

    /** UTF-8 case conversion of ASCII letters and 13 accented Latin-1 letters; writes only whole
     *  characters that fit with the terminator into nSize bytes. */
    static void strToUpper(char *lpszDest, const char *lpszSrc, int32_t nSize);
    static void strToLower(char *lpszDest, const char *lpszSrc, int32_t nSize);

private:
    friend class KDebug;
    /** The loaded text of an id, or null, without reporting anything. */
    static const char *findMessage(uint32_t nId);
};
