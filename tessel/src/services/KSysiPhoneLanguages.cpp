// The device's preferred languages, read from the locale environment: LANGUAGE (a colon list in
// order of preference), or else the first of LC_ALL, LC_MESSAGES and LANG. "fr_FR.UTF-8" gives
// "fr"; British English keeps its region ("en-GB") as the tablet names it. The codes end up in
// file names, so only letters and '-' are accepted.

#include "KSysiPhone.h"

#include <cctype>
#include <cstdlib>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

constexpr int kMaxLanguages = 63;
constexpr size_t kLangBufferSize = 512;

thread_local const char *g_szLanguage[kMaxLanguages + 1];
alignas(16) thread_local char g_szLangBuffer[kLangBufferSize]; // aligned as KMiscToolsPaths.cpp says

/** The language code of one locale name, or "" when it names no language. */
std::string languageCode(const std::string &locale) {
    std::string name = locale.substr(0, locale.find_first_of(".@"));
    if (name.empty() || name == "C" || name == "POSIX")
        return "";
    for (char c : name) {
        if (!isalpha(static_cast<unsigned char>(c)) && c != '_' && c != '-')
            return "";
    }
    size_t nSeparator = name.find_first_of("_-");
    std::string language = name.substr(0, nSeparator);
    std::string region = nSeparator == std::string::npos ? "" : name.substr(nSeparator + 1);
    for (char &c : language)
        c = static_cast<char>(tolower(static_cast<unsigned char>(c)));
    for (char &c : region)
        c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    if (language.empty() || region.find_first_of("_-") != std::string::npos)
        return "";
    if (language == "en" && region == "GB")
        return "en-GB";
    return language;
}

std::vector<std::string> preferredLocales() {
    std::vector<std::string> locales;
    const char *lpszList = getenv("LANGUAGE");
    if (lpszList && *lpszList) {
        std::string list = lpszList;
        size_t nStart = 0;
        while (nStart <= list.size()) {
            size_t nEnd = list.find(':', nStart);
            if (nEnd == std::string::npos)
                nEnd = list.size();
            if (nEnd > nStart)
                locales.push_back(list.substr(nStart, nEnd - nStart));
            nStart = nEnd + 1;
        }
        return locales;
    }
    for (const char *lpszName : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char *lpszValue = getenv(lpszName);
        if (lpszValue && *lpszValue) {
            locales.push_back(lpszValue);
            break;
        }
    }
    return locales;
}

} // namespace

const char **KSysiPhone::getDeviceLanguages() {
    int nCount = 0;
    size_t nUsed = 0;
    for (const std::string &locale : preferredLocales()) {
        if (nCount >= kMaxLanguages)
            break;
        std::string code = languageCode(locale);
        if (code.empty())
            continue;
        if (nUsed + code.size() + 1 > kLangBufferSize)
            break; // the code that does not fit is dropped, and the list ends
        memcpy(g_szLangBuffer + nUsed, code.c_str(), code.size() + 1);
        g_szLanguage[nCount++] = g_szLangBuffer + nUsed;
        nUsed += code.size() + 1;
    }
    g_szLanguage[nCount] = nullptr;
    return g_szLanguage;
}
