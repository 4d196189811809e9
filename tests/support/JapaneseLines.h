#pragma once
// Japanese lines as a reader judges them, for the tests of every line breaker that meets
// Japanese text (the game's lines, the publisher library's labels): the places where a line may
// never end, and a table of texts with the words in them that no line may part once a line can
// hold them. Judged on the lines a breaker gave, rebuilt into the text they came from.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace orvtest {

/** The code points of a UTF-8 text (a broken sequence gives its lead byte). */
std::vector<uint32_t> codePoints(const std::string &szText);

/** Why a line may not end between the characters b and c (a before b, d after c, 0 for none);
 *  "" when it may: never before closing punctuation, a small kana or the long-vowel mark, never
 *  after an opening bracket, never inside a word: not between a kanji and the kana that follow
 *  it, nor inside a run of katakana or of Latin letters, digits and signs, nor between a number
 *  and its counter, nor where a verb's stem joins two kanji into one word (受け / 止める, 守り /
 *  人), nor at the space inside a Latin name (Orvalune / HD). */
std::string whyNotBetween(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

/** A Japanese text and the words in it that a line holding them whole must never part. */
struct JapaneseLineCase {
    std::string szText;
    std::vector<std::string> whole;
};
/** Texts of the game and of the publisher library that lines used to part badly. */
const std::vector<JapaneseLineCase> &japaneseLineCases();

/** One line for each fault of the lines a paragraph was broken into: lines that do not rebuild
 *  the paragraph (spaces at a line's end may be left out), a line that ends where whyNotBetween
 *  says it may not, and a line that parts one of the words given. */
std::vector<std::string> badJapaneseBreaks(const std::string &szParagraph, const std::vector<std::string> &lines,
                                           const std::vector<std::string> &whole = {});

/** A paragraph broken by a line breaker (breakLines: its lines for a width) at every width from
 *  the widest piece that whyNotBetween keeps whole or word of the table's cases that it holds
 *  (100 at least) to fMaxWidth, 9 apart, as measure gives widths: the faults badJapaneseBreaks
 *  finds, those words kept whole, each with its width. */
std::vector<std::string> japaneseSweep(const std::string &szParagraph,
                                       const std::function<float(const std::string &)> &measure,
                                       const std::function<std::vector<std::string>(float)> &breakLines,
                                       float fMaxWidth);

} // namespace orvtest
