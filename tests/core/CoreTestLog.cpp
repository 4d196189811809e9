// Reading back the log file of a test.

#include "CoreTestLog.h"

#include <regex>

namespace coretest {

// Turns a log file into bare messages by cutting it at line feeds and removing the time stamps.
// Empty lines are kept, while a final line feed adds none: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> splitLines(const std::string &szText) {
    std::vector<std::string> lines;
    size_t nStart = 0;
    while (nStart < szText.size()) {
        size_t nFeed = szText.find('\n', nStart);
        if (nFeed == std::string::npos) {
            lines.push_back(szText.substr(nStart));
            break;
        }
        lines.push_back(szText.substr(nStart, nFeed - nStart));
        nStart = nFeed + 1;
    }
    return lines;
}

std::string messageOf(const std::string &szLine) {
    static const std::regex stamp("^[0-2][0-9]:[0-5][0-9]:[0-6][0-9]: ");
    // The stamp takes exactly 10 characters, as in "12:34:56: ", so a shorter line cannot hold
    // one.
    if (szLine.size() < 10 || !std::regex_search(szLine.substr(0, 10), stamp))
        return "";
    return szLine.substr(10);
}

std::vector<std::string> ScopedLog::messages() const {
    auto bytes = orvtest::readFile(_szPath);
    std::vector<std::string> result;
    // A line without a stamp stays in the list as an empty text.
    for (const auto &line : splitLines(std::string(bytes.begin(), bytes.end())))
        result.push_back(messageOf(line));
    return result;
}

} // namespace coretest
