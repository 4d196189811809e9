// The places where a line of Japanese may end, ranked by the rules the game's lines and the
// publisher library's labels share; and the best place of a line: the strongest end of a phrase
// past its first third, else the strongest anywhere, the latest of equals.

#include "GLineBreaks.h"
#include "JapaneseLines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using namespace GLineBreaks;

/** The strength of the place marked "|" in a text, with the characters around it. */
GStrength strengthOf(const std::string &szCase) {
    // The mark is a single byte in UTF-8, so cutting the text at its byte offset splits no
    // character and leaves the mark out of both halves. Each case needs one: without it find gives
    // npos, npos + 1 wraps to 0, and both halves would be the whole text.
    const size_t nMark = szCase.find('|');
    const std::vector<uint32_t> before = orvtest::codePoints(szCase.substr(0, nMark));
    const std::vector<uint32_t> after = orvtest::codePoints(szCase.substr(nMark + 1));
    auto from = [](const std::vector<uint32_t> &codes, size_t i) { return i < codes.size() ? codes[i] : 0u; };
    // strengthAt sees two code points on either side of the place, in reading order, with 0 for
    // those beyond the text. "守り|人" is asked as 守, り, 人, 0; "|ようこそ" as 0, 0, よ, う.
    return strengthAt(before.size() >= 2 ? before[before.size() - 2] : 0, before.empty() ? 0 : before.back(),
                      from(after, 0), from(after, 1));
}

