// Whether drawn strings belong to a language (see LanguageTexts.h).

#include "LanguageTexts.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string_view>
#include <utility>

namespace textfit {

namespace {

/** Stands in a pattern for the value of a number ("%d", "%02d", "%x", "%f"). */
constexpr char32_t kNumber = 0x110000;
/** Stands in a pattern for any value ("%s", "%@"). */
constexpr char32_t kAnything = 0x110001;
/** Joins the lines of a text as laid out: where a line was broken, the text has a blank (or a
 *  hyphen ends the line) or, in a language that breaks lines anywhere, nothing. */
constexpr char32_t kLineBreak = 0x110002;

/** The languages, by the game's names and (for the publisher library's texts) the device codes,
 *  whose lines may break inside a word: written without blanks between their words. Every other
 *  language breaks its lines at blanks, or after a hyphen. The check's own statement, not the
 *  game's rule that it judges. */
constexpr std::string_view kBreakingAnywhere[] = {"japanese", "ja"};

bool breaksAnywhere(const std::string &szLanguage) {
    return std::find(std::begin(kBreakingAnywhere), std::end(kBreakingAnywhere), szLanguage) !=
           std::end(kBreakingAnywhere);
}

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
 *  second full stop (0x1E) as a full stop. */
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

/** Strips a "..." (or "…") that a text cut to fit ends or starts with, and says which part of a
 *  text the rest is. */
LanguageTexts::Part withoutEllipsis(std::u32string &text) {
    bool bCutEnd = false, bCutStart = false;
    for (const std::u32string &dots : {std::u32string(U"..."), std::u32string(U"\u2026")}) {
        if (text.size() >= dots.size() && text.compare(text.size() - dots.size(), dots.size(), dots) == 0) {
            text.erase(text.size() - dots.size());
            bCutEnd = true;
        }
        if (text.size() >= dots.size() && text.compare(0, dots.size(), dots) == 0) {
            text.erase(0, dots.size());
            bCutStart = true;
        }
    }
    text = trimmed(text);
    if (bCutStart)
        return bCutEnd ? LanguageTexts::Part::kInside : LanguageTexts::Part::kEnd;
    return bCutEnd ? LanguageTexts::Part::kStart : LanguageTexts::Part::kWhole;
}

bool isValue(char32_t c) { return c == kNumber || c == kAnything; }

/** The text without its blanks and line breaks: what a text and any layout of it share. */
std::u32string skeleton(const std::u32string &text) {
    std::u32string out;
    for (char32_t c : text)
        if (c != ' ' && c != kLineBreak)
            out += c;
    return out;
}

} // namespace

LanguageTexts::LanguageTexts(std::string szLanguage)
    : _szLanguage(std::move(szLanguage)),
      _bBreaksAnywhere(breaksAnywhere(_szLanguage)) {}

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
    pattern = trimmed(normalised(pattern));
    if (std::any_of(pattern.begin(), pattern.end(), isValue)) {
        _valued.push_back(std::move(pattern));
        return;
    }
    _plain[skeleton(pattern)].push_back(pattern);
}

void LanguageTexts::addName(const std::string &szName) { _names.push_back(trimmed(normalised(decode(szName)))); }

bool LanguageTexts::matches(const std::u32string &drawn, const std::u32string &pattern, Part part,
                            bool bBreaksAnywhere) {
    // Where in the pattern the drawn string may stand after each of its characters, by place:
    // bit 1 reached, bit 2 once one of the pattern's own letters was met (a string that is all
    // value, a name alone where "%s" stands, is not the language's text). A whole
    // text and its start begin at the pattern's start, its end and a part inside it anywhere; a
    // value takes any run of characters (a number only digits and signs); a line break stands
    // for a blank of the pattern, or for nothing after a hyphen, inside a value that takes any
    // characters, or anywhere in a language that breaks lines anywhere.
    const size_t m = pattern.size();
    std::vector<uint8_t> reach(m + 1, 0), next(m + 1, 0);
    const bool bStartsAnywhere = part == Part::kEnd || part == Part::kInside;
    for (size_t j = 0; j <= (bStartsAnywhere ? m : 0); j++)
        reach[j] = 1;
    auto skipValues = [&](std::vector<uint8_t> &r) {
        for (size_t j = 0; j < m; j++)
            if (isValue(pattern[j]))
                r[j + 1] |= r[j];
    };
    skipValues(reach);
    for (char32_t c : drawn) {
        std::fill(next.begin(), next.end(), 0);
        bool bAny = false;
        for (size_t j = 0; j <= m; j++) {
            if (!reach[j])
                continue;
            const char32_t t = j < m ? pattern[j] : 0;
            if (c == kLineBreak) {
                if (bBreaksAnywhere || t == kAnything || (j > 0 && pattern[j - 1] == '-'))
                    next[j] |= reach[j];
                if (t == ' ')
                    next[j + 1] |= reach[j];
            } else if (j < m && (t == kAnything || (t == kNumber && fitsNumber(c)))) {
                next[j] |= reach[j];
            } else if (j < m && t == c) {
                next[j + 1] |= static_cast<uint8_t>(reach[j] | (isLetter(c) ? 2 : 0));
            }
        }
        skipValues(next);
        reach.swap(next);
        for (uint8_t r : reach)
            bAny = bAny || r;
        if (!bAny)
            return false;
    }
    if (part == Part::kWhole || part == Part::kEnd)
        return (reach[m] & 2) != 0;
    return std::any_of(reach.begin(), reach.end(), [](uint8_t r) { return (r & 2) != 0; });
}

