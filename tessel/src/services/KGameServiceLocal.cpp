// The local game service. Its record is read at sign-in (a new folder, or the first time) and
// rewritten through the crash-safe writer after every change, so that a crash keeps the
// previous version. A record that does not read whole is moved aside, never overwritten, and
// the player starts empty; description lines that do not read are skipped with a log line. The
// descriptions come in the device's language where the bundle has them in it, as a tablet's
// service gives them.

#include "KGameServiceLocal.h"

#include "KMiscTools.h"
#include "KQRN.h"
#include "KSafeFile.h"
#include "KSysiPhone.h"

#include <sys/stat.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

constexpr size_t kMaxDescriptionsSize = 1024 * 1024;

enum class ReadResult { Read, Missing, Failed };

/** Reads a whole file of at most nMaxSize bytes. */
ReadResult readWhole(const std::string &szPath, size_t nMaxSize, std::string &szText, std::string &szWhy) {
    std::unique_ptr<FILE, int (*)(FILE *)> lpFile(fopen(szPath.c_str(), "rb"), fclose);
    if (!lpFile && errno == ENOENT)
        return ReadResult::Missing;
    if (!lpFile) {
        szWhy = strerror(errno);
        return ReadResult::Failed;
    }
    struct stat info = {};
    if (fstat(fileno(lpFile.get()), &info) != 0 || !S_ISREG(info.st_mode)) {
        szWhy = "not a file";
        return ReadResult::Failed;
    }
    if (static_cast<uint64_t>(info.st_size) > nMaxSize) {
        szWhy = "too large";
        return ReadResult::Failed;
    }
    szText.resize(static_cast<size_t>(info.st_size));
    size_t nRead = fread(szText.data(), 1, szText.size(), lpFile.get());
    if (nRead != szText.size() || ferror(lpFile.get())) {
        szWhy = "cannot be read";
        return ReadResult::Failed;
    }
    return ReadResult::Read;
}

/** The descriptions in the device's language: "<language>.lproj/<name>" beside the file, for the
 *  first of the device's languages that has one. English ("en", "en-GB") takes the file itself,
 *  and so does a device whose languages have none. */
std::string localizedPath(const std::string &szPath) {
    const size_t nSlash = szPath.rfind('/');
    const std::string szFolder = nSlash == std::string::npos ? "" : szPath.substr(0, nSlash + 1);
    const std::string szName = nSlash == std::string::npos ? szPath : szPath.substr(nSlash + 1);
    for (const char **lpCode = KSysiPhone::getDeviceLanguages(); *lpCode; lpCode++) {
        const std::string szLanguage(*lpCode, strcspn(*lpCode, "-"));
        if (szLanguage == "en")
            break;
        const std::string szLocalized = szFolder + szLanguage + ".lproj/" + szName;
        struct stat info = {};
        if (stat(szLocalized.c_str(), &info) == 0 && S_ISREG(info.st_mode))
            return szLocalized;
    }
    return szPath;
}

} // namespace

KGameServiceLocal::KGameServiceLocal(const char *lpszFolder, const char *lpszDescriptionsFile)
    : _szFolder(lpszFolder ? lpszFolder : ""), _szDescriptionsPath(lpszDescriptionsFile ? lpszDescriptionsFile : "") {}

KGameServiceLocal &KGameServiceLocal::getDefault() {
    static KGameServiceLocal service(nullptr, kDescriptionsName);
    return service;
}

void KGameServiceLocal::setSignInResult(bool bSignedIn) {
    std::lock_guard<std::mutex> guard(_mutex);
    _bSignInResult = bSignedIn;
}

int64_t KGameServiceLocal::getBestScore(const char *lpszCategory) {
    std::lock_guard<std::mutex> guard(_mutex);
    ensureLoadedLocked();
    auto it = _record.scores.find(lpszCategory ? lpszCategory : "");
    return it == _record.scores.end() ? 0 : it->second;
}

bool KGameServiceLocal::loadBestScore(const char *lpszCategory, int64_t &nScore) {
    nScore = getBestScore(lpszCategory);
    return true;
}

bool KGameServiceLocal::authenticate() {
    std::lock_guard<std::mutex> guard(_mutex);
    _bSignedIn = false;
    if (!_bSignInResult)
        return false;
    std::string szFolder = folderLocked(true);
    if (szFolder.empty()) {
        KQRN::logMessage("iPhone: game-service sign-in failed: no user state folder");
        return false;
    }
    if (!_bLoaded || szFolder != _szLoadedFolder)
        loadLocked(szFolder);
    _bSignedIn = true;
    KQRN::logMessage("iPhone: game service signed in as the local player");
    return true;
}

bool KGameServiceLocal::isAuthenticated() {
    std::lock_guard<std::mutex> guard(_mutex);
    return _bSignedIn;
}

