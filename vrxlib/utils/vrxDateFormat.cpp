// "yyyy-MM-dd HH:mm:ss z" read field by field: fixed digit counts, ranges checked, the zone last.

#include "vrxDateFormat.h"

#include <array>
#include <chrono>
#include <cstddef>

namespace {

// Turns a date text into UTC seconds by moving one cursor through it from left to right. The fixed
// fields are read and range-checked first, then the zone is read as a name, an offset or both, and
// its minutes are subtracted. Each helper reports a mismatch to its caller, and any mismatch or
// leftover text makes the whole parse give nothing.
struct ZoneName {
    std::string_view szName;
    int32_t nOffsetMinutes;
};

// Abbreviations a hand-written file is likely to use; anything else is refused.
constexpr std::array<ZoneName, 17> kZones{{
    {"GMT", 0}, {"UTC", 0}, {"UT", 0}, {"Z", 0},
    {"WET", 0}, {"BST", 60}, {"CET", 60}, {"CEST", 120}, {"EET", 120}, {"EEST", 180},
    {"JST", 540},
    {"EST", -300}, {"EDT", -240}, {"CST", -360}, {"CDT", -300}, {"PST", -480}, {"PDT", -420},
}};

class Cursor {
public:
    explicit Cursor(std::string_view szText) : _szText(szText) {}

    // Takes exactly nCount digits or leaves the cursor where it was; nValue may still hold a
    // partial number after a failure.
    bool digits(size_t nCount, int32_t &nValue) {
        // The cursor never passes the end, so this subtraction cannot wrap.
        if (_szText.size() - _nPos < nCount)
            return false;
        nValue = 0;
        for (size_t i = 0; i < nCount; i++) {
            char c = _szText[_nPos + i];
            if (c < '0' || c > '9')
                return false;
            nValue = nValue * 10 + (c - '0');
        }
        _nPos += nCount;
        return true;
    }
    /** One or two digits (an offset's hours written "+1"). */
    bool someDigits(int32_t &nValue) {
        if (!digits(1, nValue))
            return false;
        int32_t nNext = 0;
        size_t nKeep = _nPos;
        if (digits(1, nNext))
            nValue = nValue * 10 + nNext;
        else
            _nPos = nKeep;
        return true;
    }
    bool literal(char c) {
        if (_nPos >= _szText.size() || _szText[_nPos] != c)
            return false;
        _nPos++;
        return true;
    }
    bool peek(char c) const { return _nPos < _szText.size() && _szText[_nPos] == c; }
    bool atEnd() const { return _nPos == _szText.size(); }
    // Takes capitals only, so "gmt" gives an empty name, which matches no zone.
    std::string_view letters() {
        size_t nStart = _nPos;
        while (_nPos < _szText.size() && _szText[_nPos] >= 'A' && _szText[_nPos] <= 'Z')
            _nPos++;
        return _szText.substr(nStart, _nPos - nStart);
    }

private:
    std::string_view _szText;
    size_t _nPos = 0;
};

// The month indexes the table directly, so it must already be 1 to 12; parse tests it earlier in
// the same condition.
int32_t daysInMonth(int32_t nYear, int32_t nMonth) {
    static constexpr std::array<int32_t, 12> kDays{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool bLeap = (nYear % 4 == 0 && nYear % 100 != 0) || nYear % 400 == 0;
    return nMonth == 2 && bLeap ? 29 : kDays[static_cast<size_t>(nMonth - 1)];
}

/** "+hh:mm", "+hhmm" or "+h": minutes east of UTC. */
std::optional<int32_t> readOffset(Cursor &cursor) {
    int32_t nSign = cursor.literal('+') ? 1 : cursor.literal('-') ? -1 : 0;
    if (nSign == 0)
        return std::nullopt;
    int32_t nHours = 0, nMinutes = 0;
    if (!cursor.someDigits(nHours))
        return std::nullopt;
    if (cursor.literal(':')) {
        if (!cursor.digits(2, nMinutes))
            return std::nullopt;
    } else if (!cursor.atEnd() && !cursor.digits(2, nMinutes)) {
        // Hours are read greedily: "+0530" splits into 05 and 30, but "+530" takes 53 as the hours
        // and fails here with one digit left.
        return std::nullopt;
    }
    if (nHours > 14 || nMinutes > 59)
        return std::nullopt;
    // The sign covers the minutes too: "-05:30" is -(5 * 60 + 30) = -330.
    return nSign * (nHours * 60 + nMinutes);
}

std::optional<int32_t> readZone(Cursor &cursor) {
    if (cursor.peek('+') || cursor.peek('-'))
        return readOffset(cursor);
    std::string_view szName = cursor.letters();
    for (const ZoneName &zone : kZones) {
        if (zone.szName != szName)
            continue;
        if (cursor.atEnd())
            return zone.nOffsetMinutes;
        // Only these two names may carry an offset; "CET+1" or "Z+1" is refused.
        if (zone.nOffsetMinutes == 0 && (szName == "GMT" || szName == "UTC"))
            return readOffset(cursor);
        return std::nullopt;
    }
    return std::nullopt;
}

} // namespace

namespace vrxDateFormat {

std::optional<int64_t> parse(std::string_view szText) {
    Cursor cursor(szText);
    int32_t nYear = 0, nMonth = 0, nDay = 0, nHour = 0, nMinute = 0, nSecond = 0;
    if (!cursor.digits(4, nYear) || !cursor.literal('-') || !cursor.digits(2, nMonth) || !cursor.literal('-') ||
        !cursor.digits(2, nDay) || !cursor.literal(' ') || !cursor.digits(2, nHour) || !cursor.literal(':') ||
        !cursor.digits(2, nMinute) || !cursor.literal(':') || !cursor.digits(2, nSecond) || !cursor.literal(' '))
        return std::nullopt;
    // The order matters: daysInMonth runs only once the month has passed its check. A seconds
    // field of 60 is refused, so a leap second has no date.
    if (nMonth < 1 || nMonth > 12 || nDay < 1 || nDay > daysInMonth(nYear, nMonth) || nHour > 23 || nMinute > 59 ||
        nSecond > 59)
        return std::nullopt;
    std::optional<int32_t> nOffset = readZone(cursor);
    if (!nOffset || !cursor.atEnd())
        return std::nullopt;
    using namespace std::chrono;
    sys_days days{year{nYear} / month{static_cast<unsigned>(nMonth)} / day{static_cast<unsigned>(nDay)}};
    int64_t nSeconds = days.time_since_epoch().count() * 86400LL + nHour * 3600LL + nMinute * 60LL + nSecond;
    // Zones east of UTC are ahead of it, so their offset comes off: "1970-01-01 01:00:00 CET" is
    // 3600 - 60 * 60 = 0. Earlier moments come out negative.
    return nSeconds - *nOffset * 60LL;
}

int64_t now() {
    using namespace std::chrono;
    return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

} // namespace vrxDateFormat
