#pragma once
// The reader of the language file format, apart from where the file comes from, so that the
// chosen language and the English texts behind it are read the same way.
//
// Format: UTF-8, an optional byte-order mark, then entries "[NAME]" followed by their text up to
// the next "[" or the end of the file. Tabs right after "]" are skipped; inside a text CR and LF
// are dropped and "^" is a line break; trailing spaces and tabs are trimmed.

#include <cstdint>

namespace GLanguageFile {

constexpr int32_t kMaxNameLength = 255;

/** Where the texts of one file go: a pointer per message (id - 1000) into a buffer that holds
 *  the texts one after another, each ended by a zero byte. */
struct TextTable {
    const char **lpszTexts;
    char *lpBuffer;
    int32_t nBufferSize;
    /** Bytes of the buffer in use once parsed. */
    int32_t nUsed;
};

/** Why a file could not be taken: a name that is no message's, or one given twice. */
enum class Stop { kNone, kUnknownName, kDuplicateName };

struct Result {
    Stop stop = Stop::kNone;
    /** The name that stopped the reading. */
    char szName[kMaxNameLength + 1] = {};
    /** The name of the last entry read before it ("" before the first). */
    char szLastGood[kMaxNameLength + 1] = {};
};

/** Reads every entry into the table, whose pointers start out null. Malformed entries (no "[",
 *  a line break in a name, an overlong name, an empty text, a full buffer) are reported as
 *  broken invariants and read on; nothing is written past the name or the buffer. */
Result parse(const char *lpData, int32_t nSize, TextTable &table);

} // namespace GLanguageFile
