// Gathering what goes into a package: entry names are checked here, before anything is written.

#include "GPKPack.h"

#include "GVRXFormat.h"

#include <algorithm>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace GPKPack {

// The tests run from cheap to thorough and the first that fails gives the message. The length is
// counted in bytes, so accented letters in UTF-8 take more than one.
std::string checkName(const std::string &szName) {
    if (szName.empty())
        return "empty name";
    if (szName.size() > GVRXFormat::kNameSize)
        return "name longer than 100 characters: " + szName;
    if (szName[0] == '/')
        return "name starts with '/': " + szName;
    // The unsigned type matters: as signed char, UTF-8 bytes from 0x80 up would be negative and be
    // refused as control characters.
    for (unsigned char c : szName) {
        if (c < 0x20 || c == 0x7F || c == '\\')
            return "name holds a backslash or a control character: " + szName;
    }
    size_t nStart = 0;
    // Walks the parts between slashes. At the last part nEnd becomes the size, so nStart passes it
    // and the loop ends.
    while (nStart <= szName.size()) {
        size_t nEnd = szName.find('/', nStart);
        if (nEnd == std::string::npos)
            nEnd = szName.size();
        // The whole part is compared, so "a/../b" is refused while "a..b" passes.
        if (szName.compare(nStart, nEnd - nStart, "..") == 0)
            return "name holds a '..' component: " + szName;
        nStart = nEnd + 1;
    }
    return {};
}

// Files are gathered in a local list first, so on failure the caller's sources stay as they were;
// on success they are added after what is already there.
bool collectFolder(const std::string &szFolder, std::vector<Source> &sources, std::string &szError) {
    std::error_code ec;
    if (!fs::is_directory(szFolder, ec)) {
        szError = "not a folder: " + szFolder;
        return false;
    }
    std::vector<Source> found;
    fs::recursive_directory_iterator it(szFolder, fs::directory_options::none, ec);
    // Errors come back through ec instead of exceptions, so it is tested before the iterator is
    // used again.
    for (; !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
        // Links are not followed: a package holds what is really in the folder.
        if (!it->is_regular_file(ec) || it->is_symlink(ec))
            continue;
        const fs::path relative = fs::relative(it->path(), szFolder, ec);
        if (ec)
            break;
        found.push_back({relative.generic_string(), it->path().string()});
    }
    if (ec) {
        szError = "cannot read folder " + szFolder + ": " + ec.message();
        return false;
    }
    // Folders are read in no set order; sorting makes the same folder give the same package.
    std::sort(found.begin(), found.end(), [](const Source &a, const Source &b) { return a.szName < b.szName; });
    sources.insert(sources.end(), found.begin(), found.end());
    return true;
}

// Entries are added as they are read, so those before a faulty line remain in sources when this
// returns false.
bool readList(const std::string &szListFile, const std::string &szRoot, std::vector<Source> &sources,
              std::string &szError) {
    std::ifstream in(szListFile, std::ios::binary);
    if (!in) {
        szError = "cannot read list file " + szListFile;
        return false;
    }
    std::string szLine;
    int nLine = 0;
    while (std::getline(in, szLine)) {
        nLine++;
        // Binary mode leaves the carriage return of Windows line ends in place, and it would
        // otherwise become part of the name or path.
        if (!szLine.empty() && szLine.back() == '\r')
            szLine.pop_back();
        if (szLine.empty() || szLine[0] == '#')
            continue;
        const size_t nTab = szLine.find('\t');
        Source source;
        // Without a tab nTab is npos, and substr then takes the whole line.
        source.szName = szLine.substr(0, nTab);
        const std::string szFrom = nTab == std::string::npos ? source.szName : szLine.substr(nTab + 1);
        // Blank lines are already skipped, so this happens only when a line ends right after its
        // first tab.
        if (szFrom.empty()) {
            szError = szListFile + ":" + std::to_string(nLine) + ": empty source";
            return false;
        }
        const fs::path from(szFrom);
        source.szPath = from.is_absolute() ? from.string() : (fs::path(szRoot) / from).string();
        sources.push_back(source);
    }
    return true;
}

} // namespace GPKPack
