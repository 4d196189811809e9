// The settings store: one object in memory under one recursive lock, read from its binary
// property list on first use, merged with the bundle's defaults on request, saved through the
// crash-safe writer.

#include "vrxsettings.h"

#include "KNotificationCenter.h"
#include "KPlistShape.h"
#include "KQRN.h"
#include "KSafeFile.h"
#include "KSysLock.h"
#include "vrxDevice.h"
#include "vrxFile.h"
#include "vrxJson.h"
#include "vrxNotice.h"
#include "vrxPlist.h"
#include "vrxSaveThread.h"

#include <mutex>

namespace {

/** The one lock of every operation; the store re-enters it (the defaults' merge sets keys). */
KSysLock &storeLock() {
    static KSysLock lock;
    return lock;
}

vrxsettings *g_lpShared = nullptr;

/** Saves in the order their copies were taken: the number of the last copy taken, and of the
 *  last written, under the file's own lock (held while the disk works, never the store's). */
std::mutex g_fileMutex;
uint64_t g_nCopiesTaken = 0;
uint64_t g_nCopyWritten = 0;

} // namespace

vrxsettings::vrxsettings() : _szPath(vrxDevice::documentsPath(kSettingsFileName)) {
    loadPlist();
    // The window losing its focus may come between two frames: that save is the save thread's.
    _nResignObserver =
        KNotificationCenter::addObserver(K_NOTIFICATION_WILL_RESIGN_ACTIVE, [] { vrxsettings::writeInBackground(); });
    _nTerminateObserver = KNotificationCenter::addObserver(K_NOTIFICATION_WILL_TERMINATE, [] { vrxsettings::write(); });
}

vrxsettings::~vrxsettings() {
    KNotificationCenter::removeObserver(_nResignObserver);
    KNotificationCenter::removeObserver(_nTerminateObserver);
}

vrxsettings &vrxsettings::getSharedInstance() {
    KSysLockGuard guard(storeLock());
    if (!g_lpShared)
        g_lpShared = new vrxsettings();
    return *g_lpShared;
}

void vrxsettings::resetSharedInstance() {
    waitForBackgroundWrites();
    KSysLockGuard guard(storeLock());
    delete g_lpShared;
    g_lpShared = nullptr;
}

void vrxsettings::loadPlist() {
    if (_szPath.empty())
        return; // no Documents folder: the store lives in memory only
    // A missing file is a fresh installation.
    std::string szBytes, szWhy;
    if (vrxFile::readOrKeepAside(_szPath, kMaxFileSize, szBytes) != vrxFile::vrxRead::kRead)
        return;
    vrxValue loaded;
    if (!vrxPlist::fromBinary(szBytes, loaded, &szWhy)) {
        KSafeFile::keepAside(_szPath, szWhy.c_str());
        return;
    }
    if (!loaded.is_object()) {
        KSafeFile::keepAside(_szPath, "its top value is no dictionary");
        return;
    }
    _settings = std::move(loaded);
}

std::optional<std::string> vrxsettings::plistBytes() const {
    std::string szBytes, szWhy;
    if (!vrxPlist::toBinary(_settings, szBytes, &szWhy)) {
        // set() lets nothing in that could fail here; say so if it ever does.
        KQRN::logMessage("vrxlib: the settings cannot be saved: %s", szWhy.c_str());
        return std::nullopt;
    }
    return szBytes;
}

