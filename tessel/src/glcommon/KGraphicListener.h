#pragma once
// Joins a picture back end and its sprite batch back end (the state they share in one
// KGraphicContext) to the window's notices for one OpenGL ES version: set up with the window,
// buffers flipped, window gone. Each back end keeps one static instance, so the notices reach
// it as soon as it is linked into the program.

#include "KWindowListener.h"

#include <cstdint>

struct KGraphicContext;

class KGraphicListener : public KWindowListener {
public:
    KGraphicListener(int32_t nGLESVersion, KGraphicContext &context);
    ~KGraphicListener() override;
    KGraphicListener(const KGraphicListener &) = delete;
    KGraphicListener &operator=(const KGraphicListener &) = delete;

    /** Records the window in the context and sets the base GL state of the 2D drawing. */
    void windowSetup(KWindow *lpWindow) override;
    /** Closes a render target left open and sets the base state again. */
    void buffersFlipped() override;
    /** Every batch loses its buffers and every picture its textures; the window is forgotten. */
    void windowCleanup() override;

private:
    KGraphicContext &_context;
};
