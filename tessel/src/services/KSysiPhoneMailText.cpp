// A mail body written as HTML becomes the plain text that the desktop's mail program takes
// from xdg-email: line breaks and paragraphs become line feeds, a link keeps its address in
// brackets after its text, pictures and other tags are left out, runs of white space fold to
// one space and the common character references are decoded.

#include "KSysiPhoneInternal.h"

#include <cctype>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace {

std::string lowerAscii(std::string szText) {
    for (char &c : szText)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    return szText;
}

void appendUtf8(std::string &szOut, uint32_t nCode) {
    if (nCode < 0x80) {
        szOut += static_cast<char>(nCode);
    } else if (nCode < 0x800) {
        szOut += static_cast<char>(0xC0 | (nCode >> 6));
        szOut += static_cast<char>(0x80 | (nCode & 0x3F));
    } else if (nCode < 0x10000) {
        szOut += static_cast<char>(0xE0 | (nCode >> 12));
        szOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        szOut += static_cast<char>(0x80 | (nCode & 0x3F));
    } else {
        szOut += static_cast<char>(0xF0 | (nCode >> 18));
        szOut += static_cast<char>(0x80 | ((nCode >> 12) & 0x3F));
        szOut += static_cast<char>(0x80 | ((nCode >> 6) & 0x3F));
        szOut += static_cast<char>(0x80 | (nCode & 0x3F));
    }
}

/** Decodes the character reference at szHtml[nAt] ('&') into szOut; returns the index after
 *  it, or nAt + 1 with a plain '&' when it is none that is known. */
size_t decodeReference(const std::string &szHtml, size_t nAt, std::string &szOut) {
    size_t nEnd = szHtml.find(';', nAt);
    if (nEnd != std::string::npos && nEnd - nAt <= 10) {
        std::string szName = szHtml.substr(nAt + 1, nEnd - nAt - 1);
        static const struct {
            const char *lpszName;
            const char *lpszText;
        } kNamed[] = {{"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", " "}};
        for (const auto &named : kNamed) {
            if (szName == named.lpszName) {
                szOut += named.lpszText;
                return nEnd + 1;
            }
        }
        if (szName.size() >= 2 && szName[0] == '#') {
            bool bHex = szName[1] == 'x' || szName[1] == 'X';
            const char *lpszDigits = szName.c_str() + (bHex ? 2 : 1);
            char *lpszStop = nullptr;
            unsigned long nCode = strtoul(lpszDigits, &lpszStop, bHex ? 16 : 10);
            bool bValid = *lpszDigits && isxdigit(static_cast<unsigned char>(*lpszDigits)) && *lpszStop == '\0' &&
                          nCode > 0 && nCode <= 0x10FFFF && (nCode < 0xD800 || nCode > 0xDFFF);
            if (bValid) {
                appendUtf8(szOut, static_cast<uint32_t>(nCode));
                return nEnd + 1;
            }
        }
    }
    szOut += '&';
    return nAt + 1;
}

/** The value of the href attribute of a tag's text, decoded; empty when it has none. */
std::string hrefOf(const std::string &szTag) {
    std::string szLower = lowerAscii(szTag);
    size_t nAt = szLower.find("href");
    while (nAt != std::string::npos && nAt > 0 && !isspace(static_cast<unsigned char>(szLower[nAt - 1])))
        nAt = szLower.find("href", nAt + 4);
    if (nAt == std::string::npos)
        return "";
    size_t nPos = nAt + 4;
    while (nPos < szTag.size() && isspace(static_cast<unsigned char>(szTag[nPos])))
        nPos++;
    if (nPos >= szTag.size() || szTag[nPos] != '=')
        return "";
    nPos++;
    while (nPos < szTag.size() && isspace(static_cast<unsigned char>(szTag[nPos])))
        nPos++;
    size_t nEnd;
    if (nPos < szTag.size() && (szTag[nPos] == '"' || szTag[nPos] == '\'')) {
        nEnd = szTag.find(szTag[nPos], nPos + 1);
        nPos++;
    } else {
        nEnd = szTag.find_first_of(" \t\r\n", nPos);
    }
    std::string szRaw = szTag.substr(nPos, nEnd == std::string::npos ? std::string::npos : nEnd - nPos);
    std::string szValue;
    for (size_t i = 0; i < szRaw.size();) {
        if (szRaw[i] == '&') {
            i = decodeReference(szRaw, i, szValue);
        } else {
            szValue += szRaw[i];
            i++;
        }
    }
    return szValue;
}

void trimTrailingSpaces(std::string &szOut) {
    while (!szOut.empty() && szOut.back() == ' ')
        szOut.pop_back();
}

} // namespace

std::string KSysiPhoneInternal::plainTextOfHtml(const std::string &szHtml) {
    std::string szOut;
    std::string szHref;     // the address of the link being read
    size_t nLinkStart = 0;  // where its text starts in szOut
    for (size_t i = 0; i < szHtml.size();) {
        char c = szHtml[i];
        if (c == '<') {
            size_t nClose = szHtml.find('>', i);
            if (nClose == std::string::npos) {
                szOut += szHtml.substr(i); // not a tag: the rest is text
                break;
            }
            std::string szTag = szHtml.substr(i + 1, nClose - i - 1);
            std::string szName = lowerAscii(szTag.substr(0, szTag.find_first_of(" \t\r\n/", szTag[0] == '/' ? 1 : 0)));
            if (szName == "br" || szName == "p" || szName == "/p" || szName == "div" || szName == "/div") {
                trimTrailingSpaces(szOut);
                szOut += '\n';
            } else if (szName == "a") {
                szHref = hrefOf(szTag);
                nLinkStart = szOut.size();
            } else if (szName == "/a" && !szHref.empty()) {
                std::string szText = szOut.substr(nLinkStart);
                if (szText.find(szHref) == std::string::npos)
                    szOut += (szText.empty() ? "" : " ") + ("(" + szHref + ")");
                szHref.clear();
            }
            i = nClose + 1;
        } else if (c == '&') {
            i = decodeReference(szHtml, i, szOut);
        } else if (isspace(static_cast<unsigned char>(c))) {
            if (!szOut.empty() && szOut.back() != ' ' && szOut.back() != '\n')
                szOut += ' ';
            i++;
        } else {
            szOut += c;
            i++;
        }
    }
    trimTrailingSpaces(szOut);
    while (!szOut.empty() && szOut.back() == '\n')
        szOut.pop_back();
    size_t nFirst = szOut.find_first_not_of('\n');
    return nFirst == std::string::npos ? "" : szOut.substr(nFirst);
}
