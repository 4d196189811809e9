// Which printf conversions the game passes with each message, and the reader that checks a
// loaded text against them: texts are used as printf formats, so a language file must never
// hand printf a conversion that does not match its arguments.

#include "GApp.h"

namespace {

struct GMessageArgs {
    uint32_t nId;
    const char *lpszArgs;
};

// Every message the game formats; all others are shown as they are and take no conversion.
constexpr GMessageArgs g_messageArgs[] = {
    {G_MSG_ERR_FILE, "s"},            // the file name
    {G_MSG_ERR_CONTENTS, "s"},        // the file name
    {G_MSG_MAP_LEVEL, "dd"},          // the current level and the number of levels
    {G_MSG_PLAY_NEW_SCORE, "s"},      // the player's name
    {G_MSG_PLAY_COMBO, "d"},          // the chain count
    {G_MSG_PLAY_ROW, "d"},            // the combo count
    {G_MSG_BONUS_COIN_SINGULAR, "d"}, // the number of coins
    {G_MSG_BONUS_COIN_PLURAL, "d"},   // the number of coins
};

constexpr int kMaxNumberDigits = 2;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

/** Skips the digits of a width or precision; false when there are more than two. */
bool skipSmallNumber(const char *&p) {
    int nDigits = 0;
    for (; isDigit(*p); p++)
        nDigits++;
    return nDigits <= kMaxNumberDigits;
}

} // namespace

const char *GApp::getPlaceholders(uint32_t nId) {
    for (const GMessageArgs &args : g_messageArgs) {
        if (args.nId == nId)
            return args.lpszArgs;
    }
    return "";
}

bool GApp::readPlaceholders(const char *lpszText, char *lpszOut, int32_t nOutSize) {
    if (!lpszText || !lpszOut || nOutSize < 1)
        return false;
    int32_t nCount = 0;
    lpszOut[0] = 0;
    for (const char *p = lpszText; *p; p++) {
        if (*p != '%')
            continue;
        p++;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            p++;
        // Widths and precisions of the game's texts are small; a huge one costs seconds to print.
        if (!skipSmallNumber(p))
            return false;
        if (*p == '.') {
            p++;
            if (!skipSmallNumber(p))
                return false;
        }
        // No '*', positions, length modifiers, floats or %n: the game passes ints and texts only.
        char cKind;
        switch (*p) {
        case 'd':
        case 'i':
        case 'u':
        case 'x':
        case 'X':
        case 'o':
        case 'c':
            cKind = 'd';
            break;
        case 's':
            cKind = 's';
            break;
        default:
            return false;
        }
        if (nCount + 1 >= nOutSize)
            return false;
        lpszOut[nCount++] = cKind;
        lpszOut[nCount] = 0;
    }
    return true;
}
