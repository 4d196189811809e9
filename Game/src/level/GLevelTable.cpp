// "leveltable.ini": which level file a level plays and its per-level values. Each value is a
// family of range entries "first,last,value" (key1 to key20); the first entry that covers the
// level wins, none gives 0. A malformed entry stops the game only when a lookup reaches it.

#include "GLevel.h"

#include "GGame.h"
#include "GLevelTableDefaults.h"
#include "KDebug.h"
#include "KIniReader.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

namespace {

constexpr const char *kTableName = "leveltable.ini";
constexpr int32_t kEntriesPerFamily = 20;
constexpr int32_t kMaxColors = 6;

/** One "%d" of the table's format: blanks, an optional sign and digits, within 32 bits. */
bool parseNumber(const char *&lpszText, int32_t &nValue) {
    char *lpszEnd = nullptr;
    errno = 0;
    long nRead = strtol(lpszText, &lpszEnd, 10);
    if (lpszEnd == lpszText || errno == ERANGE || nRead < INT32_MIN || nRead > INT32_MAX)
        return false;
    nValue = static_cast<int32_t>(nRead);
    lpszText = lpszEnd;
    return true;
}

/** "first,last,value" (anything may follow); false when any of the three is missing. */
bool parseRange(const char *lpszText, int32_t &nFirst, int32_t &nLast, int32_t &nValue) {
    return parseNumber(lpszText, nFirst) && *lpszText++ == ',' && parseNumber(lpszText, nLast) &&
           *lpszText++ == ',' && parseNumber(lpszText, nValue);
}

} // namespace

bool GLevel::readLevelValue(KIniReader *lpReader, const char *lpszSection, const char *lpszKey, int32_t &nValue) {
    int32_t nLevel = state().nLevel;
    for (int32_t i = 1; i <= kEntriesPerFamily; i++) {
        char szKey[300], szEntry[256];
        snprintf(szKey, sizeof(szKey), "%s%d", lpszKey, i);
        if (!lpReader->getString(lpszSection, szKey, szEntry, sizeof(szEntry)) || szEntry[0] == '\0')
            continue;
        int32_t nFirst = 0, nLast = 0, nEntryValue = 0;
        if (!parseRange(szEntry, nFirst, nLast, nEntryValue) || nFirst <= 0 || nLast <= 0)
            return false;
        if (nFirst <= nLevel && nLevel <= nLast) {
            nValue = nEntryValue;
            return true;
        }
    }
    nValue = 0;
    return true;
}

void GLevel::readLevelTable() {
    GState &s = state();
    GLevelTableDefaults::apply(s, GLevelTableDefaults::kLevelColors);
    KIniReader reader;
    if (!reader.setIni(GGame::getPath(kTableName, G_PATH_CONFIG)))
        KDebug::abort(1000, kTableName);

    char szKey[32];
    snprintf(szKey, sizeof(szKey), "level%d", s.nLevel);
    s.nLevelFile = reader.getValue("leveltable", szKey, 0);

    bool bError = false;
    int32_t nValue = 0;
    if (!readLevelValue(&reader, "mirror", "mirror", nValue))
        bError = true;
    else if (s.nLevelFile <= 0)
        bError = true;
    else
        s.bMirror = nValue != 0;
    if (s.bMirrorFlip)
        s.bMirror = !s.bMirror;

    // Values the level cannot play with are bad content too: the colours index tables of six.
    if (!readLevelValue(&reader, "difficulty", "colors", nValue) || nValue < 0 || nValue > kMaxColors)
        bError = true;
    else if (nValue != 0)
        s.nColors = nValue;
    if (!readLevelValue(&reader, "difficulty", "speed", nValue))
        bError = true;
    else if (nValue > 0)
        s.fSpeed = 1 + (nValue - 1) * 0.7 / 7;
    if (!readLevelValue(&reader, "puzzle", "hits", nValue) || nValue < 0)
        bError = true;
    else if (nValue != 0)
        s.nPuzzleHits = nValue;
    if (!readLevelValue(&reader, "puzzle", "podopenclose", nValue) || nValue < 0)
        bError = true;
    else
        s.fPodOpenClose = nValue;
    if (!readLevelValue(&reader, "difficulty", "tutorial", nValue))
        bError = true;
    else
        s.bTutorial = nValue != 0;

    reader.freeIni();
    if (bError)
        KDebug::abort(1001, kTableName);
}