// Several cases are near twins that keep one rule from swallowing another. "着く|前" and "守り|人" are
// both kanji, hiragana, kanji, yet only the first is a place between runs. "書いて|みませんか" and "すべて|の"
// both end in て, and what surrounds it decides. A space after katakana ranks as between words, but
// after a Latin word and before another as inside a phrase. A new rule has to leave both sides of
// such a pair as they are.
TEST(LineBreaks, PlacesAreRankedAsAReaderWouldEndALine) {
    const struct {
        const char *lpszPlace;
        GStrength nStrength;
        // Printed with the text when a case fails, so that the broken rule can be told from the
        // log.
        const char *lpszWhy;
    } cases[] = {
        {"くるよ。|出口", kBetweenWords, "after a full stop"},
        {"ようこそ、|守り人", kBetweenWords, "after a comma"},
        {"守り人！|玉", kBetweenWords, "after an exclamation mark"},
        {"玉の|チェーン", kBetweenWords, "after a particle, before a katakana word"},
        {"発射台で|受け", kBetweenWords, "after a particle, before a kanji"},
        {"ストアページで|Orvalune", kBetweenWords, "after a particle, before a Latin word"},
        {"物語を|いつまでも", kBetweenWords, "after を, whatever follows"},
        {"ステージ| 001", kBetweenWords, "before a space"},
        {"コインが|「ボーナス", kBetweenWords, "before an opening bracket"},
        {"人々は|あなた", kBetweenRuns, "after a lone particle, before hiragana"},
        {"着く|前", kBetweenRuns, "where a verb's ending meets a kanji"},
        {"草原から|月", kBetweenRuns, "where a run of hiragana meets a kanji"},
        {"短い|レビュー", kBetweenRuns, "where an adjective's ending meets katakana"},
        {"書いて|みませんか", kBetweenRuns, "after the te-form, before its verb"},
        {"すべて|の", kInsidePhrase, "the te-form's kana before a particle"},
        {"とて|も", kInsidePhrase, "the te-form's kana before a particle"},
        {"受け|止めよう", kInsidePhrase, "a verb's stem joining two kanji"},
        {"守り|人", kInsidePhrase, "a verb's stem joining two kanji"},
        {"発射|台", kInsidePhrase, "between two kanji"},
        {"月の宮|殿", kInsidePhrase, "between two kanji"},
        {"こ|の", kInsidePhrase, "between two hiragana"},
        {"み|ませんか", kInsidePhrase, "between two hiragana"},
        {"Orvalune| HD", kInsidePhrase, "the space inside a Latin name"},
        {"止|めよう", kInsideWord, "a kanji and its kana"},
        {"チェー|ン", kInsideWord, "inside a katakana word"},
        {"ボーナス|が", kInsideWord, "a katakana word and its particle"},
        {"Orvalune|の", kInsideWord, "a Latin word and its particle"},
        {"50|個", kInsideWord, "a number and its counter"},
        {"ボーナス」|を", kInsideWord, "a quoted word and its particle"},
        {"Orval|une", kNever, "inside a Latin word"},
        {"Shop|-Seite", kNever, "inside a run of Latin letters and signs"},
        {"3|.5", kNever, "inside a number"},
        {"チェ|ーン", kNever, "before the long-vowel mark"},
        {"ちょ|っと", kNever, "before a small kana"},
        {"ありがとう|、", kNever, "before a comma"},
        {"守り人|！", kNever, "before an exclamation mark"},
        {"ボーナス玉|」", kNever, "before a closing bracket"},
        {"「|ボーナス", kNever, "after an opening bracket"},
        {"50|%", kNever, "before the per cent sign"},
        {"人|々", kNever, "before the iteration mark"},
        {"ステージ |001", kNever, "after a space"},
        {"|ようこそ", kNever, "before the text"},
        {"ようこそ|", kNever, "after the text"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(strengthOf(c.lpszPlace), c.nStrength) << c.lpszPlace << ": " << c.lpszWhy;
}

// best may be asked at any time between notes, and it answers false as long as no usable place has
// been noted. The offset and width it hands back are those noted with the winning place.
TEST(LineBreaks, TheBestPlaceIsTheStrongestTheLatestOfEquals) {
    GPlaces places;
    int32_t nAt = -1;
    float fWidth = -1;
    EXPECT_FALSE(places.best(100, nAt, fWidth)) << "no place noted";
    places.note(kNever, 2, 20);
    EXPECT_FALSE(places.best(100, nAt, fWidth)) << "a place where a line may never end is none";
    places.note(kInsideWord, 3, 30);
    places.note(kBetweenWords, 4, 40);
    places.note(kBetweenRuns, 5, 50);
    places.note(kBetweenWords, 6, 60);
    places.note(kInsidePhrase, 7, 70);
    ASSERT_TRUE(places.best(100, nAt, fWidth));
    EXPECT_EQ(nAt, 6);
    EXPECT_FLOAT_EQ(fWidth, 60);
}

// best works in two steps here: it first looks for a place between words or runs at width 30 or
// beyond, and only when there is none takes the strongest of all. In the first case 75 beats the
// stronger 20, which lies too early; in the fourth, 80 and 88 are late enough but too weak, so 20
// wins after all.
TEST(LineBreaks, AnEndOfAPhraseInTheLinesLastPartWinsOverAStrongerPlaceInItsFirstThird) {
    // Lines 90 wide: their first third ends at 30.
    struct Place {
        GStrength nStrength;
        float fWidth;
    };
    const struct {
        const char *lpszWhat;
        std::vector<Place> places;
        // Only the width is compared. The widths within a case differ, so it names the winning
        // place without doubt.
        float fBest;
    } cases[] = {
        {"between runs near the end over between words near the start",
         {{kBetweenWords, 20}, {kBetweenRuns, 75}, {kInsidePhrase, 85}}, 75},
        {"the strongest of the last part", {{kBetweenWords, 40}, {kBetweenRuns, 85}}, 40},
        {"right at the end of the first third", {{kBetweenWords, 20}, {kBetweenRuns, 30}}, 30},
        {"places inside a phrase or a word do not count there",
         {{kBetweenWords, 20}, {kInsidePhrase, 80}, {kInsideWord, 88}}, 20},
        {"none past the first third: the strongest anywhere", {{kBetweenRuns, 25}, {kInsideWord, 50}}, 25},
    };
    for (const auto &c : cases) {
        GPlaces places;
        int32_t nOffset = 0;
        // The places go in by rising width, as a line would meet them, with running offsets 1, 2,
        // 3 that are not checked.
        for (const Place &place : c.places)
            places.note(place.nStrength, ++nOffset, place.fWidth);
        int32_t nAt = -1;
        float fWidth = -1;
        ASSERT_TRUE(places.best(90, nAt, fWidth)) << c.lpszWhat;
        EXPECT_FLOAT_EQ(fWidth, c.fBest) << c.lpszWhat;
    }
}

} // namespace
