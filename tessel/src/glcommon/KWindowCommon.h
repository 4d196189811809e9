#pragma once
// What the two OpenGL ES window back ends share: the window state, the event translation and
// pointer emulation, the event pump, the frame loop with its pacing and frame time, the world
// view and clip arithmetic and the trivial operations. A back end supplies the GL state of its
// API version (fixed function or shader programs) through the protected hooks.

#include "KGLView.h"
#include "KMatrix.h"
#include "KWindow.h"
#include "KWindowMath.h"

#include <cstdint>

class KWindowCommon : public KWindow {
public:
    KWindowCommon(bool bDepthBuffer, bool bStencilBuffer, int32_t nGLESVersion);
    ~KWindowCommon() override;

    void setFixedAspectRatio(bool) override {}
    void setRequirements(int32_t, uint32_t, int32_t) override {}
    int32_t getDesktopWidth() override;
    int32_t getDesktopHeight() override;
    int32_t getDesktopDisplayFrequency() override { return 60; }
    bool checkWindowedMode(int32_t, int32_t) override { return false; }
    bool createGameWindow(int32_t nWidth, int32_t nHeight, int32_t nDepth, bool bWindowed, const char *lpszTitle,
                          int32_t nOrientation) override;
    bool toggleFullScreen(bool) override { return false; }
    void setTitle(const char *) override {}
    void setGamma(float fGamma) override { _fGamma = fGamma; }
    void setOrientation(int32_t nOrientation) override;
    void enableMultiTouch(bool bEnable) override;
    bool isQuit() override { return _bQuit; }
    void setQuit(bool bQuit) override { _bQuit = bQuit; }
    void terminate() override { setQuit(true); }
    bool hasFocus() override { return _bHasFocus; }
    bool getAccelerationCap() override { return true; }
    bool isWidescreenAvailable() override { return false; }
    void minimize() override {}
    void restore() override {}
    int32_t getWindowWidth() override;
    int32_t getWindowHeight() override;
    int32_t getActualWindowWidth() override;
    int32_t getActualWindowHeight() override;
    int32_t getWindowDepth() override { return 32; }
    int32_t getVidMem() override { return -1; }
    int32_t getAvailVidMem() override { return 0; }
    void getAdapterName(char *lpszName, int32_t nSize) override;
    bool getMaxTextureSize(int32_t &nWidth, int32_t &nHeight) override;
    bool getRectangleTexCap() override { return true; }
    void setRectangleTexCap(bool) override {}
    void setMaxFrameRate(int32_t nRate) override { _nMaxFrameRate = nRate; }
    void resetFrameTime() override;
    double getFrameTime() override;
    void setClearColor(float r, float g, float b, float a) override;
    void setWorldView(float x, float y, float fAngle, float fZoom, bool bClear) override;
    void setDefaultWorldView() override { setWorldView(0, 0, 0, 1, false); }
    void setProjectionMatrix(KMatrix *lpMatrix) override;
    void setWorldMatrix(KMatrix *lpMatrix) override;
    void setClipRect(bool bEnable, float x1, float y1, float x2, float y2) override;
    void beginStencil(bool bClear, bool bWrite, float fAlphaRef, bool bOutside) override;
    void endStencil() override;
    void begin3d(bool bClearDepth, bool bDepthWrite, KWindow3dCulling culling) override;
    void set3dMatrix(int32_t nKind, KMatrix *lpMatrix) override;
    void end3d() override;
    void restoreState() override;
    void processEvents() override;
    void flipBackBuffer(bool bWaitForVBL = true) override;
    void setQRNCallBack(KEventCallBack lpCallBack) override { _lpCallBack = lpCallBack; }
    void displayMouse(bool) override {}
    bool canDisplayMouse() override { return false; }
    bool saveBackBuffer(const char *lpszPath, int32_t nFormat, int32_t nWidth, int32_t nHeight) override;
    bool captureBackBuffer(KImage &image) override;
    void bindBackbuffer() override;
    bool isTouchscreen() override { return true; }
    void simulateTouchscreen(bool) override {}
    float getScreenScale() override { return _fScreenScale; }
    void handleOSTerminate() override;
    void dispatchEvent(KEvent *lpEvent) override;
    void dispatchBackgroundState(bool bInBackground) override;
    void runSysViewEvents() override;
    int32_t getOrientation() override;
    int32_t getSysWindowWidth() override { return _nSysWidth; }
    int32_t getSysWindowHeight() override { return _nSysHeight; }
    int32_t getSysActualWidth() override { return _nBackingWidth; }
    int32_t getSysActualHeight() override { return _nBackingHeight; }

