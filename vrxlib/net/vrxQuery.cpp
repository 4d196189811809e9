// Percent-escaping and the query builder.

#include "vrxQuery.h"

std::string vrxUrlEscape(std::string_view szText) {
    static const char kHex[] = "0123456789ABCDEF";
    std::string szEscaped;
    szEscaped.reserve(szText.size());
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

vrxQuery &vrxQuery::add(std::string_view szKey, std::string_view szValue) {
    if (!_szQuery.empty())
        _szQuery += '&';
    _szQuery += vrxUrlEscape(szKey);
    _szQuery += '=';
    _szQuery += vrxUrlEscape(szValue);
    return *this;
}
