// Which package is current, and the hand-over from the package in use to a downloaded one.

#include "vrxadPackageManager.h"

#include "vrxDevice.h"
#include "vrxadPackage.h"
#include "vrxsettings.h"

#include "KQRN.h"
#include "KRunLoop.h"

#include <filesystem>
#include <system_error>

namespace {

std::string settingText(const char *szKey) {
    return vrxValues::toText(vrxsettings::get(szKey));
}

/** The path of a file named by a setting in the Documents folder; empty for a name that is no
 *  plain file name or when there is no Documents folder. */
std::string documentFile(const std::string &szName) {
    if (szName.empty() || szName == "." || szName == ".." || szName.find('/') != std::string::npos)
        return std::string();
    return vrxDevice::documentsPath(szName);
}

bool isFile(const std::string &szPath) {
    std::error_code ec;
    return !szPath.empty() && std::filesystem::is_regular_file(szPath, ec);
}

void removeFile(const std::string &szPath) {
    std::error_code ec;
    if (!szPath.empty() && !std::filesystem::remove(szPath, ec) && ec)
        KQRN::logMessage("vrxlib: '%s' cannot be deleted: %s", szPath.c_str(), ec.message().c_str());
}

/** The waiting download made current once it has shown that it can serve (its rules give an ad
 *  to show and every picture they name opens): only then is the package it replaces deleted and
 *  its version taken. A download that cannot serve is deleted and forgotten, so that the package
 *  in use goes on serving and the updater fetches again. */
std::shared_ptr<vrxadPackage> promoteWaitingPackage(const std::string &szWaiting) {
    using M = vrxadPackageManager;
    const std::string szPath = documentFile(szWaiting);
    const bool bThere = isFile(szPath);
    std::shared_ptr<vrxadPackage> lpPackage = bThere ? vrxadPackage::initFromFile(szPath) : nullptr;
    const std::string szFault = !lpPackage ? "it cannot be opened" : lpPackage->servingFault();
    if (!bThere) {
        KQRN::logMessage("vrxlib: the downloaded ad package '%s' is missing from the Documents folder; the package "
                         "in use stays",
                         szWaiting.c_str());
    } else if (!szFault.empty()) {
        KQRN::logMessage("vrxlib: the downloaded ad package '%s' cannot serve: %s; it is deleted and the package in "
                         "use stays",
                         szWaiting.c_str(), szFault.c_str());
    }
    if (!bThere || !szFault.empty()) {
        lpPackage.reset();
        removeFile(szPath);
        vrxsettings::remove(M::kTempFileKey);
        vrxsettings::remove(M::kTempVersionKey);
        return nullptr;
    }
    const std::string szOld = settingText(M::kPackageKey);
    if (szOld != szWaiting)
        removeFile(documentFile(szOld));
    const vrxValue version = vrxsettings::get(M::kTempVersionKey);
    if (version.is_null())
        vrxsettings::remove(M::kVersionKey);
    else
        vrxsettings::set(M::kVersionKey, version);
    vrxsettings::set(M::kPackageKey, szWaiting);
    vrxsettings::remove(M::kTempFileKey);
    vrxsettings::remove(M::kTempVersionKey);
    return lpPackage;
}

} // namespace

vrxadPackageManager &vrxadPackageManager::getSharedInstance() {
    static vrxadPackageManager manager;
    return manager;
}

std::shared_ptr<vrxadPackage> vrxadPackageManager::getPackage() {
    std::lock_guard<std::mutex> guard(_lock);
    return _sharedPackage;
}

void vrxadPackageManager::setPackage(std::shared_ptr<vrxadPackage> lpPackage) {
    std::lock_guard<std::mutex> guard(_lock);
    _sharedPackage = std::move(lpPackage);
}

void vrxadPackageManager::clearPackage() {
    std::shared_ptr<vrxadPackage> lpDropped;
    {
        std::lock_guard<std::mutex> guard(_lock);
        lpDropped.swap(_sharedPackage);
    }
    // The package is dropped (and its mapping released) outside the lock.
}

std::shared_ptr<vrxadPackage> vrxadPackageManager::findPackage() {
    vrxadPackageManager &manager = getSharedInstance();
    if (std::shared_ptr<vrxadPackage> lpHeld = manager.getPackage())
        return lpHeld;
    if (!KRunLoop::isMainThread())
        return nullptr;
    std::shared_ptr<vrxadPackage> lpPackage = loadCurrentPackage();
    manager.setPackage(lpPackage);
    // What the hand-over changed is saved off the main thread: no frame waits on the disk.
    vrxsettings::writeInBackground();
    return lpPackage;
}

std::shared_ptr<vrxadPackage> vrxadPackageManager::loadCurrentPackage() {
    const std::string szWaiting = settingText(kTempFileKey);
    if (!szWaiting.empty()) {
        if (std::shared_ptr<vrxadPackage> lpPackage = promoteWaitingPackage(szWaiting))
            return lpPackage;
    }
    const std::string szCurrent = settingText(kPackageKey);
    if (!szCurrent.empty()) {
        const std::string szPath = documentFile(szCurrent);
        if (isFile(szPath))
            return vrxadPackage::initFromFile(szPath);
        // Gone from Documents: the bundle's package serves until the updater installs another.
        KQRN::logMessage("vrxlib: the ad package '%s' is gone; the bundle's package is used", szCurrent.c_str());
        vrxsettings::remove(kPackageKey);
        vrxsettings::remove(kVersionKey);
    }
    const std::string szBundle = vrxDevice::bundlePath(kBundlePackageName);
    if (!isFile(szBundle)) {
        KQRN::logMessage("vrxlib: the bundle has no \"%s\"; no ads", kBundlePackageName);
        return nullptr;
    }
    return vrxadPackage::initFromFile(szBundle);
}

void vrxadPackageManager::releasePackage() {
    getSharedInstance().clearPackage();
}

void vrxadPackageManager::addTag(const std::string &szTag) {
    if (std::shared_ptr<vrxadPackage> lpPackage = findPackage())
        lpPackage->addTag(szTag);
}

void vrxadPackageManager::removeTag(const std::string &szTag) {
    if (std::shared_ptr<vrxadPackage> lpPackage = findPackage())
        lpPackage->removeTag(szTag);
}

void vrxadPackageManager::clearAllTags() {
    if (std::shared_ptr<vrxadPackage> lpPackage = findPackage())
        lpPackage->clearAllTags();
}

void vrxadPackageManager::resetSharedInstance() {
    getSharedInstance().clearPackage();
}
