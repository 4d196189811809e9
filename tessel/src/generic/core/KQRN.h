#pragma once
// The engine's entry object: the log, the window factories and the dispatch into the window.
// A class of static operations only.

#include <cstdint>
#include <cstdio>
#include <ctime>

class KWindow;
class KGraphic;
class KBatch;
struct KEvent;

/** Renderer kinds of createKWindow; OpenGL (ES) is the only one built. */
typedef int32_t Erenderer;
constexpr Erenderer K_OPENGL = 1;

class KQRN {
public:
    /** Writes one time-stamped log line, printf style; safe from any thread. */
    static void logMessage(const char *lpszFormat, ...) __attribute__((format(printf, 1, 2)));
    /** Opens the log file (truncating it) and writes the lines buffered so far into it, after
     *  the "Start log" line; that line carries the time of the first of them, when there are
     *  any, so that the times run in order from the log's start. */
    static void enableLog(const char *lpszFileName, const char *lpszTitle, const char *lpszVersion,
                          bool bLogToConsole);
    /** Writes "End log" and closes the log file; a second call does nothing. */
    static void disableLog();
    /** True while the log file is open. */
    static bool isLogOpen();
    /** The clock the time stamps read (seconds since the epoch, shown in local time); null
     *  restores the system's. For tests. */
    static void setLogClock(time_t (*lpClock)());

    // The window factories (defined by tessel_renderer) and the platform's way to the one
    // window (defined by tessel_sdl). Main thread, except the dispatch calls, which queue to
    // the main thread.
    /** Kind 1: a KWindowGLES2 when the GL view has ES 2.0, else a KWindowGLES; others: null. */
    static KWindow *createKWindow(Erenderer renderer, bool bDepthBuffer, bool bStencilBuffer);
    /** A picture / sprite batch of the window's back end; null before a window was made. */
    static KGraphic *createKGraphic();
    static KBatch *createKBatch();
    static void setGLESVersion(int32_t nVersion);
    static void dispatchEventToWindow(KEvent *lpEvent);
    static void dispatchBackgroundStateToWindow(bool bInBackground);
    /** The window's handleOSTerminate; without a window the notice waits for the next one. */
    static void handleOSTerminate();

    /** Renderer kind of the last window made; -1 until then. */
    static Erenderer _renderer;
    /** 1 or 2: the OpenGL ES version of the GL view. */
    static int32_t g_nGLESVersion;
    /** The current window; cleared when it is deleted. */
    static KWindow *g_lpKWindow;
    /** A terminate notice came while there was no window: the next window made starts quitting
     *  (and takes the notice). The application shell forgets it at its end. */
    static bool g_bTerminateBeforeWindow;

private:
    /** The open log file, or null while lines go to the early buffer. */
    static FILE *_fLog;
};
