// The profile manager: the list of numbers and the summaries in the settings store, each
// profile's document in a digest-guarded file, all under one lock of the class.

#include "vrxProfileManager.h"

#include "KQRN.h"
#include "MD5File.h"
#include "vrxDevice.h"
#include "vrxFile.h"
#include "vrxJson.h"
#include "vrxsettings.h"

#include <cstdio>
#include <limits>
#include <mutex>

namespace {

// Recursive because the public methods call one another with the lock held: setCurrentProfileKey
// calls validProfile, which calls getProfileKeys, and each takes it again. A plain mutex would
// block its own thread there.
std::recursive_mutex g_profilesMutex;

using Guard = std::lock_guard<std::recursive_mutex>;

// createNewProfile refuses a next number equal to this, so the number after the new one still fits
// in an int32: the last profile it can make is 2147483646.
constexpr int64_t kLargestKey = std::numeric_limits<int32_t>::max();

/** The bundle's default profile as bytes, when it is a JSON object no larger than a guarded file
 *  takes. */
bool readDefaultProfile(std::string &szBytes) {
    const std::string szPath = vrxDevice::bundlePath(vrxProfileManager::kDefaultProfileFileName);
    std::string szWhy;
    vrxValue profile;
    // The bytes are handed on as they were read, not written out again from the parsed value;
    // parsing only proves that they are an object. The size limit is the guarded file's own, so
    // MD5File::writeToFile does not refuse them for their size later.
    if (vrxFile::readWhole(szPath, MD5File::kMaxDataSize, szBytes, szWhy) != vrxFile::vrxRead::kRead ||
        !vrxJson::parse(szBytes, profile, &szWhy, MD5File::kMaxDataSize) || !profile.is_object()) {
        KQRN::logMessage("vrxlib: no profile made, the default profile '%s' is unusable: %s", szPath.c_str(),
                         szWhy.empty() ? "its top value is no object" : szWhy.c_str());
        return false;
    }
    return true;
}

vrxValue keysValue(const std::vector<int32_t> &keys) {
    vrxValue list = vrxValue::array();
    for (int32_t nKey : keys)
        list.push_back(nKey);
    return list;
}

// Returns a copy, so a change reaches the store only when the caller sets the whole object again.
// A stored value of another kind counts as empty, and the next summary saved replaces it.
vrxValue summaries() {
    vrxValue all = vrxsettings::get(vrxProfileManager::kProfileSummaryDataKey, vrxValue::object());
    return all.is_object() ? all : vrxValue::object();
}

} // namespace

std::string vrxProfileManager::profilePath(int32_t nKey) {
    // The longest name, "profile_-2147483648.json", takes 24 characters and the terminator, so 32
    // bytes hold any number.
    char szName[32];
    snprintf(szName, sizeof(szName), "profile_%d.json", static_cast<int>(nKey));
    return vrxDevice::documentsPath(szName);
}

int32_t vrxProfileManager::createNewProfile() {
    Guard guard(g_profilesMutex);
    // A missing setting and one that cannot be read as a number both start at 1. Text without
    // digits reads 0 and is refused by the range check below.
    const int64_t nNext = vrxValues::toInteger(vrxsettings::get(kNextProfileIdKey, 1), 1);
    if (nNext < 1 || nNext >= kLargestKey) {
        KQRN::logMessage("vrxlib: no profile made, the next profile number %lld is out of range",
                         static_cast<long long>(nNext));
        return 0;
    }
    const int32_t nKey = static_cast<int32_t>(nNext);
    std::string szDefault;
    if (!readDefaultProfile(szDefault))
        return 0;
    const std::string szPath = profilePath(nKey);
    if (szPath.empty() || !MD5File::writeToFile(szPath, szDefault))
        return 0;
    // With "nextprofileid" at 3 and the list [1, 2], profile_3.json is in place by now; the list
    // then becomes [1, 2, 3] and the next number 4. If the list cannot be set, the file just
    // written is removed again, so a failed call leaves no stray profile behind.
    std::vector<int32_t> keys = getProfileKeys();
    keys.push_back(nKey);
    if (!vrxsettings::set(kProfileKeysKey, keysValue(keys))) {
        MD5File::deleteFile(szPath);
        return 0;
    }
    vrxsettings::set(kNextProfileIdKey, nNext + 1);
    vrxsettings::write();
    return nKey;
}

bool vrxProfileManager::setProfileData(const vrxValue &profile, int32_t nKey) {
    Guard guard(g_profilesMutex);
    const std::string szPath = profilePath(nKey);
    return !szPath.empty() && MD5File::writeToFile(szPath, vrxJson::toText(profile));
}

vrxValue vrxProfileManager::getProfileData(int32_t nKey) {
    Guard guard(g_profilesMutex);
    const std::string szPath = profilePath(nKey);
    std::string szBytes, szWhy;
    vrxValue profile;
    if (szPath.empty() || !MD5File::readFromFile(szPath, szBytes))
        return vrxValue();
    // Parsed under the same size limit as the writer's, so that a document MD5File accepted is not
    // turned away here for its length.
    if (!vrxJson::parse(szBytes, profile, &szWhy, MD5File::kMaxDataSize)) {
        KQRN::logMessage("vrxlib: profile %d is no JSON: %s", static_cast<int>(nKey), szWhy.c_str());
        return vrxValue();
    }
    return profile;
}

