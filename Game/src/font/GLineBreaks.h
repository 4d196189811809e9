#pragma once
// Where a line of a text in a language that writes no spaces between its words may end (the
// languages whose lines the game breaks at any character: Japanese, Korean and Chinese). Ending
// a line just anywhere splits words (止 / めよう) and starts lines with closing punctuation; these
// rules rank each place between two characters, and the line breaker takes the best place in a
// full line.

#include <cstdint>

namespace GLineBreaks {

enum GStrength : int32_t {
    /** Never: before closing punctuation, a small kana, the long-vowel mark or an iteration
     *  mark, or after an opening bracket or a space (a line ends before its space). */
    kNever = 0,
    /** Inside a word: between a kanji and the kana that follow it, inside a run of katakana or
     *  of Latin letters and digits, between a number and its counter, and between a Latin word
     *  and its particle. Only when the line has no better place. */
    kInsideWord = 1,
    /** Where a word may end inside a phrase (two kanji, two hiragana, a kanji and a katakana):
     *  the fallback within a phrase too long for the line. */
    kWeak = 2,
    /** Between words: before a space, after punctuation, before an opening bracket, and where a run
     *  of hiragana (a word's particles and endings) meets the next word. */
    kBetweenWords = 3,
};

/** The code point of the UTF-8 character of nBytes bytes at p; 0 for none. */
uint32_t codeOf(const char *p, int32_t nBytes);
/** How good a place to end a line the one between the characters a and b is. */
GStrength strengthBetween(uint32_t a, uint32_t b);

} // namespace GLineBreaks
