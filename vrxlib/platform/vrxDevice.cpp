// The device facts, the build's bundle constants, and the library's folders.

#include "vrxDevice.h"

#include "KGameServiceLocal.h"
#include "KMiscTools.h"
#include "KQRN.h"
#include "KSysiPhone.h"

#include <sys/stat.h>

namespace {

// Answers from build constants, the bundle folder and the user's folders. The folder functions
// build on each other, stateFolder under documentsFolder under documentsPath, and create
// directories as they go. A failure travels up as an empty string, which callers must test before
// using the path.
constexpr const char *kDocumentsFolder = "Documents";

} // namespace

namespace vrxDevice {

const char *bundleIdentifier() { return VRX_BUNDLE_IDENTIFIER; }
const char *bundleName() { return VRX_BUNDLE_NAME; }
const char *bundleVersion() { return VRX_BUNDLE_VERSION; }

std::string bundlePath(const std::string &szResource) {
    return std::string(KMiscTools::getGameFolder()) + "/" + szResource;
}

std::string resourceOrPath(const std::string &szNameOrPath) {
    const std::string szResource = bundlePath(szNameOrPath);
    struct stat info = {};
    // Only a regular file counts, so a folder of that name, like a missing file, returns the
    // argument unchanged.
    return stat(szResource.c_str(), &info) == 0 && S_ISREG(info.st_mode) ? szResource : szNameOrPath;
}

std::string stateFolder() {
    const std::string szBase = KMiscTools::getPreferencesFolder();
    if (szBase.empty()) {
        KQRN::logMessage("vrxlib: no user state folder; the library keeps no files");
        return std::string();
    }
    // The user state folder as the game and the engine's game service name it.
    std::string szFolder = szBase;
    // Made one level at a time, the publisher's folder first, because the game's folder lies
    // inside it.
    for (const char *lpszLevel : {KGameServiceLocal::kStatePublisher, KGameServiceLocal::kStateGame}) {
        szFolder += std::string("/") + lpszLevel;
        if (!KMiscTools::createDirectory(szFolder.c_str())) {
            KQRN::logMessage("vrxlib: cannot make the folder '%s'; the library keeps no files", szFolder.c_str());
            return std::string();
        }
    }
    return szFolder;
}

std::string documentsFolder() {
    const std::string szState = stateFolder();
    // Without this check the path would become "/Documents", at the root of the file system.
    if (szState.empty())
        return std::string();
    const std::string szFolder = szState + "/" + kDocumentsFolder;
    if (!KMiscTools::createDirectory(szFolder.c_str())) {
        KQRN::logMessage("vrxlib: cannot make the folder '%s'; the library keeps no files", szFolder.c_str());
        return std::string();
    }
    return szFolder;
}

std::string documentsPath(const std::string &szName) {
    const std::string szFolder = documentsFolder();
    // The file itself is neither created nor looked for.
    return szFolder.empty() ? std::string() : szFolder + "/" + szName;
}

std::vector<std::string> preferredLanguages() {
    std::vector<std::string> languages;
    // The list ends with a null pointer, and a null list is treated as empty.
    for (const char **lpList = KSysiPhone::getDeviceLanguages(); lpList && *lpList; lpList++)
        languages.emplace_back(*lpList);
    // Callers can rely on at least one entry.
    if (languages.empty())
        languages.emplace_back("en");
    return languages;
}

} // namespace vrxDevice
