// Whether drawn strings belong to a language (see LanguageTexts.h).

#include "LanguageTexts.h"

#include <algorithm>
#include <cstdint>
#include <string_view>

namespace textfit {

namespace {

/** Stands in a pattern for the value of a number ("%d", "%02d", "%x", "%f"). */
constexpr char32_t kNumber = 0x110000;
/** Stands in a pattern for any value ("%s", "%@"). */
constexpr char32_t kAnything = 0x110001;

std::u32string decode(const std::string &szText) {
    std::u32string out;
    for (size_t i = 0; i < szText.size();) {
        const auto c = static_cast<unsigned char>(szText[i]);
        const int32_t nBytes = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : (c >> 3) == 30 ? 4 : 1;
        char32_t code = nBytes == 1 ? c : nBytes == 2 ? (c & 0x1F) : nBytes == 3 ? (c & 0x0F) : (c & 0x07);
        for (int32_t k = 1; k < nBytes && i + k < szText.size(); k++)
            code = (code << 6) | (static_cast<unsigned char>(szText[i + k]) & 0x3F);
        out += code;
        i += static_cast<size_t>(nBytes);
    }
    return out;
}

bool isSpace(char32_t c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '^'; }

/** The character as the comparison sees it: capitals for the Latin letters, the small font's
 *  raised full stop as a full stop. */
char32_t folded(char32_t c) {
    if (c >= 'a' && c <= 'z')
        return c - 0x20;
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7)
        return c - 0x20;
    if (c == 0xFF)
        return 0x178;
    if (c == 0x153)
        return 0x152;
    if (c == 0x1E)
        return '.';
    return c;
}

/** Folded, with each run of blanks as one space. */
std::u32string normalised(const std::u32string &text) {
    std::u32string out;
    for (char32_t c : text) {
        if (isSpace(c)) {
            if (out.empty() || out.back() != ' ')
                out += ' ';
        } else {
            out += folded(c);
        }
    }
    return out;
}

std::u32string trimmed(std::u32string text) {
    while (!text.empty() && text.front() == ' ')
        text.erase(text.begin());
    while (!text.empty() && text.back() == ' ')
        text.pop_back();
    return text;
}

/** A letter of some script: what makes a string words rather than a number or a symbol. */
bool isLetter(char32_t c) {
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'))
        return true;
    if (c < 0xC0 || c == 0xD7 || c == 0xF7)
        return false;
    // CJK punctuation and the fullwidth signs are no letters.
    if ((c >= 0x3000 && c <= 0x303F) || (c >= 0xFF01 && c <= 0xFF0F) || (c >= 0xFF1A && c <= 0xFF20))
        return false;
    return c < kNumber;
}

bool fitsNumber(char32_t c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.' || c == ','; }

/** The text without a "..." (or "…") that a fitted text ends or starts with. */
std::u32string withoutEllipsis(std::u32string text) {
    for (const std::u32string &dots : {std::u32string(U"..."), std::u32string(U"\u2026")}) {
        if (text.size() >= dots.size() && text.compare(text.size() - dots.size(), dots.size(), dots) == 0)
            text.erase(text.size() - dots.size());
        if (text.size() >= dots.size() && text.compare(0, dots.size(), dots) == 0)
            text.erase(0, dots.size());
    }
    return trimmed(text);
}

} // namespace

void LanguageTexts::add(const std::string &szText) {
    std::u32string pattern;
    const std::u32string text = decode(szText);
    for (size_t i = 0; i < text.size(); i++) {
        if (text[i] != '%') {
            pattern += text[i];
            continue;
        }
        size_t k = i + 1;
        while (k < text.size() && std::u32string_view(U"-+ #0").find(text[k]) != std::u32string_view::npos)
            k++;
        while (k < text.size() && ((text[k] >= '0' && text[k] <= '9') || text[k] == '.'))
            k++;
        while (k < text.size() && std::u32string_view(U"hlzjt").find(text[k]) != std::u32string_view::npos)
            k++;
        if (k >= text.size() || std::u32string_view(U"diouxXfFeEgGcsp@").find(text[k]) == std::u32string_view::npos) {
            // "%%" and a lone "%" are the character itself.
            pattern += '%';
            if (k < text.size() && text[k] == '%')
                i = k;
            continue;
        }
        const bool bNumber = std::u32string_view(U"diouxXfFeEgG").find(text[k]) != std::u32string_view::npos;
        pattern += bNumber ? kNumber : kAnything;
        i = k;
    }
    _texts.push_back(normalised(pattern));
}

void LanguageTexts::addName(const std::string &szName) { _names.push_back(trimmed(normalised(decode(szName)))); }

bool LanguageTexts::isPartOf(const std::u32string &drawn, const std::u32string &pattern) {
    const bool bValues = pattern.find(kNumber) != std::u32string::npos || pattern.find(kAnything) != std::u32string::npos;
    if (!bValues)
        return pattern.find(drawn) != std::u32string::npos;
    // Where in the pattern the drawn string may stand after each of its characters: it may start
    // anywhere and end anywhere, a value takes any run of characters (a number only digits and
    // signs); bit 2 once one of the pattern's own letters was met, for a string that is all
    // value (a name alone where "%s" stands) is not the language's text.
    const size_t m = pattern.size();
    auto isValue = [&](size_t j) { return pattern[j] == kNumber || pattern[j] == kAnything; };
    auto skipValues = [&](std::vector<uint8_t> &reach) {
        for (size_t j = 0; j < m; j++)
            if (isValue(j))
                reach[j + 1] |= reach[j];
    };
    std::vector<uint8_t> reach(m + 1, 1), next(m + 1);
    for (char32_t c : drawn) {
        std::fill(next.begin(), next.end(), 0);
        for (size_t j = 0; j < m; j++) {
            if (!reach[j])
                continue;
            const char32_t t = pattern[j];
            if (t == kAnything || (t == kNumber && fitsNumber(c)))
                next[j] |= reach[j];
            else if (t == c)
                next[j + 1] |= static_cast<uint8_t>(reach[j] | (isLetter(c) ? 2 : 0));
        }
        skipValues(next);
        reach.swap(next);
    }
    for (uint8_t r : reach)
        if (r & 2)
            return true;
    return false;
}

bool LanguageTexts::holds(const std::string &szDrawn) const {
    const std::u32string drawn = withoutEllipsis(trimmed(normalised(decode(szDrawn))));
    bool bWords = false;
    for (char32_t c : drawn)
        bWords = bWords || isLetter(c);
    if (!bWords || drawn.find('/') != std::u32string::npos)
        return true;
    for (const std::u32string &name : _names)
        if (name.find(drawn) != std::u32string::npos)
            return true;
    for (const std::u32string &pattern : _texts)
        if (isPartOf(drawn, pattern))
            return true;
    return false;
}

std::vector<std::string> textsNotIn(const Screen &screen, const LanguageTexts &texts) {
    std::vector<std::string> out;
    for (const Text &text : screen.texts)
        if (!texts.holds(text.szText))
            out.push_back(screen.szName + " in " + screen.szLanguage + ": \"" + text.szText + "\" is not a text of " +
                          texts.language());
    return out;
}

} // namespace textfit
