#pragma once
// The engine's window and renderer interface: the game window on the GL view, the 2D coordinate
// system (world view, clipping), stencil and 3D state, the game's event callback, the event pump
// and the frame loop. Back ends: KWindowGLES (OpenGL ES 1.1) and KWindowGLES2 (OpenGL ES 2.0),
// made by KQRN::createKWindow.

#include "KEvent.h"
#include "KObjectBase.h"

#include <cstdint>

class KImage;
class KMatrix;
class KPixelShader;

/** A light of the 3D state (set3dLight). */
struct KWindow3dLight {
    int32_t nLightType; // 0 point light, 1 directional light
    float fColor[4];
    float fPosition[3];
    float fDirection[3];
    float fAttenuation[3]; // constant, linear, quadratic
};

/** Which faces are front in 3D: none culled, clockwise, counter-clockwise. */
enum KWindow3dCulling : int32_t {
    K_3D_CULLING_NONE = 0,
    K_3D_CULLING_CW = 1,
    K_3D_CULLING_CCW = 2,
};

/** The matrices of set3dMatrix. */
enum KWindow3dMatrix : int32_t {
    K_3D_MATRIX_PROJECTION = 0,
    K_3D_MATRIX_CAMERA = 1,
    /** The model-view (the world placement of what is drawn next). */
    K_3D_MATRIX_MODELVIEW = 2,
};

class KWindow : public KObjectBase {
public:
    KWindow() = default;
    ~KWindow() override = default;
    KWindow(const KWindow &) = delete;
    KWindow &operator=(const KWindow &) = delete;

    virtual void setFixedAspectRatio(bool bFixed) = 0;
    virtual void setRequirements(int32_t nMinVidMem, uint32_t nFlags, int32_t nMinTextureSize) = 0;
    virtual int32_t getDesktopWidth() = 0;
    virtual int32_t getDesktopHeight() = 0;
    virtual int32_t getDesktopDisplayFrequency() = 0;
    virtual bool checkWindowedMode(int32_t nWidth, int32_t nHeight) = 0;
    /** nOrientation: a KOrientation. */
    virtual bool createGameWindow(int32_t nWidth, int32_t nHeight, int32_t nDepth, bool bWindowed,
                                  const char *lpszTitle, int32_t nOrientation) = 0;
    virtual bool toggleFullScreen(bool bFullScreen) = 0;
    virtual void setTitle(const char *lpszTitle) = 0;
    virtual void setGamma(float fGamma) = 0;
    virtual void setOrientation(int32_t nOrientation) = 0;
    virtual void enableMultiTouch(bool bEnable) = 0;
    virtual bool isQuit() = 0;
    virtual void setQuit(bool bQuit) = 0;
    virtual void terminate() = 0;
    virtual bool hasFocus() = 0;
    virtual bool getAccelerationCap() = 0;
    virtual bool isWidescreenAvailable() = 0;
    virtual void minimize() = 0;
    virtual void restore() = 0;
    virtual int32_t getWindowWidth() = 0;
    virtual int32_t getWindowHeight() = 0;
    virtual int32_t getActualWindowWidth() = 0;
    virtual int32_t getActualWindowHeight() = 0;
    virtual int32_t getWindowDepth() = 0;
    virtual int32_t getVidMem() = 0;
    virtual int32_t getAvailVidMem() = 0;
    virtual void getAdapterName(char *lpszName, int32_t nSize) = 0;
    virtual bool getMaxTextureSize(int32_t &nWidth, int32_t &nHeight) = 0;
    virtual bool getRectangleTexCap() = 0;
    virtual void setRectangleTexCap(bool bEnable) = 0;
    virtual void setMaxFrameRate(int32_t nRate) = 0;
    virtual void resetFrameTime() = 0;
    virtual double getFrameTime() = 0;
    virtual void setClearColor(float r, float g, float b, float a) = 0;
    virtual void setWorldView(float x, float y, float fAngle, float fZoom, bool bClear) = 0;
    virtual void setDefaultWorldView() = 0;
    virtual void setProjectionMatrix(KMatrix *lpMatrix) = 0;
    virtual void setWorldMatrix(KMatrix *lpMatrix) = 0;
    virtual void setClipRect(bool bEnable, float x1, float y1, float x2, float y2) = 0;
    virtual void beginStencil(bool bClear, bool bWrite, float fAlphaRef, bool bOutside) = 0;
    virtual void endStencil() = 0;
    virtual void begin3d(bool bClearDepth, bool bDepthWrite, KWindow3dCulling culling) = 0;
    /** nKind: a KWindow3dMatrix; other kinds do nothing. */
    virtual void set3dMatrix(int32_t nKind, KMatrix *lpMatrix) = 0;
    virtual void set3dAmbientLight(float r, float g, float b, float a) = 0;
    virtual void set3dLight(int32_t nIndex, KWindow3dLight *lpLight) = 0;
    virtual void set3dMatColor(float r, float g, float b, float a) = 0;
    virtual void end3d() = 0;
    virtual void restoreState() = 0;
    virtual void processEvents() = 0;
    virtual void flipBackBuffer(bool bWaitForVBL = true) = 0;
    virtual void setQRNCallBack(KEventCallBack lpCallBack) = 0;
    virtual void displayMouse(bool bDisplay) = 0;
    virtual bool canDisplayMouse() = 0;
    virtual bool saveBackBuffer(const char *lpszPath, int32_t nFormat, int32_t nWidth, int32_t nHeight) = 0;
    /** The game's area of the frame being drawn (read before it is presented) into an opaque
     *  image, rows from the top; false, logged, when it cannot be read. None by default. */
    virtual bool captureBackBuffer(KImage &image) {
        (void)image;
        return false;
    }
    virtual void bindBackbuffer() = 0;
    virtual void setPixelShader(KPixelShader *lpShader) = 0;
    virtual void setPixelShaderParam(int32_t nIndex, float *lpValues) = 0;
    virtual bool isTouchscreen() = 0;
    virtual void simulateTouchscreen(bool bSimulate) = 0;
    virtual float getScreenScale() = 0;
    virtual void handleOSTerminate() = 0;
    virtual void dispatchEvent(KEvent *lpEvent) = 0;
    virtual void dispatchBackgroundState(bool bInBackground) = 0;
    virtual void runSysViewEvents() = 0;
    /** A KOrientation. */
    virtual int32_t getOrientation() = 0;
    virtual int32_t getSysWindowWidth() = 0;
    virtual int32_t getSysWindowHeight() = 0;
    virtual int32_t getSysActualWidth() = 0;
    virtual int32_t getSysActualHeight() = 0;
};
