// The window's notices to the state a picture back end shares with its sprite batches.

#include "KGraphicListener.h"

#include "KBatchShared.h"
#include "KGraphicShared.h"

KGraphicListener::KGraphicListener(int32_t nGLESVersion, KGraphicContext &context) : _context(context) {
    KWindowListener::add(nGLESVersion, this);
}

KGraphicListener::~KGraphicListener() {
    KWindowListener::remove(this);
}

void KGraphicListener::windowSetup(KWindow *lpWindow) {
    KGraphicShared::setupContext(_context, lpWindow);
}

void KGraphicListener::buffersFlipped() {
    KGraphicShared::buffersFlippedContext(_context);
}

void KGraphicListener::windowCleanup() {
    KBatchShared::cleanupContext(_context);
    KGraphicShared::cleanupContext(_context);
}
