#pragma once
// Joins a picture back end and its sprite batch back end to the window's notices for one
// OpenGL ES version: set up with the window, buffers flipped, window gone. Each back end keeps
// one static instance, so the notices reach it as soon as it is linked into the program.

#include "KWindowListener.h"

#include <cstdint>

template <class TGraphic, class TBatch> class KGraphicListener : public KWindowListener {
public:
    explicit KGraphicListener(int32_t nGLESVersion) { KWindowListener::add(nGLESVersion, this); }
    ~KGraphicListener() override { KWindowListener::remove(this); }
    KGraphicListener(const KGraphicListener &) = delete;
    KGraphicListener &operator=(const KGraphicListener &) = delete;

    void windowSetup(KWindow *lpWindow) override {
        TGraphic::setup(lpWindow);
        TBatch::setup(lpWindow);
    }
    void buffersFlipped() override {
        TGraphic::buffersFlipped();
        TBatch::buffersFlipped();
    }
    void windowCleanup() override {
        TBatch::cleanup();
        TGraphic::cleanup();
    }
};