bool vrxProfileManager::validProfile(int32_t nKey) {
    Guard guard(g_profilesMutex);
    // The list is read from the settings afresh on each call; nothing is cached, so a change made
    // through the store counts at once.
    for (int32_t nListed : getProfileKeys())
        if (nListed == nKey)
            return true;
    return false;
}

void vrxProfileManager::deleteProfile(int32_t nKey) {
    Guard guard(g_profilesMutex);
    std::vector<int32_t> keys = getProfileKeys();
    bool bListed = false;
    // Goes through the whole list rather than stopping at the first match, so a number listed
    // twice goes entirely: deleting 2 from [1, 2, 2, 3] leaves [1, 3]. The iterator that erase
    // returns already points at the next element, so only the other branch advances.
    for (auto it = keys.begin(); it != keys.end();) {
        if (*it == nKey) {
            it = keys.erase(it);
            bListed = true;
        } else {
            ++it;
        }
    }
    vrxsettings::set(kProfileKeysKey, keysValue(keys));
    if (bListed) {
        vrxValue all = summaries();
        all.erase(std::to_string(nKey));
        vrxsettings::set(kProfileSummaryDataKey, all);
    }
    vrxsettings::write();
    // The file goes after the list is saved: a crash in between leaves an unlisted file, never a
    // listed profile without one.
    if (bListed)
        MD5File::deleteFile(profilePath(nKey));
}

std::vector<int32_t> vrxProfileManager::getProfileKeys() {
    Guard guard(g_profilesMutex);
    std::vector<int32_t> keys;
    const vrxValue list = vrxsettings::get(kProfileKeysKey, vrxValue::array());
    if (!list.is_array()) {
        KQRN::logMessage("vrxlib: the setting '%s' is no list; no profiles are listed", kProfileKeysKey);
        return keys;
    }
    for (const vrxValue &member : list) {
        const int64_t nKey = vrxValues::toInteger(member, 0);
        // The kind is tested as well as the range because toInteger would also read true as 1 and
        // the text "7" as 7. A real is cut toward zero: 2.9 is listed as 2, while 0.5 becomes 0
        // and is left out. Duplicates are kept.
        if (member.is_number() && nKey >= 1 && nKey <= kLargestKey)
            keys.push_back(static_cast<int32_t>(nKey));
        else
            KQRN::logMessage("vrxlib: '%s' in the setting '%s' is no profile number; left out",
                             vrxJson::toText(member).substr(0, 40).c_str(), kProfileKeysKey);
    }
    return keys;
}

int32_t vrxProfileManager::getCurrentProfileKey() {
    Guard guard(g_profilesMutex);
    const int64_t nKey = vrxValues::toInteger(vrxsettings::get(kCurrentProfileKeyKey, 0), 0);
    // A missing, unreadable or out-of-range setting gives 0, which stands for no current profile.
    return nKey >= 1 && nKey <= kLargestKey ? static_cast<int32_t>(nKey) : 0;
}

bool vrxProfileManager::setCurrentProfileKey(int32_t nKey) {
    Guard guard(g_profilesMutex);
    return validProfile(nKey) && vrxsettings::set(kCurrentProfileKeyKey, nKey);
}

void vrxProfileManager::setProfileSummaryData(const vrxValue &summary, int32_t nKey) {
    Guard guard(g_profilesMutex);
    vrxValue all = summaries();
    // Adds the entry or replaces the old one under the number's decimal text, 7 under "7".
    // Reading, changing and setting the whole object under one lock keeps two callers from
    // dropping each other's entry.
    all[std::to_string(nKey)] = summary;
    if (vrxsettings::set(kProfileSummaryDataKey, all))
        vrxsettings::write();
}

vrxValue vrxProfileManager::getProfileSummaryData(int32_t nKey) {
    Guard guard(g_profilesMutex);
    const vrxValue all = summaries();
    const vrxValue *lpSummary = vrxValues::member(all, std::to_string(nKey));
    // lpSummary points into the local copy, so the summary itself must be copied out before
    // returning.
    return lpSummary ? *lpSummary : vrxValue();
}

bool vrxProfileManager::setCurrentProfileData(const vrxValue &profile) {
    // The lock is held across both calls, so the current number cannot change between looking it
    // up and using it. The three methods below hold it for the same reason.
    Guard guard(g_profilesMutex);
    return setProfileData(profile, getCurrentProfileKey());
}

vrxValue vrxProfileManager::getCurrentProfileData() {
    Guard guard(g_profilesMutex);
    return getProfileData(getCurrentProfileKey());
}

void vrxProfileManager::setCurrentProfileSummaryData(const vrxValue &summary) {
    Guard guard(g_profilesMutex);
    setProfileSummaryData(summary, getCurrentProfileKey());
}

vrxValue vrxProfileManager::getCurrentProfileSummaryData() {
    Guard guard(g_profilesMutex);
    return getProfileSummaryData(getCurrentProfileKey());
}
