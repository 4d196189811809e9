#pragma once
// The library's one process-wide key/value store: its components and the game's bridge keep
// their flags, counters and the server's answers in it. It lives in memory as one ordered
// object, is saved as a binary property list ("vrxlib_settings_0.plist" in the library's
// Documents folder) and takes first values from the bundle's JSON defaults file
// ("vrxads_default_settings.json"), which fills only keys the store lacks.
//
// Every operation runs under one recursive lock, from any thread. Values go in and come out as
// copies, so a caller may change what it holds without a lock.
//
// A JSON null never enters the store: neither can the other values a property list cannot give
// back as they were (vrxPlist::whyNotStorable). Such a value is refused with a log line and the
// key keeps what it had, so one bad member of a server's answer cannot stop every later save.
// Removing a key is remove(), not a null.
//
// Saving: write(), or writeInBackground() where a frame must not wait on the disk, and by itself
// when the application will resign active (on the save thread) or terminate; finish() at the
// program's end lets no save asked for be lost. A save takes a copy of the store under
// the lock and writes it outside the lock; a copy older than the one already on disk is never
// written over it. A
// settings file that cannot be read as a binary property list holding an object is kept aside
// as "vrxlib_settings_0.plist.bad" and the store starts empty.
//
// Each change posts "NOTIFICATION_VRXSETTING_CHANGED" with {"key", "value"} ("value" left out for
// a removal) in a later pass of the main run loop, never before set() or remove() returns.

#include "vrxValue.h"

#include <cstdint>
#include <optional>
#include <string>

class vrxsettings {
public:
    static constexpr const char *kSettingsFileName = "vrxlib_settings_0.plist";
    static constexpr const char *kDefaultsFileName = "vrxads_default_settings.json";
    static constexpr const char *kChangedNotification = "NOTIFICATION_VRXSETTING_CHANGED";
    /** The largest settings or defaults file read: far more than the store's bounds let it hold. */
    static constexpr size_t kMaxFileSize = 1u << 20;

    /** The store, made on first use: the settings file read, the resign and terminate observers
     *  added. */
    static vrxsettings &getSharedInstance();

    /** A copy of the key's value, or vDefault when the key has none. */
    static vrxValue get(const std::string &szKey, const vrxValue &vDefault);
    /** A copy of the key's value, or null when the key has none. */
    static vrxValue get(const std::string &szKey);
    /** Stores a copy of the value under the key and posts the change; does not save. False (and
     *  nothing changed, no notice) for a value the store refuses: a null, or one that a property
     *  list cannot give back as it was, or one that would take the store past its bounds. */
    static bool set(const std::string &szKey, const vrxValue &value);
    /** Removes the key and posts the change; does not save. */
    static void remove(const std::string &szKey);
    /** Saves the store to the settings file now, through the crash-safe writer; false when it
     *  could not be written (the old file stays). */
    static bool write();
    /** Saves the store as write() does, on the library's save thread: returns at once. */
    static void writeInBackground();
    /** Waits until every save handed to the library's save thread so far has ended, these of
     *  writeInBackground() among them (tests, exit): a wait on the disk (vrxSaveThread). */
    static void waitForBackgroundWrites();
    /** The program's end: waits for the saves under way, then saves the store once more when it
     *  was made (a store never used is neither read nor written). */
    static void finish();
    /** Merges a JSON defaults file of the bundle folder (a resource name with its extension):
     *  every member of its top object whose key the store lacks is set, and every member that
     *  has a value after the merge posts a change. False, with a log line and nothing changed,
     *  when the file is missing or is no JSON object. Repeating it is harmless. */
    static bool loadDefaultFile(const std::string &szResource);

    /** The whole store, a copy (diagnostics, tests). */
    static vrxValue getAll();
    /** Drops the store and its observers without saving; the next operation reads the settings
     *  file anew, as a new process would (tests). */
    static void resetSharedInstance();

    /** Where the store is saved; empty when there is no Documents folder (nothing is saved). */
    const std::string &getPath() const { return _szPath; }

private:
    vrxsettings();
    ~vrxsettings();
    vrxsettings(const vrxsettings &) = delete;
    vrxsettings &operator=(const vrxsettings &) = delete;

    void loadPlist();
    /** The store as the bytes of its file, or nothing (logged) when it cannot be. */
    std::optional<std::string> plistBytes() const;
    bool setLocked(const std::string &szKey, const vrxValue &value);

    vrxValue _settings = vrxValue::object();
    std::string _szPath;
    int32_t _nResignObserver = 0;
    int32_t _nTerminateObserver = 0;
};