void KGameServiceLocal::reportScore(const char *lpszCategory, int64_t nScore) {
    std::lock_guard<std::mutex> guard(_mutex);
    std::string szCategory = lpszCategory ? lpszCategory : "";
    if (!KGameServiceRecordText::isValidName(szCategory)) {
        KQRN::logMessage("iPhone: score for an unusable leaderboard name dropped");
        return;
    }
    ensureLoadedLocked();
    auto it = _record.scores.find(szCategory);
    if (it != _record.scores.end() && it->second >= nScore)
        return;
    _record.scores[szCategory] = nScore;
    saveLocked();
}

void KGameServiceLocal::reportAchievement(const char *lpszIdentifier, double fPercentComplete) {
    std::lock_guard<std::mutex> guard(_mutex);
    std::string szIdentifier = lpszIdentifier ? lpszIdentifier : "";
    if (!KGameServiceRecordText::isValidName(szIdentifier) || !std::isfinite(fPercentComplete)) {
        KQRN::logMessage("iPhone: unusable achievement report dropped");
        return;
    }
    ensureLoadedLocked();
    double fPercent = fPercentComplete < 0.0 ? 0.0 : (fPercentComplete > 100.0 ? 100.0 : fPercentComplete);
    auto it = _record.achievements.find(szIdentifier);
    if (it != _record.achievements.end() && it->second >= fPercent)
        return;
    _record.achievements[szIdentifier] = fPercent;
    saveLocked();
}

bool KGameServiceLocal::loadAchievements(std::vector<KGameServiceAchievement> &achievements) {
    std::lock_guard<std::mutex> guard(_mutex);
    ensureLoadedLocked();
    achievements.clear();
    for (const auto &[szIdentifier, fPercent] : _record.achievements)
        achievements.push_back({szIdentifier, fPercent});
    return true;
}

bool KGameServiceLocal::loadDescriptions(std::vector<KGameServiceDescription> &descriptions) {
    descriptions.clear();
    if (_szDescriptionsPath.empty())
        return true;
    std::string szPath = localizedPath(KMiscTools::makeFilePath(_szDescriptionsPath.c_str()));
    std::string szText, szWhy;
    if (readWhole(szPath, kMaxDescriptionsSize, szText, szWhy) != ReadResult::Read) {
        KQRN::logMessage("iPhone: cannot read the achievement descriptions '%s'", szPath.c_str());
        return false;
    }
    for (std::string szLine : KGameServiceRecordText::split(szText, '\n')) {
        if (!szLine.empty() && szLine.back() == '\r')
            szLine.pop_back();
        if (szLine.empty())
            continue;
        std::vector<std::string> fields = KGameServiceRecordText::split(szLine, '\t');
        if (fields.size() != 4 || !KGameServiceRecordText::isValidName(fields[0])) {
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

std::string KGameServiceLocal::folderLocked(bool bMake) {
    if (!_szFolder.empty())
        return _szFolder;
    std::string szBase = KMiscTools::getPreferencesFolder();
    if (szBase.empty())
        return "";
    std::string szPublisher = szBase + "/" + kStatePublisher;
    std::string szFolder = szPublisher + "/" + kStateGame;
    if (bMake && !(KMiscTools::createDirectory(szPublisher.c_str()) && KMiscTools::createDirectory(szFolder.c_str())))
        return "";
    return szFolder;
}

void KGameServiceLocal::loadLocked(const std::string &szFolder) {
    _record = KGameServiceRecord();
    _bLoaded = true;
    _szLoadedFolder = szFolder;
    if (szFolder.empty())
        return; // nowhere to keep a record: the player starts empty and nothing is saved
    std::string szPath = szFolder + "/" + kRecordName;
    std::string szText, szWhy;
    switch (readWhole(szPath, KGameServiceRecordText::kMaxSize, szText, szWhy)) {
    case ReadResult::Missing:
        return; // a new player
    case ReadResult::Failed:
        KSafeFile::keepAside(szPath, szWhy.c_str());
        return;
    case ReadResult::Read:
        if (!KGameServiceRecordText::parse(szText, _record, szWhy))
            KSafeFile::keepAside(szPath, szWhy.c_str()); // the player starts empty
        return;
    }
}

void KGameServiceLocal::ensureLoadedLocked() {
    if (!_bLoaded)
        loadLocked(folderLocked(false));
}

bool KGameServiceLocal::saveLocked() {
    if (_szLoadedFolder.empty()) {
        KQRN::logMessage("iPhone: game-service record not written: no user state folder");
        return false;
    }
    // The writer logs why it failed; the record stays in memory and the next change writes it.
    return KSafeFile::write(_szLoadedFolder + "/" + kRecordName, KGameServiceRecordText::format(_record));
}
