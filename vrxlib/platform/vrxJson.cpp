// The JSON parser's guards: the size first, a NUL byte anywhere (nlohmann's reader takes one for
// the end of its input, so a text with a valid value before a NUL would parse whatever follows),
// then one pass over the text that counts how deep its brackets nest (outside strings), then
// nlohmann's parser with exceptions off.

#include "vrxJson.h"

#include "vrxFile.h"

namespace {

void setWhy(std::string *lpszWhy, const std::string &szWhy) {
    if (lpszWhy)
        *lpszWhy = szWhy;
}

/** True when no bracket nests deeper than kMaxDepth, brackets inside strings not counted. */
bool nestsWithinBounds(std::string_view szText) {
    int32_t nDepth = 0;
    bool bInString = false;
    for (size_t i = 0; i < szText.size(); i++) {
        const char c = szText[i];
        if (bInString) {
            if (c == '\\')
                i++; // the escaped character cannot end the string
            else if (c == '"')
                bInString = false;
            continue;
        }
        if (c == '"') {
            bInString = true;
        } else if (c == '[' || c == '{') {
            if (++nDepth > vrxJson::kMaxDepth)
                return false;
        } else if ((c == ']' || c == '}') && nDepth > 0) {
            nDepth--;
        }
    }
    return true;
}

/** Reads the text of a number member of the top-level object as the parser meets it. */
class MemberNumberText : public nlohmann::json_sax<vrxValue> {
public:
    explicit MemberNumberText(std::string_view szMember) : _szMember(szMember) {}

    bool null() override { return other(); }
    bool boolean(bool) override { return other(); }
    bool number_integer(number_integer_t nValue) override { return number(std::to_string(nValue)); }
    bool number_unsigned(number_unsigned_t nValue) override { return number(std::to_string(nValue)); }
    bool number_float(number_float_t, const string_t &szText) override { return number(szText); }
    bool string(string_t &) override { return other(); }
    bool binary(binary_t &) override { return other(); }
    bool start_object(std::size_t) override { return open(); }
    bool key(string_t &szKey) override {
        _bAtMember = _nDepth == 1 && szKey == _szMember;
        return true;
    }
    bool end_object() override { return close(); }
    bool start_array(std::size_t) override { return open(); }
    bool end_array() override { return close(); }
    bool parse_error(std::size_t, const std::string &, const nlohmann::detail::exception &) override {
        _szText.clear();
        return false;
    }

    std::string _szText;

private:
    bool other() {
        if (_bAtMember)
            _szText.clear();
        _bAtMember = false;
        return true;
    }
    bool number(std::string szText) {
        if (_bAtMember)
            _szText = std::move(szText);
        _bAtMember = false;
        return true;
    }
    bool open() {
        other();
        _nDepth++;
        return true;
    }
    bool close() {
        _nDepth--;
        return true;
    }

    std::string_view _szMember;
    int32_t _nDepth = 0;
    bool _bAtMember = false;
};

/** A parse's result, refused when the top value is no object. */
bool keepObject(bool bParsed, vrxValue &value, std::string *lpszWhy) {
    if (bParsed && !value.is_object()) {
        value = nullptr;
        setWhy(lpszWhy, "its top value is no object");
        return false;
    }
    return bParsed;
}

} // namespace

namespace vrxJson {

bool parse(std::string_view szText, vrxValue &value, std::string *lpszWhy, size_t nMaxSize) {
    value = nullptr;
    if (szText.size() > nMaxSize) {
        setWhy(lpszWhy, "larger than " + std::to_string(nMaxSize) + " bytes");
        return false;
    }
    // No JSON text holds a NUL byte: not as white space, and not in a string, where it is
    // written "\u0000".
    if (szText.find('\0') != std::string_view::npos) {
        setWhy(lpszWhy, "it holds a NUL byte");
        return false;
    }
    if (!nestsWithinBounds(szText)) {
        setWhy(lpszWhy, "nested deeper than " + std::to_string(kMaxDepth) + " levels");
        return false;
    }
    vrxValue parsed = vrxValue::parse(szText.begin(), szText.end(), nullptr, false);
    if (parsed.is_discarded()) {
        setWhy(lpszWhy, "not JSON");
        return false;
    }
    value = std::move(parsed);
    return true;
}

bool parseFile(const std::string &szPath, vrxValue &value, std::string *lpszWhy, size_t nMaxSize) {
    value = nullptr;
    std::string szText, szWhy;
    if (vrxFile::readWhole(szPath, nMaxSize, szText, szWhy) != vrxFile::vrxRead::kRead) {
        setWhy(lpszWhy, szWhy);
        return false;
    }
    return parse(szText, value, lpszWhy, nMaxSize);
}

bool parseObject(std::string_view szText, vrxValue &value, std::string *lpszWhy, size_t nMaxSize) {
    return keepObject(parse(szText, value, lpszWhy, nMaxSize), value, lpszWhy);
}

bool parseObjectFile(const std::string &szPath, vrxValue &value, std::string *lpszWhy, size_t nMaxSize) {
    return keepObject(parseFile(szPath, value, lpszWhy, nMaxSize), value, lpszWhy);
}

std::string memberNumberText(std::string_view szText, std::string_view szMember) {
    vrxValue object;
    if (!parseObject(szText, object))
        return std::string();
    MemberNumberText reader(szMember);
    vrxValue::sax_parse(szText.begin(), szText.end(), &reader);
    return reader._szText;
}

std::string toText(const vrxValue &value) {
    return value.dump(-1, ' ', false, vrxValue::error_handler_t::replace);
}

} // namespace vrxJson
