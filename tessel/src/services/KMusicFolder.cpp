// The desktop's music library (see KMusicFolder.h).

#include "KMusicFolder.h"

#include "KQRN.h"

#include <algorithm>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>

namespace fs = std::filesystem;

namespace KMusicFolder {

namespace {

// The equals sign belongs to the match, so a longer variable name with the same beginning is not
// taken.
constexpr const char *kVariable = "XDG_MUSIC_DIR=";
constexpr std::streamsize kMaxUserDirsBytes = 64 * 1024;
constexpr size_t kMaxNameBytes = 255;

// An unset variable and an empty one look the same to the callers.
std::string environment(const char *lpszName) {
    const char *lpszValue = getenv(lpszName);
    return lpszValue ? lpszValue : "";
}

// Reads no more than kMaxUserDirsBytes; the rest of a longer file is ignored. A file that cannot
// be opened reads as empty text.
std::string readSmallFile(const fs::path &path) {
    std::ifstream file(path, std::ios::binary);
    if (!file)
        return "";
    std::string szText(static_cast<size_t>(kMaxUserDirsBytes), '\0');
    file.read(szText.data(), kMaxUserDirsBytes);
    szText.resize(static_cast<size_t>(file.gcount()));
    return szText;
}

bool isSongName(const fs::path &path) {
    std::string szExtension = path.extension().string();
    // tolower is only defined for unsigned char values and EOF, hence the parameter type; bytes
    // from 0x80 up are kept whatever the locale.
    std::transform(szExtension.begin(), szExtension.end(), szExtension.begin(),
                   [](unsigned char c) { return static_cast<char>(c < 0x80 ? std::tolower(c) : c); });
    return szExtension == ".mp3" || szExtension == ".ogg" || szExtension == ".oga";
}

/** The length of the UTF-8 character starting at p (within n bytes), 0 when it is not valid. */
size_t utf8Length(const unsigned char *p, size_t n) {
    const unsigned char c = p[0];
    size_t nLength = c < 0x80 ? 1 : (c & 0xE0) == 0xC0 ? 2 : (c & 0xF0) == 0xE0 ? 3 : (c & 0xF8) == 0xF0 ? 4 : 0;
    // 0xC0 and 0xC1 could only start a two-byte form of an ASCII character, which UTF-8 forbids.
    // Comparing with n first keeps the loop below inside the text.
    if (nLength == 0 || nLength > n || (nLength == 2 && c < 0xC2))
        return 0;
    for (size_t i = 1; i < nLength; i++)
        if ((p[i] & 0xC0) != 0x80)
            return 0;
    return nLength;
}

/** A path in its plain form without a slash at its end (except the root's). */
std::string withoutEndSlash(const std::string &szPath) {
    // Works on the text alone, without touching the disk: "/home/u/." becomes "/home/u/" and then
    // "/home/u", so different spellings of one folder compare equal.
    std::string szPlain = fs::path(szPath).lexically_normal().string();
    while (szPlain.size() > 1 && szPlain.back() == '/')
        szPlain.pop_back();
    return szPlain;
}

} // namespace

// Lines that do not fit are skipped without clearing an earlier find, so a broken later line
// leaves the last good one in force.
std::string parseUserDirs(const std::string &szText, const std::string &szHome) {
    std::istringstream lines(szText);
    std::string szLine, szFound;
    while (std::getline(lines, szLine)) {
        const size_t nStart = szLine.find_first_not_of(" \t");
        if (nStart == std::string::npos || szLine.compare(nStart, strlen(kVariable), kVariable) != 0)
            continue;
        std::string szValue = szLine.substr(nStart + strlen(kVariable));
        // The carriage return is stripped as well, or the closing quote of a line ending in CR LF
        // would not be found.
        const size_t nEnd = szValue.find_last_not_of(" \t\r");
        szValue = nEnd == std::string::npos ? "" : szValue.substr(0, nEnd + 1);
        // The size test keeps a single quote character from serving as both the opening and the
        // closing one.
        if (szValue.size() < 2 || szValue.front() != '"' || szValue.back() != '"')
            continue;
        szValue = szValue.substr(1, szValue.size() - 2);
        // 5 is the length of "$HOME". With the home "/home/u", "$HOME/Music" becomes
        // "/home/u/Music", while "$HOMEWORK/x" falls to the next branch and is refused for not
        // starting with a slash.
        if (szValue.rfind("$HOME", 0) == 0 && (szValue.size() == 5 || szValue[5] == '/')) {
            if (szHome.empty())
                continue;
            szValue = szHome + szValue.substr(5);
        } else if (szValue.empty() || szValue.front() != '/') {
            continue;
        }
        szFound = szValue; // the last line that names the folder holds
    }
    if (szFound.empty())
        return "";
    // The home folder itself means that the user has no music folder.
    if (!szHome.empty() && withoutEndSlash(szFound) == withoutEndSlash(szHome))
        return "";
    return szFound;
}

std::string locate() {
    const std::string szHome = environment("HOME");
    std::string szConfig = environment("XDG_CONFIG_HOME");
    // A relative XDG_CONFIG_HOME is treated as unset, so the result does not depend on the working
    // directory.
    if (szConfig.empty() || szConfig.front() != '/')
        szConfig = szHome.empty() ? "" : szHome + "/.config";
    if (!szConfig.empty()) {
        // A missing file and one without a usable line both give "", which leads to the default
        // below.
        const std::string szFolder = parseUserDirs(readSmallFile(fs::path(szConfig) / "user-dirs.dirs"), szHome);
        if (!szFolder.empty())
            return szFolder;
    }
    return szHome.empty() ? "" : szHome + "/Music";
}

std::vector<KSongFile> scan(const std::string &szFolder) {
    std::vector<KSongFile> songs;
    std::error_code error;
    if (szFolder.empty() || !fs::is_directory(szFolder, error))
        return songs;
    fs::recursive_directory_iterator it(szFolder, fs::directory_options::skip_permission_denied, error);
    if (error) {
        KQRN::logMessage("iPhone: cannot read the music folder (%s)", error.message().c_str());
        return songs;
    }
    // Folders reached through symbolic links are not entered (the iterator's default), so a
    // link back up the tree cannot loop.
    bool bCut = false;
    size_t nEntries = 0;
    // increment reports through error where ++ would throw. Folders and files that are not songs
    // count as entries too. A walk that fails keeps the songs found so far and is not logged as
    // cut.
    for (const fs::recursive_directory_iterator end; it != end; it.increment(error)) {
        if (error || ++nEntries > kMaxEntries) {
            bCut = !error;
            break;
        }
        const fs::directory_entry &entry = *it;
        std::error_code entryError;
        if (entry.is_directory(entryError)) {
            // Entries directly in the music folder have depth 0. With kMaxDepth 8, a folder at
            // depth 7 is seen but not entered, so the deepest songs listed are at depth 7.
            if (it.depth() + 1 >= kMaxDepth)
                it.disable_recursion_pending();
            continue;
        }
        // is_regular_file follows symbolic links, so a link to a song file is listed although
        // linked folders are not entered.
        if (!entry.is_regular_file(entryError) || !isSongName(entry.path()))
            continue;
        const uintmax_t nSize = entry.file_size(entryError);
        if (entryError || nSize == 0 || nSize > kMaxFileSize)
            continue;
        // Tested only once another song has qualified, so a folder of exactly kMaxSongs songs does
        // not count as cut.
        if (songs.size() >= kMaxSongs) {
            bCut = true;
            break;
        }
        // The path keeps its raw bytes so that the file can be opened; only the shown name is
        // cleaned.
        songs.push_back({entry.path().string(), displayName(entry.path().stem().string(), kMaxNameBytes)});
    }
    if (bCut)
        KQRN::logMessage("iPhone: the music folder is larger than %d songs or %d entries; the first found are listed",
                         static_cast<int>(kMaxSongs), static_cast<int>(kMaxEntries));
    // Directory order is unspecified, so sorting gives the list a steady order. When the walk was
    // cut, which songs are in it still depends on that order.
    std::sort(songs.begin(), songs.end(), [](const KSongFile &a, const KSongFile &b) { return a.szPath < b.szPath; });
    return songs;
}

std::string displayName(const std::string &szRaw, size_t nMaxBytes) {
    std::string szName;
    const auto *p = reinterpret_cast<const unsigned char *>(szRaw.data());
    size_t i = 0;
    while (i < szRaw.size()) {
        size_t nLength = utf8Length(p + i, szRaw.size() - i);
        const bool bControl = nLength == 1 && (p[i] < 0x20 || p[i] == 0x7F);
        const bool bBad = nLength == 0 || bControl;
        const size_t nOut = bBad ? 1 : nLength;
        // The first character that does not fit ends the name, even if a shorter one follows: at
        // 254 of 255 bytes, a two-byte character is left out whole.
        if (szName.size() + nOut > nMaxBytes)
            break;
        if (bBad)
            szName += '?';
        else
            szName.append(szRaw, i, nLength);
        i += nLength ? nLength : 1;
    }
    return szName;
}

} // namespace KMusicFolder
