// The local game service. Its record is a small text file, rewritten through the crash-safe
// writer after every change, so that a crash keeps the previous version. Lines that do
// not parse, names with control characters and values out of range are dropped with a log line.

#include "KGameServiceLocal.h"

#include "KQRN.h"
#include "KSafeFile.h"

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

namespace {

constexpr const char *kRecordName = "gameservice.txt";
constexpr std::streamoff kMaxFileSize = 1024 * 1024;
constexpr size_t kMaxNameLength = 255;

/** A category or identifier that fits one field of the record. */
bool isValidName(const std::string &name) {
    if (name.empty() || name.size() > kMaxNameLength)
        return false;
    for (unsigned char c : name) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

std::vector<std::string> splitTabs(const std::string &line) {
    std::vector<std::string> fields;
    std::stringstream stream(line);
    std::string field;
    while (std::getline(stream, field, '\t'))
        fields.push_back(field);
    return fields;
}

/** Reads a whole text file of at most kMaxFileSize bytes into lines; false when unreadable. */
bool readLines(const std::string &path, std::vector<std::string> &lines) {
    std::ifstream file(path, std::ios::binary | std::ios::ate);
    if (!file)
        return false;
    std::streamoff nSize = file.tellg();
    if (nSize < 0 || nSize > kMaxFileSize) {
        KQRN::logMessage("iPhone: '%s' is too large for a game-service file", path.c_str());
        return false;
    }
    file.seekg(0);
    std::string line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(line);
    }
    return true;
}

bool parseScore(const std::string &text, int64_t &nScore) {
    errno = 0;
    char *lpszEnd = nullptr;
    long long nValue = strtoll(text.c_str(), &lpszEnd, 10);
    if (text.empty() || errno != 0 || *lpszEnd != '\0')
        return false;
    nScore = nValue;
    return true;
}

bool parsePercent(const std::string &text, double &fPercent) {
    char *lpszEnd = nullptr;
    double fValue = strtod(text.c_str(), &lpszEnd);
    if (text.empty() || *lpszEnd != '\0' || !std::isfinite(fValue) || fValue < 0.0 || fValue > 100.0)
        return false;
    fPercent = fValue;
    return true;
}

} // namespace

KGameServiceLocal::KGameServiceLocal(const char *lpszFolder, const char *lpszDescriptionsFile)
    : _szRecordPath(std::string(lpszFolder ? lpszFolder : ".") + "/" + kRecordName),
      _szDescriptionsPath(lpszDescriptionsFile ? lpszDescriptionsFile : "") {
    loadRecord();
}

void KGameServiceLocal::setSignInResult(bool bSignedIn) {
    std::lock_guard<std::mutex> guard(_mutex);
    _bSignInResult = bSignedIn;
}

int64_t KGameServiceLocal::getBestScore(const char *lpszCategory) {
    std::lock_guard<std::mutex> guard(_mutex);
    auto it = _scores.find(lpszCategory ? lpszCategory : "");
    return it == _scores.end() ? 0 : it->second;
}

bool KGameServiceLocal::authenticate() {
    std::lock_guard<std::mutex> guard(_mutex);
    _bSignedIn = _bSignInResult;
    return _bSignedIn;
}

bool KGameServiceLocal::isAuthenticated() {
    std::lock_guard<std::mutex> guard(_mutex);
    return _bSignedIn;
}

void KGameServiceLocal::reportScore(const char *lpszCategory, int64_t nScore) {
    std::lock_guard<std::mutex> guard(_mutex);
    std::string category = lpszCategory ? lpszCategory : "";
    if (!isValidName(category)) {
        KQRN::logMessage("iPhone: score for an unusable leaderboard name dropped");
        return;
    }
    auto it = _scores.find(category);
    if (it != _scores.end() && it->second >= nScore)
        return;
    _scores[category] = nScore;
    saveRecord();
}

void KGameServiceLocal::reportAchievement(const char *lpszIdentifier, double fPercentComplete) {
    std::lock_guard<std::mutex> guard(_mutex);
    std::string identifier = lpszIdentifier ? lpszIdentifier : "";
    if (!isValidName(identifier) || !std::isfinite(fPercentComplete)) {
        KQRN::logMessage("iPhone: unusable achievement report dropped");
        return;
    }
    double fPercent = fPercentComplete < 0.0 ? 0.0 : (fPercentComplete > 100.0 ? 100.0 : fPercentComplete);
    auto it = _achievements.find(identifier);
    if (it != _achievements.end() && it->second >= fPercent)
        return;
    _achievements[identifier] = fPercent;
    saveRecord();
}

bool KGameServiceLocal::loadAchievements(std::vector<KGameServiceAchievement> &achievements) {
    std::lock_guard<std::mutex> guard(_mutex);
    achievements.clear();
    for (const auto &[identifier, fPercent] : _achievements)
        achievements.push_back({identifier, fPercent});
    return true;
}

bool KGameServiceLocal::loadDescriptions(std::vector<KGameServiceDescription> &descriptions) {
    descriptions.clear();
    std::vector<std::string> lines;
    if (_szDescriptionsPath.empty())
        return true;
    if (!readLines(_szDescriptionsPath, lines)) {
        KQRN::logMessage("iPhone: cannot read the achievement descriptions '%s'", _szDescriptionsPath.c_str());
        return false;
    }
    for (const std::string &line : lines) {
        std::vector<std::string> fields = splitTabs(line);
        if (line.empty())
            continue;
        if (fields.size() != 4 || !isValidName(fields[0])) {
            KQRN::logMessage("iPhone: bad achievement description line skipped");
            continue;
        }
        descriptions.push_back({fields[0], fields[1], fields[2], fields[3]});
    }
    return true;
}

void KGameServiceLocal::showLeaderboard(const char *lpszCategory, bool bAllTime) {
    KQRN::logMessage("iPhone: leaderboard '%s' (%s) shown", lpszCategory && *lpszCategory ? lpszCategory : "default",
                     bAllTime ? "all time" : "today");
}

void KGameServiceLocal::showAchievements() {
    KQRN::logMessage("iPhone: achievements shown");
}

void KGameServiceLocal::loadRecord() {
    std::vector<std::string> lines;
    if (!readLines(_szRecordPath, lines))
        return; // no record yet
    for (const std::string &line : lines) {
        std::vector<std::string> fields = splitTabs(line);
        int64_t nScore = 0;
        double fPercent = 0.0;
        if (fields.size() == 3 && fields[0] == "score" && isValidName(fields[1]) && parseScore(fields[2], nScore))
            _scores[fields[1]] = nScore;
        else if (fields.size() == 3 && fields[0] == "achievement" && isValidName(fields[1]) &&
                 parsePercent(fields[2], fPercent))
            _achievements[fields[1]] = fPercent;
        else if (!line.empty())
            KQRN::logMessage("iPhone: bad line in '%s' skipped", _szRecordPath.c_str());
    }
}

bool KGameServiceLocal::saveRecord() {
    std::string text;
    char szLine[512];
    for (const auto &[category, nScore] : _scores) {
        snprintf(szLine, sizeof(szLine), "score\t%s\t%lld\n", category.c_str(), static_cast<long long>(nScore));
        text += szLine;
    }
    for (const auto &[identifier, fPercent] : _achievements) {
        snprintf(szLine, sizeof(szLine), "achievement\t%s\t%.17g\n", identifier.c_str(), fPercent);
        text += szLine;
    }
    // The writer logs why it failed.
    return KSafeFile::write(_szRecordPath, text);
}
