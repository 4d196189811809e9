#pragma once
// Where a line of Japanese text may end. Japanese writes no spaces between its words, so a line
// may end between many pairs of characters, but not anywhere: never before closing punctuation,
// a small kana or the long-vowel mark, never after an opening bracket, never inside a run of
// Latin letters, digits and signs (those break at their spaces only), and preferably between
// phrases, not inside a word (受け / 止めよう, 守り / 人). These rules rank each place between two
// characters; a line breaker ends a full line at the strongest place between words or runs past
// its first third, or, where it holds none there, at the strongest place anywhere, the latest of
// equals (GPlaces); it ends the line where it overflowed only when it holds no place at all.
//
// The ranking, strongest first:
//  4. between words: at a space, after punctuation, before an opening bracket, and after a
//     particle (を, は, が, に, で, と, の, も, へ, や) that ends a run of hiragana when a new word
//     (kanji, katakana, Latin) follows; after を always;
//  3. between runs: where another run of hiragana (a verb's or adjective's ending) meets a kanji,
//     katakana or Latin word, after a lone particle that a run of hiragana follows, and after
//     the te-form's て before the verb that follows it (して / ください);
//  2. inside a phrase: between two kanji, between kanji and katakana, between two hiragana,
//     at a space inside a Latin name ("Orvalune HD"), and where a lone kana of a verb's stem
//     joins two kanji into one word (受け止める, 守り人);
//  1. inside a word: between a kanji and the kana that follow it, inside a run of katakana,
//     between a word (or a quoted word's closing bracket) and its particle, and between a
//     number and its counter;
//  0. never.
// The game's lines (GTextLine) and the publisher library's labels (vrxText) break by these
// rules alike; the library takes this module without the game.

#include <cstdint>

namespace GLineBreaks {

enum GStrength : int32_t {
    kNever = 0,
    kInsideWord = 1,
    kInsidePhrase = 2,
    kBetweenRuns = 3,
    kBetweenWords = 4,
};
constexpr int32_t kStrengths = kBetweenWords + 1;

/** The code point of the UTF-8 character of nBytes bytes at p; 0 for none. */
uint32_t codeOf(const char *p, int32_t nBytes);

/** How good a place to end a line the one between the characters b and c is, with a the
 *  character before b and d the one after c (0 where there is none). A line that ends before
 *  a space leaves the space out; a line never ends after one. */
GStrength strengthAt(uint32_t a, uint32_t b, uint32_t c, uint32_t d);

/** The share of a line's width before its last part, where a line had best end: a line that
 *  ends in its first third is short. */
constexpr float kLastPart = 1.0f / 3.0f;

/** The places to end a line seen while it is read: the latest of each strength, with the
 *  line's width up to it. */
class GPlaces {
public:
    /** Notes a place nAt (a byte or character offset) where the line is fWidth wide. */
    void note(GStrength nStrength, int32_t nAt, float fWidth);
    /** The best place of a line fLineWidth wide: the strongest place between words or runs in
     *  its last part (past its first third), the latest of equals, so that a phrase's end near
     *  the line's end wins over a stronger place near its start, which would leave the line
     *  short; where that part holds none of those, the strongest anywhere, the latest of
     *  equals. False when the line has no place (nothing but places of strength kNever). */
    bool best(float fLineWidth, int32_t &nAt, float &fWidth) const;

private:
    bool _bSeen[kStrengths] = {};
    int32_t _nAt[kStrengths] = {};
    float _fWidth[kStrengths] = {};
};

} // namespace GLineBreaks