    /** The sizes of the translation, as set by createGameWindow. */
    KWindowGeometry getGeometry() const;
    /** Set by the picture back end while a render target is bound. */
    void setRenderTarget(bool bBound, int32_t nWidth, int32_t nHeight);
    int32_t getGameHeight() const { return _nGameHeight; }
    /** The projection and model-view last set (what the 2D drawing uses). */
    const KMatrix &getProjection() const { return _matProjection; }
    const KMatrix &getModelView() const { return _matModelView; }
    /** The application is in the background (draws are skipped, flips wait). */
    bool isInBackground() const { return _bInBackground; }

protected:
    /** The back end's own GL state (fixed-function switches, or the shader programs with the
     *  first one in use); false when the back end cannot draw. setupGLState runs it first. */
    virtual bool setupBackEnd() = 0;
    /** Loads the projection or model-view into GL (fixed function) or the current program. */
    virtual void loadProjection(const KMatrix &mat) = 0;
    virtual void loadModelView(const KMatrix &mat) = 0;
    /** Alpha test for the stencil write mode: on with a reference, or off. */
    virtual void setAlphaTest(bool bEnable, float fRef) = 0;
    /** Back-end part of begin3d (perspective hint on 1.1). */
    virtual void begin3dBackEnd() {}
    /** Back-end part of end3d (lights off). */
    virtual void end3dBackEnd() = 0;
    KWorldViewSizes getWorldViewSizes() const;
    /** A black rectangle over the game screen with the given opacity (the gamma fade). */
    virtual void drawGammaOverlay(float fAlpha) = 0;
    /** "OpenGL" or "GLES2": the word that starts this back end's log lines. */
    virtual const char *getLogWord() const = 0;

    /** The GL state of a new window and of restoreState: the back end's own, then depth test
     *  and culling off, the 2D projection over the system size, an identity model-view and the
     *  viewport. False when the back end cannot draw. */
    bool setupGLState();
    void applyViewport();
    /** The game's area in the drawable as the screen shows it, width by height: the view's
     *  backing sizes are exchanged while autorotation is on. */
    int32_t getAreaWidth() const { return _bAutoRotate ? _nBackingHeight : _nBackingWidth; }
    int32_t getAreaHeight() const { return _bAutoRotate ? _nBackingWidth : _nBackingHeight; }
    /** Reads the view's backing (size, place in the drawable, scale) again: the game's area,
     *  its bars and the touch mapping follow a resized, maximised or full-screen window at once.
     *  Called at every event, pump and frame. */
    void followView();
    void loadWorldProjection(float x, float y, float fAngle, float fZoom, bool bClear);
    /** Sends an event through the callback when one is installed; false without one. */
    bool sendToCallBack(KEvent &event);
    /** Tells the window's listeners that it goes (its pictures let go of their textures), once:
     *  a back end whose pictures still need its own state calls it first in its destructor. */
    void notifyCleanupOnce();

    int32_t _nGLESVersion;
    bool _bCleanupNotified = false;
    bool _bDepthBuffer;
    bool _bStencilBuffer;
    bool _bAutoRotate = false;
    int32_t _nOrientation = K_ORIENTATION_LANDSCAPE_RIGHT;
    int32_t _nLastEventOrientation = K_ORIENTATION_UNKNOWN;
    float _fScreenScale = 1.0f;
    int32_t _nSysWidth = 0, _nSysHeight = 0;
    int32_t _nGameWidth = 0, _nGameHeight = 0;
    int32_t _nBackingWidth = 0, _nBackingHeight = 0;
    int32_t _nBackingOffsetX = 0, _nBackingOffsetY = 0;
    int32_t _nRenderWidth = 0, _nRenderHeight = 0;
    int32_t _nMaxFrameRate = 0;
    int64_t _nLastFlipTime = -1;
    int64_t _nLastFlipEndTime = -1;
    double _fFrameTimeSamples[8] = {};
    int32_t _nFrameTimeSampleCount = 0;
    double _fFrameTime = 0;
    bool _bRenderingToTarget = false;
    bool _bQuit = false;
    bool _bHasFocus = true;
    bool _bPumpStopped = false;
    int32_t _nPumpDepth = 0;
    bool _bInBackground = false;
    float _fGamma = 1.0f;
    float _fClearColor[4] = {0, 0, 0, 1};
    bool _bClipping = false;
    int32_t _nPendingUpX = 0, _nPendingUpY = 0;
    int64_t _nPendingUpDelay = -1;
    int64_t _nLastTapTime = -1;
    KEventCallBack _lpCallBack = nullptr;
    KMatrix _matProjection, _matModelView;
    KMatrix _mat3dProjection, _matCamera;
    KGLView *_lpView = nullptr;

private:
    void readBacking();
    void waitWhileInBackground();
    void pumpPasses(double fSeconds);
    void runDelayedButtonUp(int64_t nElapsed);
    void pushFrameSample(double fSample);
    void emulatePointer(const KEvent &touch, bool bResult, bool bDoubleTap);
    /** Runs the overlay's drawer over the finished frame and puts the game's world view back
     *  when it drew. */
    void drawOverlay();
};
