// Percent-escaping and the query builder.

#include "vrxQuery.h"

// Escapes text byte by byte and builds queries from the escaped pieces: add passes key and value
// through vrxUrlEscape, so "a b&c" becomes "a%20b%26c". Link rewriting works on raw text and
// escapes nothing.
std::string vrxUrlEscape(std::string_view szText) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string szEscaped;
    szEscaped.reserve(szText.size());
    // Unsigned, so that bytes above 127 give a valid index into kHex: 0xC3 becomes "%C3".
    for (unsigned char c : szText) {
        const bool bUnreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                                 c == '-' || c == '.' || c == '_' || c == '~';
        if (bUnreserved) {
            szEscaped += char(c);
        } else {
            szEscaped += '%';
            szEscaped += kHex[c >> 4];
            szEscaped += kHex[c & 15];
        }
    }
    return szEscaped;
}

std::string vrxReplaceTrackingPart(const std::string &szLink, const std::string &szPart) {
    static constexpr std::string_view kTrackingStart = "&u1=";
    const size_t nStart = szLink.find(kTrackingStart);
    const size_t nEnd = szLink.rfind('&');
    // In "x?a=1&u1=5" the last "&" is the one that opens "&u1=", so no end exists and the link
    // stays.
    if (nStart == std::string::npos || nEnd == std::string::npos || nEnd < nStart + kTrackingStart.size())
        return szLink;
    // Both separators go: "x?a=1&u1=5&b=2" with the part "&u1=9&" gives "x?a=1&u1=9&b=2".
    return szLink.substr(0, nStart) + szPart + szLink.substr(nEnd + 1);
}

vrxQuery &vrxQuery::add(std::string_view szKey, std::string_view szValue) {
    if (!_szQuery.empty())
        _szQuery += '&';
    _szQuery += vrxUrlEscape(szKey);
    _szQuery += '=';
    _szQuery += vrxUrlEscape(szValue);
    return *this;
}
