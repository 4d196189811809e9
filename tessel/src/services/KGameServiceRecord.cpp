// Writing and reading the local game service's record text.

#include "KGameServiceRecord.h"

#include <charconv>
#include <cmath>

namespace KGameServiceRecordText {

namespace {

// parse compares the first line with this whole text, so a different number after the tab is
// refused like any foreign file.
constexpr const char *kHeader = "gameservice\t1";
constexpr const char *kEnd = "end";

// The number must fill the whole field: from_chars skips no leading space and takes no plus sign,
// and the lpStop check refuses leftovers, so "12x" fails, as does "12.5" for an int64_t. A value
// too large for T comes back as an error.
template <typename T> bool readNumber(const std::string &szText, T &value) {
    const char *lpEnd = szText.data() + szText.size();
    auto [lpStop, error] = std::from_chars(szText.data(), lpEnd, value);
    return !szText.empty() && error == std::errc() && lpStop == lpEnd;
}

// Without a precision, to_chars writes the shortest text that reads back as the same double, so
// saving and loading a percentage does not alter it.
template <typename T> std::string writeNumber(T value) {
    char szBuffer[64];
    auto [lpStop, error] = std::to_chars(szBuffer, szBuffer + sizeof(szBuffer), value);
    return error == std::errc() ? std::string(szBuffer, lpStop) : "0";
}

/** Takes one line between the first and the last into the record; false when it does not read. */
bool readEntry(const std::string &szLine, KGameServiceRecord &record) {
    std::vector<std::string> fields = split(szLine, '\t');
    if (fields.size() != 3 || !isValidName(fields[1]))
        return false;
    if (fields[0] == "score") {
        int64_t nScore = 0;
        if (!readNumber(fields[2], nScore))
            return false;
        // emplace leaves an existing entry alone, so a repeated name keeps the higher value: 50
        // followed by 30 stays 50.
        auto [it, bNew] = record.scores.emplace(fields[1], nScore);
        if (!bNew && it->second < nScore)
            it->second = nScore;
        return true;
    }
    if (fields[0] == "achievement") {
        double fPercent = 0.0;
        // from_chars also reads "nan" and "inf"; NaN would pass both range comparisons, hence the
        // isfinite test.
        if (!readNumber(fields[2], fPercent) || !std::isfinite(fPercent) || fPercent < 0.0 || fPercent > 100.0)
            return false;
        auto [it, bNew] = record.achievements.emplace(fields[1], fPercent);
        if (!bNew && it->second < fPercent)
            it->second = fPercent;
        return true;
    }
    return false;
}

} // namespace

// Empty parts are kept: "a", two tabs and "b" give three parts. Even an empty text gives one part,
// which lets parse look at lines[0] unchecked.
std::vector<std::string> split(const std::string &szText, char cSeparator) {
    std::vector<std::string> parts;
    size_t nStart = 0;
    for (;;) {
        size_t nAt = szText.find(cSeparator, nStart);
        parts.push_back(szText.substr(nStart, nAt == std::string::npos ? std::string::npos : nAt - nStart));
        if (nAt == std::string::npos)
            return parts;
        nStart = nAt + 1;
    }
}

bool isValidName(const std::string &szName) {
    if (szName.empty() || szName.size() > kMaxNameLength)
        return false;
    // The unsigned type matters: as signed chars, the bytes of UTF-8 letters would be negative and
    // count as control characters.
    for (unsigned char c : szName) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// Names are written unescaped, so they must have passed isValidName; a tab or line feed inside one
// would make the record unreadable.
std::string format(const KGameServiceRecord &record) {
    std::string szText = std::string(kHeader) + "\n";
    for (const auto &[szCategory, nScore] : record.scores)
        szText += "score\t" + szCategory + "\t" + writeNumber(nScore) + "\n";
    for (const auto &[szIdentifier, fPercent] : record.achievements)
        szText += "achievement\t" + szIdentifier + "\t" + writeNumber(fPercent) + "\n";
    return szText + kEnd + "\n";
}

bool parse(const std::string &szText, KGameServiceRecord &record, std::string &szWhy) {
    record = KGameServiceRecord();
    if (szText.size() > kMaxSize) {
        szWhy = "too large";
        return false;
    }
    // The smallest whole record, header and "end", splits into three parts, the last one empty.
    std::vector<std::string> lines = split(szText, '\n');
    // The text ends with a line feed, so the last part is empty.
    if (lines.size() < 3 || !lines.back().empty() || lines[lines.size() - 2] != kEnd) {
        szWhy = lines[0] == kHeader ? "cut short" : "not a game-service record";
        return false;
    }
    if (lines[0] != kHeader) {
        szWhy = "not a game-service record";
        return false;
    }
    // The bound leaves out "end" and the empty part after it; adding to i avoids subtracting from
    // an unsigned size.
    for (size_t i = 1; i + 2 < lines.size(); i++) {
        if (!readEntry(lines[i], record)) {
            // Entries read before the bad line are dropped too.
            record = KGameServiceRecord();
            szWhy = "line " + std::to_string(i + 1) + " does not read";
            return false;
        }
    }
    return true;
}

} // namespace KGameServiceRecordText
