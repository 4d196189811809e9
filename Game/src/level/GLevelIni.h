#pragma once
// What the level file's section readers share: strings of at most 255 characters, the log line
// of a section the game reads past, and the numbered sections beyond what the level has room for.

#include "KIniReader.h"

#include <cstdint>

namespace GLevelIni {

/** A key's text, "" when missing. */
struct Text {
    char sz[256] = {};
    Text(KIniReader *lpReader, const char *lpszSection, const char *lpszKey) {
        lpReader->getString(lpszSection, lpszKey, sz, sizeof(sz));
    }
    bool isEmpty() const { return sz[0] == '\0'; }
};

/** The start of every line logged about a level file's content that the game skips, ignores or
 *  reads otherwise than written: a level editor's mistake shows in the log and the game goes on. */
inline constexpr const char *kLogPrefix = "Game: level file";

/** Logs one such line: the file, the section and what became of it. */
void logSection(const char *lpszFile, const char *lpszSection, const char *lpszFormat, ...)
    __attribute__((format(printf, 3, 4)));

/** Logs each section named with the format from nFirst up to 99 that holds the key that makes
 *  such a section count: the level has no room for it and it is ignored. */
void logSectionsBeyond(KIniReader *lpReader, const char *lpszFile, const char *lpszFormat, int32_t nFirst,
                       const char *lpszKey);

} // namespace GLevelIni
