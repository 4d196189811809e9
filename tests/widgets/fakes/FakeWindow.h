/*
 * Supplies a KWindow that knows its size and does nothing else, so that a widget tree can be built
 * where no display exists. The size is fixed by the constructor and read through getWindowWidth
 * and getWindowHeight. Setters drop their values and the other getters return 0 or false, so
 * nothing set on this window can be read back. Events don't travel through it either: a test has
 * to hand them straight to the code that consumes them.
 */
#pragma once
// A window that only has a size, for building a widget root without a display.

#include "KWindow.h"

class FakeWindow : public KWindow {
public:
    // The defaults make the 800 x 600 game screen that the widget fixture relies on; other sizes
    // can be passed for a test that needs them.
    FakeWindow(int32_t nWidth = 800, int32_t nHeight = 600) : _nWidth(nWidth), _nHeight(nHeight) {}
    int32_t getWindowWidth() override { return _nWidth; }
    int32_t getWindowHeight() override { return _nHeight; }

    void setFixedAspectRatio(bool) override {}
    void setRequirements(int32_t, uint32_t, int32_t) override {}
    int32_t getDesktopWidth() override { return 0; }
    int32_t getDesktopHeight() override { return 0; }
    int32_t getDesktopDisplayFrequency() override { return 0; }
    bool checkWindowedMode(int32_t, int32_t) override { return false; }
    // Answers false and leaves the size alone, so the requested width and height have no effect on
    // what getWindowWidth reports.
    bool createGameWindow(int32_t, int32_t, int32_t, bool, const char *, int32_t) override { return false; }
    bool toggleFullScreen(bool) override { return false; }
    void setTitle(const char *) override {}
    void setGamma(float) override {}
    void setOrientation(int32_t) override {}
    void enableMultiTouch(bool) override {}
    bool isQuit() override { return false; }
    // The flag isn't kept: isQuit still answers false afterwards, so a loop that waits for it
    // would not end on this fake.
    void setQuit(bool) override {}
    void terminate() override {}
    bool hasFocus() override { return false; }
    bool getAccelerationCap() override { return false; }
    bool isWidescreenAvailable() override { return false; }
    void minimize() override {}
    void restore() override {}
    // The actual size stays 0 while the window size is real, so a scale worked out from the two is
    // meaningless here.
    int32_t getActualWindowWidth() override { return 0; }
    int32_t getActualWindowHeight() override { return 0; }
    int32_t getWindowDepth() override { return 0; }
    int32_t getVidMem() override { return 0; }
    int32_t getAvailVidMem() override { return 0; }
    // Writes nothing into the buffer, not even a terminator, so a caller must have filled it
    // beforehand if it means to read it.
    void getAdapterName(char *, int32_t) override {}
    // The two reference parameters keep their earlier values; the false result is the only answer.
    bool getMaxTextureSize(int32_t &, int32_t &) override { return false; }
    bool getRectangleTexCap() override { return false; }
    void setRectangleTexCap(bool) override {}
    void setMaxFrameRate(int32_t) override {}
    void resetFrameTime() override {}
    // Time stands still at 0, which is why the widget fixture sets the elapsed milliseconds on
    // KWidget itself before it draws a frame.
    double getFrameTime() override { return 0; }
    void setClearColor(float, float, float, float) override {}
    void setWorldView(float, float, float, float, bool) override {}
    void setDefaultWorldView() override {}
    void setProjectionMatrix(KMatrix *) override {}
    void setWorldMatrix(KMatrix *) override {}
    void setClipRect(bool, float, float, float, float) override {}
    void beginStencil(bool, bool, float, bool) override {}
    void endStencil() override {}
    void begin3d(bool, bool, KWindow3dCulling) override {}
    void set3dMatrix(int32_t, KMatrix *) override {}
    void set3dAmbientLight(float, float, float, float) override {}
    void set3dLight(int32_t, KWindow3dLight *) override {}
    void set3dMatColor(float, float, float, float) override {}
    void end3d() override {}
    void restoreState() override {}
    void processEvents() override {}
    void flipBackBuffer(bool) override {}
    // The callback is dropped, and processEvents and dispatchEvent are empty, so no event reaches
    // the game by way of this window.
    void setQRNCallBack(KEventCallBack) override {}
    void displayMouse(bool) override {}
    bool canDisplayMouse() override { return false; }
    bool saveBackBuffer(const char *, int32_t, int32_t, int32_t) override { return false; }
    void bindBackbuffer() override {}
    void setPixelShader(KPixelShader *) override {}
    void setPixelShaderParam(int32_t, float *) override {}
    bool isTouchscreen() override { return false; }
    void simulateTouchscreen(bool) override {}
    float getScreenScale() override { return 0; }
    void handleOSTerminate() override {}
    void dispatchEvent(KEvent *) override {}
    void dispatchBackgroundState(bool) override {}
    void runSysViewEvents() override {}
    int32_t getOrientation() override { return 0; }
    int32_t getSysWindowWidth() override { return 0; }
    int32_t getSysWindowHeight() override { return 0; }
    int32_t getSysActualWidth() override { return 0; }
    int32_t getSysActualHeight() override { return 0; }

private:
    int32_t _nWidth, _nHeight;
};
