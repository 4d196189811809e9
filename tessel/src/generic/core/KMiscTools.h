#pragma once
// The engine's small platform services: the millisecond clock, the game (bundle) folder and the
// user's preferences folder, file paths, folder creation, blocking alert boxes and the audio lock.
// Static operations only; one static instance runs the start-up work before main and the
// clean-up at exit.

#include "KObjectBase.h"

#include <cstdint>

class KSysLock;

/** Shows an alert and returns the index of the button pressed (0 first, 1 second). The platform
 *  layer installs one that uses the desktop; without one, alerts go to stderr and the log and
 *  return the default button at once. */
typedef int (*KAlertPresenter)(const char *lpszTitle, const char *lpszText, const char *lpszButton1,
                               const char *lpszButton2);

class KMiscTools : public KObjectBase {
public:
    KMiscTools();
    ~KMiscTools() override;

    static void initMiscTools();
    static void initMillisecond();
    /** Milliseconds since the clock was started (started on first use). */
    static uint32_t getMilliseconds();
    static const char *getOSVersion();

    /** The bundle folder, without a trailing separator: $ORV_BUNDLE_DIR when set at start-up,
     *  else the executable's folder. */
    static const char *getGameFolder();
    /** The base of the user's state folders: $XDG_DATA_HOME or ~/.local/share; created if missing.
     *  The result shares makeFilePath's per-thread buffer; empty when no folder can be named. */
    static const char *getPreferencesFolder();
    /** Tests and tools may point the bundle folder elsewhere; call it before other threads make
     *  paths. A folder longer than 259 characters is refused with a log line. */
    static void setGameFolder(const char *lpszFolder);

    /** An absolute path: relative paths are completed with the game folder. The result lives in
     *  a per-thread buffer, valid until the same thread's next call. */
    static const char *makeFilePath(const char *lpszPath);
    /** Replaces every ':' and '\\' by '/', in place. */
    static void cleanPath(char *lpszPath);
    /** Creates one folder (not its parents); true when a folder is there afterwards, false when
     *  it could not be made or something else (a file) is at that path. */
    static bool createDirectory(const char *lpszPath);

    static int alertBox(const char *lpszTitle, const char *lpszText, const char *lpszButton1,
                        const char *lpszButton2);
    static void messageBox(const char *lpszTitle, const char *lpszText);
    /** Installs how alerts are shown; null restores the headless default. */
    static void setAlertPresenter(KAlertPresenter lpPresenter);

    static void lockAudio();
    static void unlockAudio();
    static void suspendBackgroundMusic();
    static void resumeBackgroundMusic();
    static void stopBackgroundMusic();

    /** Registers a clean-up that the next cleanup() runs once (latest first). Modules above the
     *  core register theirs here: the resource layer registers KResource::cleanup when it
     *  initialises itself on first use, and registers again if it is initialised anew. The same
     *  function is kept once. */
    static void addCleanupHook(void (*lpHook)());
    /** Stops the background music, runs the registered clean-up hooks and logs "System: cleaned up". */
    static void cleanup();
};
