// Fuzz target of the publisher library's string tables: the input loaded as a ".vrxstrings"
// file, then every entry it seems to hold looked up in every language it names, in the
// preferred one and in English, and its texts used as replacements in one another.

#include "FuzzSupport.h"
#include "vrxJson.h"
#include "vrxStrings.h"

#include <string>
#include <string_view>

namespace {

/** Entries and languages asked per table. */
constexpr size_t kMaxQuestions = 32;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    const std::string_view szText(reinterpret_cast<const char *>(lpData), nSize);
    vrxStrings::releaseStringFiles();
    if (!vrxStrings::loadStringFileFromString("fuzz.vrxstrings", szText))
        return 0;
    vrxValue table;
    vrxJson::parse(szText, table);
    size_t nAsked = 0;
    for (const auto &[szEntry, languages] : table.items()) {
        if (nAsked++ >= kMaxQuestions)
            break;
        const std::string szKey = "fuzz/" + szEntry;
        const std::string szFound = vrxStrings::stringFromKey(szKey);
        vrxStrings::stringWithString(szFound, languages);
        vrxStrings::stringFromVrxString(szKey, table);
        if (!languages.is_object())
            continue;
        size_t nLanguage = 0;
        for (const auto &[szLanguage, text] : languages.items()) {
            if (nLanguage++ >= kMaxQuestions)
                break;
            vrxStrings::stringFromKeyForLanguage(szKey, szLanguage);
        }
    }
    vrxStrings::stringFromKey("fuzz");
    vrxStrings::stringFromKey("fuzz/a/b");
    vrxStrings::releaseStringFile("fuzz");
    return 0;
}
