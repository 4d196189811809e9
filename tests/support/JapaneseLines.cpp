// Japanese lines as a reader judges them.

#include "JapaneseLines.h"

#include <algorithm>
#include <cmath>

namespace orvtest {

namespace {

// Compares whole characters, not bytes. The code 0, given for a missing neighbour, is in no list,
// as decoding stops at the string's end.
bool isOneOf(uint32_t nCode, const char *lpszList) {
    const std::vector<uint32_t> list = codePoints(lpszList);
    return std::find(list.begin(), list.end(), nCode) != list.end();
}

bool isKanji(uint32_t c) { return (c >= 0x4E00 && c <= 0x9FFF) || (c >= 0x3400 && c <= 0x4DBF) || c == 0x3005; }
bool isHiragana(uint32_t c) { return c >= 0x3041 && c <= 0x309F; }
bool isKatakana(uint32_t c) { return (c >= 0x30A1 && c <= 0x30FA) || c == 0x30FC; }
bool isDigit(uint32_t c) { return (c >= '0' && c <= '9') || (c >= 0xFF10 && c <= 0xFF19); }
bool isSpace(uint32_t c) { return c == ' ' || c == 0x3000; }
/** Letters, digits and signs of Latin writing (full-width letters and digits among them). */
bool isLatin(uint32_t c) {
    const bool bWide = (c >= 0xFF10 && c <= 0xFF19) || (c >= 0xFF21 && c <= 0xFF3A) || (c >= 0xFF41 && c <= 0xFF5A);
    const bool bCjk = isKanji(c) || isHiragana(c) || isKatakana(c) || (c >= 0x3000 && c <= 0x30FF) ||
                      (c >= 0xFF00 && c <= 0xFFEF && !bWide);
    return c != 0 && !isSpace(c) && c != '\n' && !bCjk;
}

} // namespace

std::vector<uint32_t> codePoints(const std::string &szText) {
    std::vector<uint32_t> codes;
    for (size_t i = 0; i < szText.size();) {
        const auto b0 = static_cast<unsigned char>(szText[i]);
        const size_t n = b0 >= 0xF0 ? 4 : b0 >= 0xE0 ? 3 : b0 >= 0xC0 ? 2 : 1;
        // The mask keeps the lead byte's payload bits: の is E3 81 AE, so n is 3, the mask 0x0F,
        // and the code grows from 0x3 to 0xC1 to 0x306E.
        uint32_t nCode = n == 1 ? b0 : b0 & (0x3Fu >> (n - 1));
        for (size_t k = 1; k < n && i + k < szText.size(); k++)
            nCode = (nCode << 6) | (static_cast<unsigned char>(szText[i + k]) & 0x3Fu);
        codes.push_back(nCode);
        i += n;
    }
    return codes;
}

// The rules run in order and the first that matches names the reason. A neighbour given as 0
// belongs to no character class, so a rule that needs it does not fire.
std::string whyNotBetween(uint32_t a, uint32_t b, uint32_t c, uint32_t d) {
    if (isOneOf(c, "、。，．・：；？！）」』】〕〉》”’ー…‥々ゝゞぁぃぅぇぉっゃゅょゎァィゥェォッャュョヮヵヶ),.:;!?％"))
        return "a line starts with it";
    if (isOneOf(b, "（「『【〔〈《“‘(["))
        return "a line ends on an opening bracket";
    if (isSpace(c))
        return isLatin(b) && isLatin(d) ? "a Latin name parted at its space" : "";
    if (isKanji(b) && isHiragana(c))
        return "a kanji parted from its kana";
    if (isKatakana(b) && isKatakana(c))
        return "inside a katakana word";
    // isLatin takes digits as well; leaving them out here lets a number before kana reach the
    // counter rule below.
    if ((isKatakana(b) || isLatin(b)) && isHiragana(c) && !isDigit(b))
        return "a word parted from the particle after it";
    if (isLatin(b) && isLatin(c))
        return "inside a run of Latin letters, digits and signs";
    if (isDigit(b) && (isKanji(c) || isHiragana(c) || isKatakana(c)))
        return "a number parted from its counter";
    // For 守り人, a is 守, b is り and c is 人, so the word is kept whole.
    if (isKanji(a) && isOneOf(b, "きしちひみりぎじびけせねめれげぜべえ") && isKanji(c))
        return "a verb's stem parted from the kanji it joins";
    // 宮 / 殿 and め / よ match no rule, so a line may end there. Words that must hold together at
    // such places need an entry in a case's whole list.
    return "";
}

const std::vector<JapaneseLineCase> &japaneseLineCases() {
    // Each word must stand in its text byte for byte, as it is looked up with find. japaneseSweep
    // applies the words of all cases, so a new one also binds other paragraphs that contain it.
    static const std::vector<JapaneseLineCase> kCases = {
        // The tutorial's bubbles.
        {"ようこそ、守り人！玉のチェーンが道を転がってくるよ。出口に着く前に止めよう。",
         {"守り人！", "チェーンが", "止めよう。"}},
        {"消した玉からボーナスが落ちてくるよ。発射台で受け止めよう。", {"受け止めよう。", "ボーナスが"}},
        // The completion screen, in capitals.
        {"チェーンは消え、ORVALUNEの道はすべて元どおりになりました。ありがとう、守り人！草原から月の宮殿まで、"
         "人々はあなたの物語をいつまでも語り継ぐでしょう。",
         {"守り人！", "ORVALUNEの", "語り継ぐでしょう。"}},
        // The publisher library's rating prompt with the game's name.
        {"ストアページでOrvalune HDについて少し書いていただくと、ほかのプレイヤーがこのゲームを見つけやすくなります。"
         "短いレビューを書いてみませんか？",
         {"Orvalune HDについて", "この", "書いてみませんか？"}},
        {"Orvalune HDのレビューを書きませんか？", {"Orvalune HDの", "書きませんか？"}},
        // A quoted word keeps its particle, a number its counter.
        {"「ボーナス玉」を受け止めると、コインが50%ふえるよ。", {"「ボーナス玉」を", "受け止めると、", "50%ふえるよ。"}},
    };
    return kCases;
}

std::vector<std::string> badJapaneseBreaks(const std::string &szParagraph, const std::vector<std::string> &lines,
                                           const std::vector<std::string> &whole) {
    std::vector<std::string> bad;
    std::vector<size_t> breaks;
    size_t nAt = 0;
    for (size_t i = 0; i < lines.size(); i++) {
        // nAt never passes the paragraph's size, since each step forward matched its text, so
        // compare cannot throw. After a mismatch the later offsets would mean nothing, hence the
        // early return.
        if (szParagraph.compare(nAt, lines[i].size(), lines[i]) != 0) {
            bad.push_back("the lines do not rebuild the text at line " + std::to_string(i + 1) + " \"" + lines[i] +
                          "\"");
            return bad;
        }
        nAt += lines[i].size();
        if (i + 1 == lines.size())
            break;
        // Noted before the spaces are skipped, so that whyNotBetween sees the space as c: Orvalune
        // / HD breaks at byte 8, while the next line is matched from byte 9.
        breaks.push_back(nAt);
        while (nAt < szParagraph.size() && szParagraph[nAt] == ' ')
            nAt++;
    }
    if (nAt != szParagraph.size())
        bad.push_back("the lines leave out the text's end \"" + szParagraph.substr(nAt) + "\"");
    for (size_t nBreak : breaks) {
        const std::vector<uint32_t> before = codePoints(szParagraph.substr(0, nBreak));
        const std::vector<uint32_t> after = codePoints(szParagraph.substr(nBreak));
        if (before.empty() || after.empty())
            continue;
        const uint32_t a = before.size() > 1 ? before[before.size() - 2] : 0;
        const uint32_t d = after.size() > 1 ? after[1] : 0;
        const std::string szWhy = whyNotBetween(a, before.back(), after[0], d);
        const std::string szPlace = "\"" + szParagraph.substr(0, nBreak) + "\" / \"" + szParagraph.substr(nBreak) + "\"";
        if (!szWhy.empty())
            bad.push_back(szWhy + ": " + szPlace);
        // Tries each occurrence. A break on a word's edge is no parting: in ようこそ、守り人！ the last
        // word covers bytes 15 to 27, so a break at 24 parts it and one at 15 does not.
        for (const std::string &szWord : whole)
            for (size_t nWord = szParagraph.find(szWord); nWord != std::string::npos;
                 nWord = szParagraph.find(szWord, nWord + 1))
                if (nWord < nBreak && nBreak < nWord + szWord.size())
                    bad.push_back("\"" + szWord + "\" parted: " + szPlace);
    }
    return bad;
}

std::vector<std::string> japaneseSweep(const std::string &szParagraph,
                                       const std::function<float(const std::string &)> &measure,
                                       const std::function<std::vector<std::string>(float)> &breakLines,
                                       float fMaxWidth) {
    // The pieces between the places where a line may end, the widest setting the least width.
    float fLeast = 100;
    const std::vector<uint32_t> codes = codePoints(szParagraph);
    std::string szPiece;
    size_t nByte = 0;
    for (size_t i = 0; i < codes.size(); i++) {
        // Works out again the byte length that codePoints consumed, to keep nByte in step with i;
        // this holds for well-formed UTF-8.
        const size_t nBytes = codes[i] >= 0x10000 ? 4 : codes[i] >= 0x800 ? 3 : codes[i] >= 0x80 ? 2 : 1;
        // A piece closes where a line may end. After a space it stays open, since whyNotBetween
        // allows a break there even inside a Latin name: Orvalune HDの is measured as one piece,
        // not two.
        if (i > 0 && codes[i - 1] != ' ' &&
            whyNotBetween(i >= 2 ? codes[i - 2] : 0, codes[i - 1], codes[i], i + 1 < codes.size() ? codes[i + 1] : 0)
                .empty()) {
            fLeast = std::max(fLeast, measure(szPiece));
            szPiece.clear();
        }
        szPiece += szParagraph.substr(nByte, nBytes);
        nByte += nBytes;
    }
    fLeast = std::max(fLeast, measure(szPiece));
    // The table's words that the paragraph holds, and lines that can hold each of them.
    std::vector<std::string> whole;
    for (const JapaneseLineCase &c : japaneseLineCases())
        for (const std::string &szWord : c.whole)
            if (szParagraph.find(szWord) != std::string::npos) {
                whole.push_back(szWord);
                // A word can be wider than the pieces it spans; below its own width a breaker
                // would have to part it.
                fLeast = std::max(fLeast, measure(szWord));
            }
    std::vector<std::string> bad;
    // Rounding up makes each width a whole number, so the cast in the message loses nothing: a
    // least of 100 and a maximum of 120 give 100, 109 and 118. When the least exceeds the maximum,
    // no width is tried and the list stays empty.
    for (float fWidth = std::ceil(fLeast); fWidth <= fMaxWidth; fWidth += 9) {
        for (const std::string &szBad : badJapaneseBreaks(szParagraph, breakLines(fWidth), whole))
            bad.push_back(szBad + " at width " + std::to_string(static_cast<int>(fWidth)));
    }
    return bad;
}

} // namespace orvtest
