#pragma once
// Numbered player profiles for a game: each profile is a JSON document kept in a digest-guarded
// file of its own in the library's Documents folder ("profile_%d.json", through MD5File), with a
// small summary object per profile and the list of profile numbers in the settings store:
//     "profilekeys"         the profile numbers, in creation order (default: none)
//     "currentProfileKey"   the current profile's number (default 0, none)
//     "nextprofileid"       the number the next new profile gets (default 1; it only grows, so
//                           numbers are never reused)
//     "profilesummarydata"  an object: each profile's number as decimal text to its summary
// A new profile starts as a copy of the bundle's "default_userprofile.json".
//
// Profile numbers are 1 or more. Every operation runs under one lock of its own; the settings
// store takes its own lock too.

#include "vrxValue.h"

#include <cstdint>
#include <string>
#include <vector>

class vrxProfileManager {
public:
    static constexpr const char *kProfileKeysKey = "profilekeys";
    static constexpr const char *kCurrentProfileKeyKey = "currentProfileKey";
    static constexpr const char *kNextProfileIdKey = "nextprofileid";
    static constexpr const char *kProfileSummaryDataKey = "profilesummarydata";
    static constexpr const char *kDefaultProfileFileName = "default_userprofile.json";

    /** Makes a profile from the bundle's default profile and records it: its file is written
     *  first, then its number is added to "profilekeys", "nextprofileid" moves on and the
     *  settings are saved, so that no number is ever recorded without its file. The new number;
     *  0, with a log line and nothing recorded, when the default profile is missing or no JSON
     *  object, the next number is out of range, or a file could not be written. The new profile
     *  is not made current. */
    static int32_t createNewProfile();

    /** Writes the profile's JSON text as its file; false (the old file still read) when it could
     *  not be written. */
    static bool setProfileData(const vrxValue &profile, int32_t nKey);
    /** The profile read from its file; null when no copy of it checks out or it is no JSON. */
    static vrxValue getProfileData(int32_t nKey);

    /** Whether the number is one of "profilekeys". */
    static bool validProfile(int32_t nKey);
    /** When the number is one of "profilekeys": drops it from the list and its summary, saves the
     *  settings, then removes its file. Without it: the list is stored and saved as it is. */
    static void deleteProfile(int32_t nKey);

    /** "profilekeys"; members that are no profile number are left out (a log line says so). */
    static std::vector<int32_t> getProfileKeys();
    static int32_t getCurrentProfileKey();
    /** Makes a profile in the list current (not saved until the settings are); false and nothing
     *  changed for another number. */
    static bool setCurrentProfileKey(int32_t nKey);

    /** Stores the summary under the number in "profilesummarydata" and saves the settings. */
    static void setProfileSummaryData(const vrxValue &summary, int32_t nKey);
    /** The number's summary; null when it has none. */
    static vrxValue getProfileSummaryData(int32_t nKey);

    /** The same for the current profile's number. */
    static bool setCurrentProfileData(const vrxValue &profile);
    static vrxValue getCurrentProfileData();
    static void setCurrentProfileSummaryData(const vrxValue &summary);
    static vrxValue getCurrentProfileSummaryData();

    /** The logical path of the profile's guarded file ("<Documents>/profile_N.json"); empty when
     *  there is no Documents folder. */
    static std::string profilePath(int32_t nKey);
};