bool LanguageTexts::holds(const std::string &szDrawn) const { return holdsLines({szDrawn}); }

bool LanguageTexts::holdsLines(const std::vector<std::string> &lines) const {
    std::u32string drawn;
    for (const std::string &szLine : lines) {
        const std::u32string line = trimmed(normalised(decode(szLine)));
        if (line.empty())
            continue;
        if (!drawn.empty())
            drawn += kLineBreak;
        drawn += line;
    }
    const Part part = withoutEllipsis(drawn);
    if (!std::any_of(drawn.begin(), drawn.end(), isLetter) || drawn.find('/') != std::u32string::npos)
        return true;
    for (const std::u32string &name : _names)
        if (matches(drawn, name, part, _bBreaksAnywhere))
            return true;
    if (part == Part::kWhole) {
        const auto it = _plain.find(skeleton(drawn));
        if (it != _plain.end())
            for (const std::u32string &pattern : it->second)
                if (matches(drawn, pattern, part, _bBreaksAnywhere))
                    return true;
    } else {
        for (const auto &[key, patterns] : _plain)
            for (const std::u32string &pattern : patterns)
                if (matches(drawn, pattern, part, _bBreaksAnywhere))
                    return true;
    }
    for (const std::u32string &pattern : _valued)
        if (matches(drawn, pattern, part, _bBreaksAnywhere))
            return true;
    return false;
}

namespace {

/** Whether a text runs on into the next one of its flow: a word that ends in a blank, followed
 *  on its line by the next word. */
bool runsOn(const Text &text, const Text &next) {
    return !text.szText.empty() && (text.szText.back() == ' ' || text.szText.back() == '\t') &&
           std::fabs(text.fLineY - next.fLineY) < 0.5f;
}

/** The longest run of lines tried as one text. */
constexpr size_t kLongestRun = 40;

} // namespace

std::vector<std::string> textsNotIn(const Screen &screen, const LanguageTexts &texts) {
    std::vector<std::string> out;
    const std::vector<Text> &all = screen.texts;
    for (size_t nStart = 0; nStart < all.size();) {
        // A flow: the texts one after another that one layout placed.
        size_t nEnd = nStart + 1;
        while (all[nStart].nFlow && nEnd < all.size() && all[nEnd].nFlow == all[nStart].nFlow)
            nEnd++;
        // Its lines: each the texts that run on into each other.
        std::vector<std::string> lines;
        for (size_t i = nStart; i < nEnd; i++) {
            if (i > nStart && runsOn(all[i - 1], all[i]))
                lines.back() += all[i].szText;
            else
                lines.push_back(all[i].szText);
        }
        // Each line must be one of a run of whole lines that is a whole text of the language.
        std::vector<bool> held(lines.size(), false);
        for (size_t a = 0; a < lines.size(); a++) {
            std::vector<std::string> run;
            for (size_t b = a; b < lines.size() && run.size() < kLongestRun; b++) {
                run.push_back(lines[b]);
                if (texts.holdsLines(run))
                    for (size_t i = a; i <= b; i++)
                        held[i] = true;
            }
        }
        for (size_t i = 0; i < lines.size(); i++)
            if (!held[i])
                out.push_back(screen.szName + " in " + screen.szLanguage + ": \"" + lines[i] + "\" is not a text of " +
                              texts.language());
        nStart = nEnd;
    }
    return out;
}

} // namespace textfit
