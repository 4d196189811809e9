// The game (bundle) folder, the user's preferences folder, path making and folder creation.
// Results of makeFilePath and getPreferencesFolder live in a per-thread buffer, so the loader
// thread and the main thread never overwrite each other's paths.

#include "KMiscTools.h"

#include "KMiscToolsInternal.h"
#include "KQRN.h"

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>

namespace {

constexpr size_t kPathSize = 260;  // 259 characters and the terminator

std::once_flag g_gameFolderOnce;
constinit std::mutex g_gameFolderMutex;
char g_szGamePath[kPathSize];
// Thread-local character buffers are aligned as pointers are: Debian 12's mold puts a
// byte-aligned first thread-local block just below the page where the writable segment starts,
// and the program then fails to load ("cannot apply additional memory protection after
// relocation") whenever that block crosses into the page before.
alignas(16) thread_local char g_szPathBuffer[kPathSize];

/** Copies at most nMax characters; logs when the text had to be cut. */
void copyCut(char *lpszDest, const char *lpszSrc, size_t nMax) {
    size_t nLen = strlen(lpszSrc);
    if (nLen > nMax) {
        KQRN::logMessage("System: path cut to %zu characters: %s", nMax, lpszSrc);
        nLen = nMax;
    }
    memcpy(lpszDest, lpszSrc, nLen);
    lpszDest[nLen] = '\0';
}

void dropTrailingSeparators(std::string &szPath) {
    while (szPath.size() > 1 && szPath.back() == '/')
        szPath.pop_back();
}

std::string executableFolder() {
    char szExe[PATH_MAX];
    ssize_t nLen = readlink("/proc/self/exe", szExe, sizeof(szExe) - 1);
    if (nLen <= 0) {
        KQRN::logMessage("System: cannot find the executable's folder, using the current folder");
        return ".";
    }
    szExe[nLen] = '\0';
    std::string szFolder(szExe);
    size_t nSlash = szFolder.find_last_of('/');
    if (nSlash == std::string::npos)
        return ".";
    return nSlash == 0 ? "/" : szFolder.substr(0, nSlash);
}

/** Stores a game folder; false (and nothing changed) when it does not fit. */
bool storeGameFolder(std::string szFolder) {
    dropTrailingSeparators(szFolder);
    if (szFolder.empty() || szFolder.size() >= kPathSize) {
        KQRN::logMessage("System: game folder refused (empty or longer than %zu characters): %s", kPathSize - 1,
                         szFolder.c_str());
        return false;
    }
    std::lock_guard<std::mutex> guard(g_gameFolderMutex);
    memcpy(g_szGamePath, szFolder.c_str(), szFolder.size() + 1);
    return true;
}

std::string homeFolder() {
    const char *lpszHome = getenv("HOME");
    if (lpszHome && lpszHome[0] == '/')
        return lpszHome;
    struct passwd entry = {};
    struct passwd *lpResult = nullptr;
    char szBuffer[4096];
    if (getpwuid_r(getuid(), &entry, szBuffer, sizeof(szBuffer), &lpResult) == 0 && lpResult &&
        lpResult->pw_dir && lpResult->pw_dir[0] == '/')
        return lpResult->pw_dir;
    return "";
}

/** Creates every missing level of an absolute path, one at a time. */
bool createFolderChain(char *lpszPath) {
    for (char *lpCur = lpszPath + 1; *lpCur; lpCur++) {
        if (*lpCur != '/')
            continue;
        *lpCur = '\0';
        bool bMade = KMiscTools::createDirectory(lpszPath);
        *lpCur = '/';
        if (!bMade)
            return false;
    }
    return KMiscTools::createDirectory(lpszPath);
}

} // namespace

void KMiscToolsInternal::resolveGameFolder() {
    std::call_once(g_gameFolderOnce, [] {
        const char *lpszOverride = getenv("ORV_BUNDLE_DIR");
        if (lpszOverride && lpszOverride[0] && storeGameFolder(lpszOverride))
            return;
        if (!storeGameFolder(executableFolder()))
            storeGameFolder(".");
    });
}

const char *KMiscTools::getGameFolder() {
    KMiscToolsInternal::resolveGameFolder();
    return g_szGamePath;
}

void KMiscTools::setGameFolder(const char *lpszFolder) {
    KMiscToolsInternal::resolveGameFolder();
    if (!lpszFolder) {
        KQRN::logMessage("System: no game folder given");
        return;
    }
    storeGameFolder(lpszFolder);
}

const char *KMiscTools::getPreferencesFolder() {
    std::string szFolder;
    const char *lpszDataHome = getenv("XDG_DATA_HOME");
    if (lpszDataHome && lpszDataHome[0] == '/') {
        szFolder = lpszDataHome;
    } else {
        std::string szHome = homeFolder();
        if (!szHome.empty())
            szFolder = szHome + "/.local/share";
    }
    dropTrailingSeparators(szFolder);

    g_szPathBuffer[0] = '\0';
    if (szFolder.empty() || szFolder.size() >= kPathSize) {
        KQRN::logMessage("System: no usable preferences folder (set XDG_DATA_HOME or HOME)");
        return g_szPathBuffer;
    }
    memcpy(g_szPathBuffer, szFolder.c_str(), szFolder.size() + 1);
    if (!createFolderChain(g_szPathBuffer))
        KQRN::logMessage("System: cannot create the preferences folder %s", g_szPathBuffer);
    return g_szPathBuffer;
}

const char *KMiscTools::makeFilePath(const char *lpszPath) {
    if (!lpszPath) {
        KQRN::logMessage("System: makeFilePath without a path");
        g_szPathBuffer[0] = '\0';
        return g_szPathBuffer;
    }
    if (lpszPath[0] == '\\' || lpszPath[0] == ':')
        lpszPath++;

    if (lpszPath[0] == '/') {
        copyCut(g_szPathBuffer, lpszPath, kPathSize - 1);
    } else {
        char szGame[kPathSize];
        {
            KMiscToolsInternal::resolveGameFolder();
            std::lock_guard<std::mutex> guard(g_gameFolderMutex);
            memcpy(szGame, g_szGamePath, kPathSize);
        }
        std::string szJoined = std::string(szGame) + "/" + lpszPath;
        copyCut(g_szPathBuffer, szJoined.c_str(), kPathSize - 2);
    }
    cleanPath(g_szPathBuffer);
    return g_szPathBuffer;
}

void KMiscTools::cleanPath(char *lpszPath) {
    if (!lpszPath)
        return;
    for (char *lpCur = lpszPath; *lpCur; lpCur++) {
        if (*lpCur == ':' || *lpCur == '\\')
            *lpCur = '/';
    }
}

bool KMiscTools::createDirectory(const char *lpszPath) {
    if (!lpszPath || !lpszPath[0])
        return false;
    if (mkdir(lpszPath, 0755) == 0)
        return true;
    if (errno != EEXIST)
        return false;
    struct stat info = {};
    return stat(lpszPath, &info) == 0 && S_ISDIR(info.st_mode);
}
