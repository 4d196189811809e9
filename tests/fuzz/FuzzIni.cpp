// Fuzz target of the ini reader: the input read as an ini file, then asked for every section and
// key the text seems to name (and a few it does not), as strings of several buffer sizes and as
// numbers.

#include "FuzzSupport.h"
#include "KIniReader.h"

#include <string>
#include <vector>

namespace {

constexpr size_t kMaxQuestions = 32;

/** Section names between "[" and "]" and keys before "=", as a reader of the text would guess. */
void guessNames(const std::string &szText, std::vector<std::string> &sections, std::vector<std::string> &keys) {
    size_t nAt = 0;
    while (nAt < szText.size() && sections.size() + keys.size() < kMaxQuestions) {
        size_t nEnd = szText.find_first_of("\r\n", nAt);
        std::string szLine = szText.substr(nAt, nEnd == std::string::npos ? std::string::npos : nEnd - nAt);
        size_t nClose = szLine.find(']');
        if (!szLine.empty() && szLine[0] == '[' && nClose != std::string::npos)
            sections.push_back(szLine.substr(1, nClose - 1));
        else if (size_t nEqual = szLine.find('='); nEqual != std::string::npos)
            keys.push_back(szLine.substr(0, nEqual));
        if (nEnd == std::string::npos)
            break;
        nAt = nEnd + 1;
    }
    sections.push_back("none");
    keys.push_back("none");
    keys.push_back(std::string(300, 'k'));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *lpData, size_t nSize) {
    orvfuzz::beQuiet();
    std::string szPath = orvfuzz::writeScratch("input.ini", lpData, nSize);
    KIniReader reader;
    if (!reader.setIni(szPath.c_str()))
        return 0;
    std::vector<std::string> sections, keys;
    guessNames(std::string(reinterpret_cast<const char *>(lpData), nSize), sections, keys);
    for (const std::string &szSection : sections) {
        for (const std::string &szKey : keys) {
            char szValue[256];
            char szShort[4];
            reader.getString(szSection.c_str(), szKey.c_str(), szValue, sizeof(szValue));
            reader.getString(szSection.c_str(), szKey.c_str(), szShort, sizeof(szShort));
            reader.getString(szSection.c_str(), szKey.c_str(), szShort, 1);
            reader.getValue(szSection.c_str(), szKey.c_str(), -1);
        }
    }
    return 0;
}
