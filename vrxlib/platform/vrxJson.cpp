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

std::string toText(const vrxValue &value) {
    return value.dump(-1, ' ', false, vrxValue::error_handler_t::replace);
}

} // namespace vrxJson
