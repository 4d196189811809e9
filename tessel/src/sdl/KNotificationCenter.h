#pragma once
// Named notifications between modules that do not know each other (the shell's "became
// active", the publisher library's dashboard notices, the audio session's interruptions).
// Observers always run on the main thread.
//
// A notification may carry a payload beside its name: the publisher library's notices do (a
// changed setting's key and value, a tapped ad's link). It is a std::any so that the centre
// knows nothing of what the modules above it exchange; an observer added without a payload
// parameter never sees it, and a post without one hands an empty std::any to those that take it.
//
// The centre lasts as long as the process: an observer that an object removes as the process's
// static objects go at its end finds it still there.

#include <any>
#include <cstdint>
#include <functional>

/** Posted by the shell when the application has finished launching and is active. */
#define K_NOTIFICATION_BECAME_ACTIVE "TesselApplicationDidBecomeActive"
/** Posted by the shell when the application will resign active. */
#define K_NOTIFICATION_WILL_RESIGN_ACTIVE "TesselApplicationWillResignActive"
/** Posted by the shell just before the process ends. */
#define K_NOTIFICATION_WILL_TERMINATE "TesselApplicationWillTerminate"

class KNotificationCenter {
public:
    /** Calls lpObserver for every later post of the name; any thread. Returns its id (never 0). */
    static int32_t addObserver(const char *lpszName, std::function<void()> lpObserver);
    /** The same for an observer that reads the notification's payload. */
    static int32_t addPayloadObserver(const char *lpszName, std::function<void(const std::any &)> lpObserver);
    /** Removes one observer; any thread, also from inside an observer. Unknown ids are ignored. */
    static void removeObserver(int32_t nObserverId);
    /** Posts a notification. On the main thread the observers registered for the name run at
     *  once, in the order they were added; from another thread the post is queued to the main
     *  run loop and delivered in its next pass. */
    static void post(const char *lpszName);
    /** Posts a notification with a payload, delivered as post() delivers (the payload is copied
     *  into the queue when the post comes from another thread). */
    static void post(const char *lpszName, std::any payload);
    /** Number of observers of a name (tests, diagnostics). */
    static int32_t getObserverCount(const char *lpszName);
    /** Removes every observer (tests). */
    static void reset();
};
