#pragma once
// The window's notices to the picture and batch back ends: set up with a window, buffers
// flipped, window gone. Each back end joins for the OpenGL ES version it draws with.

#include <cstdint>

class KWindow;

class KWindowListener {
public:
    virtual ~KWindowListener() = default;
    /** At window creation and when the window restores its GL state. */
    virtual void windowSetup(KWindow *lpWindow) = 0;
    /** After each presented frame. */
    virtual void buffersFlipped() = 0;
    /** When the window is destroyed. */
    virtual void windowCleanup() = 0;

    /** Joins the notices of windows of one OpenGL ES version (1 or 2); not owned. */
    static void add(int32_t nGLESVersion, KWindowListener *lpListener);
    static void remove(KWindowListener *lpListener);

    static void notifySetup(int32_t nGLESVersion, KWindow *lpWindow);
    static void notifyBuffersFlipped(int32_t nGLESVersion);
    static void notifyCleanup(int32_t nGLESVersion);
};
