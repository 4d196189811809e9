// Fuzz target of the language files: the input loaded as the chosen language ("data/fuzz.lng"
// in the bundle folder, the project's English file beside it to stand in for texts that do not
// take their arguments). A file the loader keeps must be safe to use: every text the game formats
// is formatted with the arguments the game passes, and every text is upper-cased as headings are.

#include "FuzzSupport.h"
#include "GApp.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void formatAsTheGameDoes(uint32_t nId, const char *lpszText) {
    char szOut[1024];
    const std::string szArgs = GApp::getPlaceholders(nId);
    if (szArgs == "s")
        snprintf(szOut, sizeof(szOut), lpszText, "Player");
    else if (szArgs == "d")
        snprintf(szOut, sizeof(szOut), lpszText, 12);
    else if (szArgs == "dd")
        snprintf(szOut, sizeof(szOut), lpszText, 7, 111);
    else if (!szArgs.empty())
        __builtin_trap(); // a message this target does not know how to format: teach it
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    static const bool g_bEnglish = [] {
        std::ifstream in(ORV_ENGLISH_FILE, std::ios::binary);
        std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        orvfuzz::writeScratch("data/english.lng", bytes.data(), bytes.size());
        return !bytes.empty();
    }();
    if (!g_bEnglish)
        __builtin_trap(); // the English file must be there, or the stand-in is never tried
    orvfuzz::writeScratch("data/fuzz.lng", lpData, nSize);
    if (!orvfuzz::survivesAbort([] { GApp::setLanguage("fuzz"); }))
        return 0;
    for (uint32_t nId = GApp::kFirstMessage; nId <= GApp::kLastMessage; nId++) {
        const char *lpszText = GApp::_lpszGameText[nId - GApp::kFirstMessage];
        if (!lpszText)
            continue;
        formatAsTheGameDoes(nId, lpszText);
        char szUpper[256];
        GApp::strToUpper(szUpper, lpszText, sizeof(szUpper));
    }
    return 0;
}
