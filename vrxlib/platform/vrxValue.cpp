// Reading numbers, flags and texts out of the library's values without exceptions.

#include "vrxValue.h"

#include <cmath>
#include <cstdlib>
#include <limits>

namespace {

/** The longest number text that is read: enough for any integer and any real worth reading. */
constexpr size_t kMaxNumberText = 64;

// Converting a double outside the int64 range is undefined, so both ends are caught before the
// cast. The largest int64, 2^63 - 1, has no exact double, hence the bound of 2^63 tested with >=:
// 1e19 gives 9223372036854775807. NaN fails both tests and would reach the cast, so the caller
// must rule it out first.
int64_t clampedInteger(double fValue) {
    constexpr double kBound = 9223372036854775808.0; // 2^63
    if (fValue >= kBound)
        return std::numeric_limits<int64_t>::max();
    if (fValue <= -kBound)
        return std::numeric_limits<int64_t>::min();
    return static_cast<int64_t>(fValue);
}

/** A NUL-terminated copy of the text's start, so that strtoll and strtod stop inside it. */
std::string numberText(const std::string &szText) {
    return szText.substr(0, kMaxNumberText);
}

} // namespace

namespace vrxValues {

int64_t toInteger(const vrxValue &value, int64_t nDefault) {
    switch (value.type()) {
    case vrxValue::value_t::boolean:
        return value.get<bool>() ? 1 : 0;
    case vrxValue::value_t::number_integer:
        return value.get<int64_t>();
    // The JSON parser stores non-negative integers as unsigned, so ordinary counts from a file
    // arrive here. Values above 2^63 - 1 are held at the int64 maximum instead of turning
    // negative.
    case vrxValue::value_t::number_unsigned: {
        const uint64_t nValue = value.get<uint64_t>();
        return nValue > static_cast<uint64_t>(std::numeric_limits<int64_t>::max()) ? std::numeric_limits<int64_t>::max()
                                                                                     : static_cast<int64_t>(nValue);
    }
    case vrxValue::value_t::number_float: {
        const double fValue = value.get<double>();
        return std::isnan(fValue) ? nDefault : clampedInteger(fValue);
    }
    case vrxValue::value_t::string: {
        const std::string szText = numberText(value.get_ref<const std::string &>());
        return strtoll(szText.c_str(), nullptr, 10); // no digits: 0; out of range: clamped
    }
    default:
        return nDefault;
    }
}

double toReal(const vrxValue &value, double fDefault) {
    switch (value.type()) {
    case vrxValue::value_t::boolean:
        return value.get<bool>() ? 1.0 : 0.0;
    case vrxValue::value_t::number_integer:
    case vrxValue::value_t::number_unsigned:
    case vrxValue::value_t::number_float:
        return value.get<double>();
    case vrxValue::value_t::string: {
        const std::string szText = numberText(value.get_ref<const std::string &>());
        // Text without a leading number reads 0, not fDefault; the default is for kinds that
        // cannot be read as a number at all.
        return strtod(szText.c_str(), nullptr);
    }
    default:
        return fDefault;
    }
}

bool toFlag(const vrxValue &value, bool bDefault) {
    // Reals are compared directly because toInteger cuts toward zero: 0.5 is true here, though its
    // integer reading is 0. A string still goes through toInteger, so the text "0.5" is false.
    if (value.is_number_float()) {
        const double fValue = value.get<double>();
        return std::isnan(fValue) ? bDefault : fValue != 0.0;
    }
    if (!value.is_boolean() && !value.is_number() && !value.is_string())
        return bDefault;
    return toInteger(value) != 0;
}

std::string toText(const vrxValue &value, const std::string &szDefault) {
    return value.is_string() ? value.get<std::string>() : szDefault;
}

// The pointer leads into value itself, so it may be used only while that value lives and its
// members are left unchanged.
const vrxValue *member(const vrxValue &value, std::string_view szKey) {
    if (!value.is_object())
        return nullptr;
    auto it = value.find(szKey);
    return it == value.end() ? nullptr : &*it;
}

bool isPlainText(std::string_view szText) {
    size_t i = 0;
    const size_t n = szText.size();
    while (i < n) {
        const unsigned char c = static_cast<unsigned char>(szText[i]);
        if (c == 0)
            return false;
        if (c < 0x80) {
            i++;
            continue;
        }
        // The length of the sequence, and the smallest code point it may carry (no overlong form).
        size_t nLength = 0;
        // nCode gathers six bits from each continuation byte. For E2 82 AC the lead byte leaves 2,
        // the next byte makes it 0x82 and the last 0x20AC, which is not below the nMin of 0x800
        // and passes.
        uint32_t nCode = 0, nMin = 0;
        if ((c & 0xE0) == 0xC0) {
            nLength = 2, nCode = c & 0x1F, nMin = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            nLength = 3, nCode = c & 0x0F, nMin = 0x800;
        } else if ((c & 0xF8) == 0xF0) {
            nLength = 4, nCode = c & 0x07, nMin = 0x10000;
        } else {
            // A continuation byte (0x80 to 0xBF) cannot start a sequence, nor can 0xF8 and above.
            return false;
        }
        // Checked before the loop, so that szText[i + k] stays inside the text when a sequence is
        // cut off at its end.
        if (n - i < nLength)
            return false;
        for (size_t k = 1; k < nLength; k++) {
            const unsigned char cNext = static_cast<unsigned char>(szText[i + k]);
            if ((cNext & 0xC0) != 0x80)
                return false;
            nCode = (nCode << 6) | (cNext & 0x3F);
        }
        // C0 80 carries 0, below its nMin of 0x80, and is refused as overlong. Lead bytes F5 to F7
        // pass the mask above but end up over 0x10FFFF. The last range is the UTF-16 surrogates,
        // which UTF-8 may not carry.
        if (nCode < nMin || nCode > 0x10FFFF || (nCode >= 0xD800 && nCode <= 0xDFFF))
            return false;
        i += nLength;
    }
    return true;
}

} // namespace vrxValues