bool vrxsettings::setLocked(const std::string &szKey, const vrxValue &value) {
    std::string szWhy =
        vrxValues::isPlainText(szKey) ? vrxPlist::whyNotStorable(value, 1) : std::string("its key is not plain UTF-8");
    if (szWhy.empty()) {
        // The store as a whole stays within what the reader of its file takes: the member that
        // the value replaces counts out, the new member in.
        const vrxValue member = {{szKey, value}};
        const auto it = _settings.find(szKey);
        const vrxValue old = it == _settings.end() ? vrxValue::object() : vrxValue{{szKey, *it}};
        if (vrxPlist::countValues(_settings) - vrxPlist::countValues(old) + vrxPlist::countValues(member) >
            KPlistShape::kMaxValues)
            szWhy = "the store would hold more than " + std::to_string(KPlistShape::kMaxValues) + " values";
        else if (vrxPlist::sizeBound(_settings) - vrxPlist::sizeBound(old) + vrxPlist::sizeBound(member) >
                 static_cast<int64_t>(kMaxFileSize))
            szWhy = "the store's file could grow past " + std::to_string(kMaxFileSize) + " bytes";
    }
    if (!szWhy.empty()) {
        KQRN::logMessage("vrxlib: setting '%s' refused, it keeps its value: %s", szKey.c_str(), szWhy.c_str());
        return false;
    }
    _settings[szKey] = value;
    vrxNotice::postSoon(kChangedNotification, vrxValue{{"key", szKey}, {"value", value}});
    return true;
}

vrxValue vrxsettings::get(const std::string &szKey, const vrxValue &vDefault) {
    KSysLockGuard guard(storeLock());
    const vrxValue *lpValue = vrxValues::member(getSharedInstance()._settings, szKey);
    return lpValue ? *lpValue : vDefault;
}

vrxValue vrxsettings::get(const std::string &szKey) {
    return get(szKey, vrxValue());
}

bool vrxsettings::set(const std::string &szKey, const vrxValue &value) {
    KSysLockGuard guard(storeLock());
    return getSharedInstance().setLocked(szKey, value);
}

void vrxsettings::remove(const std::string &szKey) {
    KSysLockGuard guard(storeLock());
    getSharedInstance()._settings.erase(szKey);
    vrxNotice::postSoon(kChangedNotification, vrxValue{{"key", szKey}});
}

bool vrxsettings::write() {
    std::optional<std::string> szBytes;
    std::string szPath;
    uint64_t nCopy = 0;
    {
        KSysLockGuard guard(storeLock());
        vrxsettings &store = getSharedInstance();
        if (store._szPath.empty())
            return false; // no Documents folder: the store lives in memory only
        szBytes = store.plistBytes();
        if (!szBytes)
            return false;
        szPath = store._szPath;
        std::lock_guard<std::mutex> fileGuard(g_fileMutex);
        nCopy = ++g_nCopiesTaken;
    }
    std::lock_guard<std::mutex> fileGuard(g_fileMutex);
    if (nCopy < g_nCopyWritten)
        return true; // a later copy is on disk already
    if (!KSafeFile::write(szPath.c_str(), szBytes->data(), szBytes->size()))
        return false;
    g_nCopyWritten = nCopy;
    return true;
}

void vrxsettings::writeInBackground() {
    vrxSaveThread::post([] { vrxsettings::write(); });
}

void vrxsettings::waitForBackgroundWrites() { vrxSaveThread::drain(); }

void vrxsettings::finish() {
    waitForBackgroundWrites();
    bool bMade = false;
    {
        KSysLockGuard guard(storeLock());
        bMade = g_lpShared != nullptr;
    }
    if (bMade)
        write();
}

bool vrxsettings::loadDefaultFile(const std::string &szResource) {
    KSysLockGuard guard(storeLock());
    vrxsettings &store = getSharedInstance();
    const std::string szPath = vrxDevice::bundlePath(szResource);
    vrxValue defaults;
    std::string szWhy;
    if (!vrxJson::parseObjectFile(szPath, defaults, &szWhy, kMaxFileSize)) {
        KQRN::logMessage("vrxlib: defaults '%s' not merged: %s", szPath.c_str(), szWhy.c_str());
        return false;
    }
    for (const auto &item : defaults.items()) {
        const vrxValue result = get(item.key(), item.value());
        if (!result.is_null())
            store.setLocked(item.key(), result);
    }
    return true;
}

vrxValue vrxsettings::getAll() {
    KSysLockGuard guard(storeLock());
    return getSharedInstance()._settings;
}
